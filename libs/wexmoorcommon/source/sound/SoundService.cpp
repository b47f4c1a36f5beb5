/*
 * Plays sounds and music through an optional CSounds and keeps a queue of delayed sounds. Update
 * drives the sound manager and then starts queued sounds whose time has come, so delays are only
 * as fine as the calls to it. The music last started is remembered, so that it can begin again
 * when music is enabled.
 */
#include "wexmoorcommon/sound/SoundService.h"

#include "core/platform/CTime.h"
#include "core/sound/CSounds.h"
#include "core/sound/ISoundManager.h"

namespace WexmoorCommon
{
SoundService* SoundService::mInstance = nullptr;

SoundService::SoundService(ISoundManager& manager, CSounds* sounds) : manager(manager), sounds(sounds)
{
    mInstance = this;
}

SoundService::~SoundService()
{
    // A service created later has replaced this pointer, and destroying the older one must not
    // clear it.
    if (mInstance == this)
        mInstance = nullptr;
}

void SoundService::Suspend() { manager.Suspend(); }

void SoundService::Resume() { manager.Resume(); }

void SoundService::Update(const CTimer& /*timer*/)
{
    manager.Update();
    const uint64_t now = CTime::GetMs();
    // Due sounds are taken out first and played after, in request order; the rest keep theirs.
    CVector<CStringId> due;
    int kept = 0;
    // kept does not pass i, so no unread entry is overwritten. If just the middle of three sounds
    // is due, the third moves to index 1 and the size becomes 2.
    for (int i = 0; i < delayedSounds.GetSize(); ++i)
    {
        const SDelayedSound& sound = delayedSounds[i];
        if (sound.requestMs + sound.delayMs <= now)
            due.PushBack(sound.id);
        else
            delayedSounds[kept++] = sound;
    }
    delayedSounds.Resize(kept);
    for (const CStringId& id : due)
        PlaySound(id);
}

void SoundService::PlaySound(const CStringId& id)
{
    if (sounds != nullptr)
        sounds->PlaySound(id, 1);
}

void SoundService::PlaySoundDelayed(const CStringId& id, float seconds)
{
    // Milliseconds truncated; a delay that is negative, not a number or beyond the unsigned
    // range is brought within it rather than converted undefined.
    const double ms = static_cast<double>(seconds) * 1000.0;
    // Not a number fails both comparisons and keeps the delay at 0; 0.25 seconds gives 250.
    uint32_t delay = 0;
    if (ms >= 4294967295.0)
        delay = 4294967295u;
    else if (ms > 0.0)
        delay = static_cast<uint32_t>(ms);
    SDelayedSound sound;
    sound.id = id;
    sound.requestMs = CTime::GetMs();
    sound.delayMs = delay;
    delayedSounds.PushBack(sound);
}

void SoundService::PlaySoundIfNoOtherOfThisTypeIsPlaying(const CStringId& id)
{
    if (sounds == nullptr || sounds->IsPlayingSound(id))
        return;
    sounds->PlaySound(id, 1);
}

void SoundService::EnableSound(bool enabled)
{
    if (sounds != nullptr)
        sounds->EnableSound(enabled);
}

void SoundService::EnableMusic(bool enabled)
{
    if (sounds == nullptr)
        return;
    sounds->EnableMusic(enabled);
    if (enabled)
        StartMusic(currentMusic);
}

void SoundService::StartMusic(const CStringId& id)
{
    // A null id returns early, so EnableMusic(true) does nothing before the first music was
    // chosen.
    if (id.IsNull() || sounds == nullptr)
        return;
    sounds->PlayMusic(id, false, true, 0);
    currentMusic = id;
}

bool SoundService::IsMusicEnabled() const { return sounds != nullptr && sounds->IsMusicEnabled(); }
} // namespace WexmoorCommon
