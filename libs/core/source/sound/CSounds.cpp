#include "core/sound/CSounds.h"

#include "core/sound/CSoundHandle.h"
#include "core/sound/ISoundManager.h"

CSounds::CSounds(ISoundManager* manager, int minRestartMs)
    : sounds(100, true), soundFiles(100, true), manager(manager), soundEnabled(true), minRestartMs(minRestartMs)
{
}

CSounds::~CSounds() { ReleaseSounds(); }

void CSounds::AddSound(const CStringId& name, const char* path) { soundFiles.Set(name, CString(path)); }

void CSounds::LoadSounds()
{
    if (manager == nullptr)
        return;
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
