/*
 * Maps names to sound handles for two separate groups, effects and music, and passes play and stop
 * requests on to them. Paths are registered first and handles are created later: effects all
 * together in LoadSounds, music by name through LoadMusic or PlayMusic. The handles belong to this
 * class, which calls Release on each before deleting it. Unloading a track leaves a null in the
 * music map, so code that walks that map has to test for it. The current track's name is
 * remembered while music is off, so that EnableMusic can start it again.
 */
#include "core/sound/CSounds.h"

#include "core/sound/CSoundHandle.h"
#include "core/sound/ISoundManager.h"

namespace
{
bool Contains(const CVector<CStringId>& names, const CStringId& name)
{
    for (const CStringId& each : names)
        if (each == name)
            return true;
    return false;
}
} // namespace

CSounds::CSounds(ISoundManager* manager, int minRestartMs)
    : sounds(100, true)
    , soundFiles(100, true)
    , music(10, true)
    , musicFiles(10, true)
    , manager(manager)
    , soundEnabled(true)
    , minRestartMs(minRestartMs)
{
}

CSounds::~CSounds()
{
    ReleaseSounds();
    ReleaseMusic();
}

void CSounds::AddSound(const CStringId& name, const char* path) { soundFiles.Set(name, CString(path)); }

void CSounds::LoadSounds()
{
    if (manager == nullptr)
        return;
    // Set below would overwrite the pointers from an earlier load, so the old handles have to go
    // first.
    ReleaseSounds();
    for (int i = 0; i < soundFiles.GetSize(); ++i)
    {
        const CHashMap<CStringId, CString>::SEntry& entry = soundFiles.GetEntry(i);
        const int handle = manager->LoadSound(entry.value.Get(), ISoundManager::SOUND_TYPE_PCM);
        sounds.Set(entry.key, new CSoundHandle(manager, handle, minRestartMs));
    }
}

void CSounds::ReleaseSounds()
{
    for (int i = 0; i < sounds.GetSize(); ++i)
    {
        CSoundHandle* sound = sounds.GetEntry(i).value;
        sound->Release();
        delete sound;
    }
    sounds.Clear();
}

CSoundHandle* CSounds::Find(const CStringId& name) const
{
    // The map returns a pointer to the stored pointer, so null here means the name has no entry,
    // and it must be tested before the second dereference.
    CSoundHandle* const* sound = sounds.Get(name);
    return sound != nullptr ? *sound : nullptr;
}

void CSounds::PlaySound(const CStringId& name, int playCount)
{
    if (!soundEnabled)
        return;
    if (CSoundHandle* sound = Find(name))
        sound->Play(playCount);
}

void CSounds::StopSound(const CStringId& name)
{
    if (CSoundHandle* sound = Find(name))
        sound->Stop();
}

bool CSounds::IsPlayingSound(const CStringId& name) const
{
    const CSoundHandle* sound = Find(name);
    return sound != nullptr && sound->IsPlaying();
}

void CSounds::AddMusic(const CStringId& name, const char* path) { musicFiles.Set(name, CString(path)); }

CSoundHandle* CSounds::FindMusic(const CStringId& name) const
{
    CSoundHandle* const* handle = music.Get(name);
    return handle != nullptr ? *handle : nullptr;
}

// Unloads first, then loads what is absent. With tracks 1 and 2 loaded, names {2, 3} and
// unloadOthers set, track 1 is released, 2 keeps its handle and 3 is loaded.
void CSounds::LoadMusic(const CVector<CStringId>& names, bool unloadOthers)
{
    if (manager == nullptr)
        return;
    if (unloadOthers)
    {
        for (int i = 0; i < music.GetSize(); ++i)
        {
            CHashMap<CStringId, CSoundHandle*>::SEntry& entry = music.GetEntry(i);
            if (entry.value == nullptr || Contains(names, entry.key))
                continue;
            entry.value->Release();
            delete entry.value;
            // The entry stays in the map, so indices do not shift during this loop; FindMusic then
            // reports the track as not loaded and a later Set can fill the slot again.
            entry.value = nullptr;
        }
    }
    for (int i = 0; i < names.GetSize(); ++i)
    {
        const CString* path = musicFiles.Get(names[i]);
        // Also makes a name listed twice load once, as the second turn finds the handle the first
        // one stored.
        if (path == nullptr || FindMusic(names[i]) != nullptr)
            continue;
        const int handle = manager->LoadSound(path->Get(), ISoundManager::SOUND_TYPE_MP3);
        music.Set(names[i], new CSoundHandle(manager, handle, minRestartMs));
    }
}

void CSounds::StopMusicExcept(const CStringId& name)
{
    for (int i = 0; i < music.GetSize(); ++i)
    {
        const CHashMap<CStringId, CSoundHandle*>::SEntry& entry = music.GetEntry(i);
        if (entry.value != nullptr && !(entry.key == name))
            entry.value->Stop();
    }
}

void CSounds::PlayMusic(const CStringId& name, bool load, bool unloadOthers, int playCount)
{
    if (load)
    {
        CVector<CStringId> names;
        names.PushBack(name);
        LoadMusic(names, unloadOthers);
    }
    StopMusicExcept(name);
    // Stored even when the track cannot play now, because EnableMusic looks it up later. A null
    // name just stops the music and leaves nothing to resume.
    currentMusic = name;
    if (name.IsNull())
        return;
    CSoundHandle* handle = FindMusic(name);
    if (handle != nullptr && IsMusicEnabled())
        handle->Play(playCount);
}

void CSounds::EnableMusic(bool enabled)
{
    if (manager == nullptr)
        return;
    manager->EnableMusic(enabled);
    // The manager's own state decides, not the argument, so a request it did not follow starts no
    // track.
    if (!manager->IsMusicEnabled())
    {
        StopMusicExcept(CStringId());
        return;
    }
    if (CSoundHandle* handle = FindMusic(currentMusic))
        handle->Play(-1);
}

bool CSounds::IsMusicEnabled() const { return manager != nullptr && manager->IsMusicEnabled(); }

void CSounds::ReleaseMusic()
{
    for (int i = 0; i < music.GetSize(); ++i)
    {
        CSoundHandle* handle = music.GetEntry(i).value;
        if (handle == nullptr)
            continue;
        handle->Release();
        delete handle;
    }
    music.Clear();
}
