#pragma once
// The effects started on a scene object, kept so that a whole subtree's effects can be paused
// and resumed together and are killed when the object goes away.

#include "core/containers/CVector.h"
#include "core/particles/CEffectHandle.h"
#include "core/scene/ISceneObjectComponent.h"

class CSceneObject;
class ICoreSystems;

namespace Math
{
class CVector2f;
}

class EffectSceneObjectComponent : public ISceneObjectComponent
{
public:
    // Borrowed; the effects are reached through it.
    explicit EffectSceneObjectComponent(ICoreSystems* coreSystems);
    // Kills every effect started here.
    ~EffectSceneObjectComponent() override;
    EffectSceneObjectComponent(const EffectSceneObjectComponent&) = delete;
    EffectSceneObjectComponent& operator=(const EffectSceneObjectComponent&) = delete;

    void Update(float) override {}

    // Borrowed: the object new effects are attached to.
    void SetSceneObject(CSceneObject* object) { sceneObject = object; }
    // An unknown name keeps an empty handle all the same.
    void CreateEffect(const CStringId& name, const Math::CVector2f& position, int layer, float depth);
    void PauseAll();
    void UnpauseAll();

    const CVector<CEffectHandle>& GetEffects() const { return effects; }

private:
    ICoreSystems* coreSystems;
    CSceneObject* sceneObject;
    CVector<CEffectHandle> effects;
};
