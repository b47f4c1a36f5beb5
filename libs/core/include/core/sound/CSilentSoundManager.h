#pragma once
// A sound manager that plays nothing but keeps each handle's state as a device would: a
// looping play is playing until stopped, a single play has ended at once. It stands in where
// there is no audio (tests, headless runs) and lets callers' bookkeeping be checked.

#include "core/containers/CVector.h"
#include "core/sound/ISoundManager.h"

class CSilentSoundManager : public ISoundManager
{
public:
    CSilentSoundManager();

    void Update() override {}
    int LoadSound(const char* path, ESoundType type) override;
    void ReleaseSound(int handle) override;
    void PlaySound(int handle, int playCount) override;
    void StopSound(int handle) override;
    int GetState(int handle) override;
    void Resume() override { suspended = false; }
    void Suspend() override { suspended = true; }
    void EnableMusic(bool enabled) override { musicEnabled = enabled; }
    bool IsMusicEnabled() override { return musicEnabled; }
    bool Init() override { return true; }

    // How often the handle was started; 0 for an unknown handle.
    int GetStartCount(int handle) const;
    int GetNumHandles() const { return sounds.GetSize(); }

private:
    struct SSound
    {
        ESoundType type = SOUND_TYPE_PCM;
        bool loaded = false;
        bool looping = false;
        int starts = 0;
    };

    SSound* Find(int handle);

    CVector<SSound> sounds;
    bool suspended;
    bool musicEnabled;
};
