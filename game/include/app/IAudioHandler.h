#pragma once
// A stand-in until the sound subsystem lands, which will play the game's sounds for the
// screens; no members, no implementation, so the level plays nothing.

class IAudioHandler
{
public:
    virtual ~IAudioHandler() {}
};
