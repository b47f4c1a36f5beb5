#include "genericswitcher/view/animation/EffectsPlayer.h"

#include "core/particles/CEffects.h"

namespace GenericSwitcher
{
EffectsPlayer::EffectsPlayer(CEffects* effects) : effects(effects), nextHandle(1) {}

int EffectsPlayer::CreateEffect(const CStringId& name, const Math::CVector2f& position, int layer, CSceneObject* parent,
                                float depth)
{
    if (effects == nullptr)
        return 0;
    CEffectHandle handle = effects->CreateEffect(name, position, layer, parent, depth, true);
    if (!handle.IsAlive())
        return 0;
    const int id = nextHandle;
    // Wraps to 1, never to 0 or a negative number.
    nextHandle = nextHandle == 0x7fffffff ? 1 : nextHandle + 1;
    running[id] = handle;
    return id;
}

void EffectsPlayer::KillEffect(int handle)
{
    auto found = running.find(handle);
    if (found == running.end())
        return;
    found->second.Kill();
    running.erase(found);
}

bool EffectsPlayer::IsEffectRunning(int handle) const
{
    auto found = running.find(handle);
    if (found == running.end())
        return false;
    // Emission may have ended while particles still fly: the effect ends with the last of them.
    if (found->second.IsAlive())
        return true;
    for (CParticleEffectHandle& particles : found->second.GetFollowParticleEffects())
    {
        if (particles.IsValid())
            return true;
    }
    running.erase(found);
    return false;
}
} // namespace GenericSwitcher
