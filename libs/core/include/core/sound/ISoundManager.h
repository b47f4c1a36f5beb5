#pragma once
// What the engine needs of the platform's sound output: files loaded into handles, played a
// number of times, stopped and polled, and the whole output suspended and resumed with the
// application's focus. Handles come from one counter from 0 for both kinds; -1 is no sound.

class ISoundManager
{
public:
    enum ESoundType
    {
        SOUND_TYPE_PCM = 1, // a WAV effect
        SOUND_TYPE_MP3 = 2, // music
    };

    // What GetState answers.
    enum EState
    {
        STATE_STOPPED = 0,
        STATE_PLAYING = 2,
    };

    virtual ~ISoundManager() {}

    // Once per frame.
    virtual void Update() = 0;
    // A new handle, or -1 for a type it does not know.
    virtual int LoadSound(const char* path, ESoundType type) = 0;
    virtual void ReleaseSound(int handle) = 0;
    // playCount 0 repeats until stopped; an effect plays once for any other count.
    virtual void PlaySound(int handle, int playCount) = 0;
    virtual void StopSound(int handle) = 0;
    // STATE_PLAYING or STATE_STOPPED; always stopped while suspended.
    virtual int GetState(int handle) = 0;
    virtual void Resume() = 0;
    virtual void Suspend() = 0;
    virtual void EnableMusic(bool enabled) = 0;
    virtual bool IsMusicEnabled() = 0;
    // False when no output device could be opened; handles are still issued.
    virtual bool Init() = 0;
};
