#pragma once
// One loaded sound of the sound registry: starts it unless it is already playing and was
// started too recently or is looping, so a burst of requests sounds once.

#include <cstdint>

class ISoundManager;

class CSoundHandle
{
public:
    CSoundHandle(ISoundManager* manager, int handle, int minRestartMs);

    // playCount 0 repeats until stopped.
    void Play(int playCount);
    void Stop();
    bool IsPlaying() const;
    // Gives the handle back to the manager.
    void Release();

    int GetHandle() const { return handle; }
    bool IsLooping() const { return looping; }

private:
    ISoundManager* manager;
    int handle;
    // Milliseconds (the clock's low 32 bits) of the last start; 0 after a stop.
    uint32_t lastStart;
    bool looping;
    int minRestartMs;
};
