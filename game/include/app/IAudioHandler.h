#pragma once
// Whether the player wants sound effects and music; what the screens and the sound code ask
// before they play anything.

class IAudioHandler
{
public:
    virtual ~IAudioHandler() {}
    virtual bool GetSound() const = 0;
    virtual bool GetMusic() const = 0;
};
