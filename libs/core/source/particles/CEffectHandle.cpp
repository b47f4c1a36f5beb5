/*
 * Groups the followed particle effects and looping sounds of one started effect so that they can
 * be stopped, paused and queried together. Sounds are known by name alone, and without a sound
 * system those steps are skipped.
 */
#include "core/particles/CEffectHandle.h"

#include "core/sound/CSounds.h"

void CEffectHandle::Stop()
{
    for (CParticleEffectHandle& handle : particleEffects)
        handle.Stop();
    StopLoopingSounds();
}

void CEffectHandle::Kill()
{
    for (CParticleEffectHandle& handle : particleEffects)
        handle.Kill();
    StopLoopingSounds();
}

// One living particle effect or one playing sound is enough; the sounds are asked only after no
// particle effect is alive.
bool CEffectHandle::IsAlive()
{
    for (CParticleEffectHandle& handle : particleEffects)
    {
        if (handle.IsAlive())
            return true;
    }
    if (sounds == nullptr)
        return false;
    for (const CStringId& name : loopingSounds)
    {
        if (sounds->IsPlayingSound(name))
            return true;
    }
    return false;
}

void CEffectHandle::SetPaused(bool paused)
{
    for (CParticleEffectHandle& handle : particleEffects)
        handle.SetPaused(paused);
    if (sounds == nullptr)
        return;
    // Sounds are stopped rather than held, so resuming issues a new play request with 0, the
    // argument CEffects also uses for looping entries.
    for (const CStringId& name : loopingSounds)
    {
        if (paused)
            sounds->StopSound(name);
        else
            sounds->PlaySound(name, 0);
    }
}

bool CEffectHandle::AddFollowParticleEffect(const CParticleEffectHandle& handle)
{
    if (particleEffects.GetSize() >= MAX_ENTRIES)
        return false;
    particleEffects.PushBack(handle);
    return true;
}

bool CEffectHandle::AddLoopingSound(const CStringId& name)
{
    if (loopingSounds.GetSize() >= MAX_ENTRIES)
        return false;
    loopingSounds.PushBack(name);
    return true;
}

void CEffectHandle::StopLoopingSounds()
{
    if (sounds == nullptr)
        return;
    for (const CStringId& name : loopingSounds)
        sounds->StopSound(name);
}
