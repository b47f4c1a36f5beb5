/*
 * Keeps the books of a sound manager without producing sound: it records loads, starts and
 * looping. Handles are indices into one array whose entries are reset on release but not removed,
 * which keeps the other handles valid.
 */
#include "core/sound/CSilentSoundManager.h"

CSilentSoundManager::CSilentSoundManager() : sounds(16), suspended(false), musicEnabled(true) {}

int CSilentSoundManager::LoadSound(const char* /*path*/, ESoundType type)
{
    // The path is ignored, so the type alone decides. Find rejects the -1, so later calls with a
    // failed handle have no effect.
    if (type != SOUND_TYPE_PCM && type != SOUND_TYPE_MP3)
        return -1;
    SSound sound;
    sound.type = type;
    sound.loaded = true;
    return sounds.PushBack(sound);
}

CSilentSoundManager::SSound* CSilentSoundManager::Find(int handle)
{
    if (handle < 0 || handle >= sounds.GetSize() || !sounds[handle].loaded)
        return nullptr;
    return &sounds[handle];
}

void CSilentSoundManager::ReleaseSound(int handle)
{
    if (SSound* sound = Find(handle))
        *sound = SSound();
}

void CSilentSoundManager::PlaySound(int handle, int playCount)
{
    SSound* sound = Find(handle);
    // While suspended, a start is not counted and looping does not change.
    if (sound == nullptr || suspended)
        return;
    ++sound->starts;
    // Music repeats for any count below 1, an effect only for 0; a single play ends at once.
    sound->looping = sound->type == SOUND_TYPE_MP3 ? playCount < 1 : playCount == 0;
}

void CSilentSoundManager::StopSound(int handle)
{
    if (SSound* sound = Find(handle))
        sound->looping = false;
}

int CSilentSoundManager::GetState(int handle)
{
    const SSound* sound = Find(handle);
    // Only a looping sound counts as playing. Suspension hides that state without clearing it.
    return sound != nullptr && !suspended && sound->looping ? STATE_PLAYING : STATE_STOPPED;
}

int CSilentSoundManager::GetStartCount(int handle) const
{
    // Find is not const and cannot be called here, so only the range is checked.
    if (handle < 0 || handle >= sounds.GetSize())
        return 0;
    return sounds[handle].starts;
}
