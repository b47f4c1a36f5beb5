/*
 * Keeps the handles of the effects created for one scene object, so that they can be paused
 * together and are killed with the component.
 */
#include "app/assetkit/EffectSceneObjectComponent.h"

#include "app/ICoreSystems.h"
#include "core/math/CVector2f.h"
#include "core/particles/CEffects.h"

EffectSceneObjectComponent::EffectSceneObjectComponent(ICoreSystems* coreSystems)
    : coreSystems(coreSystems), sceneObject(nullptr)
{
}

EffectSceneObjectComponent::~EffectSceneObjectComponent()
{
    for (CEffectHandle& effect : effects)
        effect.Kill();
}

void EffectSceneObjectComponent::CreateEffect(const CStringId& name, const Math::CVector2f& position, int layer,
                                              float depth)
{
    // Without an effects system an empty handle is stored, so the list still grows by one. The
    // scene object is passed on here, so it has to be set before this call.
    CEffects* all = coreSystems != nullptr ? coreSystems->GetEffects() : nullptr;
    effects.PushBack(all != nullptr ? all->CreateEffect(name, position, layer, sceneObject, depth, true)
                                    : CEffectHandle());
}

void EffectSceneObjectComponent::PauseAll()
{
    for (CEffectHandle& effect : effects)
        effect.SetPaused(true);
}

void EffectSceneObjectComponent::UnpauseAll()
{
    for (CEffectHandle& effect : effects)
        effect.SetPaused(false);
}
