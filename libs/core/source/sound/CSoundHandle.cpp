/*
 * Wraps one sound of a manager and limits how soon it can be started again while it plays. The
 * manager is used without a null check and has to outlive the handle.
 */
#include "core/sound/CSoundHandle.h"

#include "core/platform/CTime.h"
#include "core/sound/ISoundManager.h"

CSoundHandle::CSoundHandle(ISoundManager* manager, int handle, int minRestartMs)
    : manager(manager), handle(handle), lastStart(0), looping(false), minRestartMs(minRestartMs)
{
}

void CSoundHandle::Play(int playCount)
{
    const uint32_t now = static_cast<uint32_t>(CTime::GetMs());
    // A sound that is not playing starts at once. A second start beside it needs a sound not
    // marked as looping, a minRestartMs of 0 or more, and that much time since the last start:
    // with 100, a call after 60 ms starts nothing.
    if (manager->GetState(handle) != ISoundManager::STATE_PLAYING)
    {
        manager->PlaySound(handle, playCount);
        lastStart = now;
    }
    else if (!looping && minRestartMs >= 0 && now - lastStart >= static_cast<uint32_t>(minRestartMs))
    {
        // A second instance beside the playing one; the difference stays right across the
        // clock's 32-bit wrap.
        manager->PlaySound(handle, playCount);
        lastStart = now;
    }
    looping = playCount == 0;
}

void CSoundHandle::Stop()
{
    looping = false;
    manager->StopSound(handle);
    lastStart = 0;
}

bool CSoundHandle::IsPlaying() const { return manager->GetState(handle) == ISoundManager::STATE_PLAYING; }

void CSoundHandle::Release() { manager->ReleaseSound(handle); }
