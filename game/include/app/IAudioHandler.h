#pragma once
// Plays the game's sounds for the screens.

class IAudioHandler
{
public:
    virtual ~IAudioHandler() {}
};
