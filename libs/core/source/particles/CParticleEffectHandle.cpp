/*
 * Refers to a particle effect by key and looks it up in the particle system on each call, so calls
 * on an effect that is gone do nothing and report it as not alive.
 */
#include "core/particles/CParticleEffectHandle.h"

#include "core/particles/CParticleEffect.h"
#include "core/particles/CParticleSystem.h"

CParticleEffect* CParticleEffectHandle::GetEffect()
{
    if (key < 0)
        return nullptr;
    CParticleEffect* effect = system != nullptr ? system->GetEffect(key) : nullptr;
    // A failed lookup drops the key for good, so later calls return early.
    if (effect == nullptr)
        key = -1;
    return effect;
}

void CParticleEffectHandle::Stop()
{
    if (CParticleEffect* effect = GetEffect())
        effect->Stop();
}

void CParticleEffectHandle::Kill()
{
    if (CParticleEffect* effect = GetEffect())
        effect->Kill();
}

bool CParticleEffectHandle::IsAlive()
{
    CParticleEffect* effect = GetEffect();
    return effect != nullptr && effect->IsAlive();
}

void CParticleEffectHandle::SetPaused(bool paused)
{
    if (CParticleEffect* effect = GetEffect())
        effect->SetPaused(paused);
}
