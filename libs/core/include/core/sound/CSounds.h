#pragma once
// The registry of sound effects by name over the platform's sound manager: files registered
// by name, loaded into handles, and played, stopped and polled by name. A switch silences new
// effects, and a playing sound is not started again within the minimum restart interval.

#include "core/containers/CStringIdHashMap.h"
#include "core/strings/CString.h"
#include "core/strings/CStringId.h"

class CSoundHandle;
class ISoundManager;

class CSounds
{
public:
    // The manager is borrowed and may be null (nothing loads or plays).
    CSounds(ISoundManager* manager, int minRestartMs);
    ~CSounds();
    CSounds(const CSounds&) = delete;
    CSounds& operator=(const CSounds&) = delete;

    // Registers (or replaces) the file of an effect; LoadSounds loads it.
    void AddSound(const CStringId& name, const char* path);
    // Releases the loaded effects, then loads every registered one in registration order.
    void LoadSounds();
    void ReleaseSounds();

    // playCount 0 repeats until stopped, 1 plays once. Nothing for an unknown name or while
    // sound is switched off.
    void PlaySound(const CStringId& name, int playCount);
    void StopSound(const CStringId& name);
    bool IsPlayingSound(const CStringId& name) const;
    // Switching off stops no sound already playing.
    void EnableSound(bool enabled) { soundEnabled = enabled; }
    bool IsSoundEnabled() const { return soundEnabled; }

    ISoundManager* GetSoundManager() const { return manager; }

private:
    CSoundHandle* Find(const CStringId& name) const;

    CStringIdHashMap<CSoundHandle*> sounds;
    CStringIdHashMap<CString> soundFiles;
    ISoundManager* manager;
    bool soundEnabled;
    int minRestartMs;
};
