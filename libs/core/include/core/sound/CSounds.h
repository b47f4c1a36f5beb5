#pragma once
// The registry of sound effects and music by name over the platform's sound manager: files
// registered by name, loaded into handles, and played, stopped and polled by name. A switch
// silences new effects, the manager's music switch silences music, and a playing sound is not
// started again within the minimum restart interval. One music at a time is current.

#include "core/containers/CStringIdHashMap.h"
#include "core/containers/CVector.h"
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

    // Registers (or replaces) the file of a music; LoadMusic loads it.
    void AddMusic(const CStringId& name, const char* path);
    // With unloadOthers, every loaded music not in names is released first (an empty list
    // releases all); then each registered music of the list not loaded yet is loaded.
    void LoadMusic(const CVector<CStringId>& names, bool unloadOthers);
    // Stops every other music and makes name the current one; plays it (playCount times,
    // endlessly below 1) when it is loaded and music is switched on. Name 0 leaves no current
    // music. With load, LoadMusic of the one name comes first.
    void PlayMusic(const CStringId& name, bool load, bool unloadOthers, int playCount);
    // Switching on plays the current music again; switching off stops all music at once.
    void EnableMusic(bool enabled);
    bool IsMusicEnabled() const;
    void ReleaseMusic();
    const CStringId& GetCurrentMusic() const { return currentMusic; }
    bool IsMusicLoaded(const CStringId& name) const { return FindMusic(name) != nullptr; }

    ISoundManager* GetSoundManager() const { return manager; }

private:
    CSoundHandle* Find(const CStringId& name) const;
    CSoundHandle* FindMusic(const CStringId& name) const;
    void StopMusicExcept(const CStringId& name);

    CStringIdHashMap<CSoundHandle*> sounds;
    CStringIdHashMap<CString> soundFiles;
    // An entry holds null once its music was unloaded.
    CStringIdHashMap<CSoundHandle*> music;
    CStringIdHashMap<CString> musicFiles;
    ISoundManager* manager;
    CStringId currentMusic;
    bool soundEnabled;
    int minRestartMs;
};
