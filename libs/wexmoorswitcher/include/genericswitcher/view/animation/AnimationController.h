#pragma once
// The animation component of a scene object: its bone animations, its named effects and its
// transformation tracks behind one dispatcher, on which the end of each is reported
// (AnimationControllerEvent). The application advances every controller of the scene once per
// frame through the static Update.

#include "core/math/CVector2f.h"
#include "core/scene/ISceneObjectComponent.h"
#include "genericswitcher/view/animation/BoneAnimationController.h"
#include "genericswitcher/view/animation/EffectController.h"
#include "genericswitcher/view/animation/TransformAnimationController.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <memory>

class CSceneObject;

namespace GenericSwitcher
{
class IEffectPlayer;

class AnimationController : public ISceneObjectComponent, public Flash::EventDispatcher
{
public:
    // The children of a combined sprite-and-model object.
    static const CStringId MODEL_NAME;
    static const CStringId SPRITE_NAME;

    // The effect player may be null: effects then end at once.
    AnimationController(IEffectPlayer* effects, CSceneObject* object);
    ~AnimationController() override;

    // A new controller for another object with this one's effect player; the caller owns it.
    AnimationController* Make(CSceneObject& object) const;

    bool HasAnimation(const CStringId& name) const { return bones.HasAnimation(name); }
    void PlayAnimationOnce(const CStringId& name) { bones.PlayAnimationOnce(name); }
    void PlayAnimationOnceWithDelay(const CStringId& name, float seconds)
    {
        bones.PlayAnimationOnceWithDelay(name, seconds);
    }
    void PlayAnimationLoop(const CStringId& name) { bones.PlayAnimationLoop(name); }
    void PlayAnimationsLoopLast(const CVector<CStringId>& names) { bones.PlayAnimationsLoopLast(names); }
    void PlayAnimationsRandomizeLoopLast(const CVector<CStringId>& names)
    {
        bones.PlayAnimationsRandomizeLoopLast(names);
    }
    void QueueRandomAnimations(const CVector<CStringId>& names, const CVector<float>& weights, float minDelay,
                               float maxDelay, bool keepQueue)
    {
        bones.QueueRandomAnimations(names, weights, minDelay, maxDelay, keepQueue);
    }
    void ClearQueuedRandomAnimations() { bones.ClearQueuedRandomAnimations(); }
    int PlayEffectOnce(const CStringId& name, const Math::CVector2f& position, float depth, int layer)
    {
        return effectController.PlayEffect(name, position, depth, layer);
    }
    bool IsEffectRunning(const CStringId& name) const { return effectController.IsEffectRunning(name); }
    void PlayTransformationAnimationOnce(const CStringId& name) { transforms.PlayTransformationAnimationOnce(name); }

    // Bones, then effects, then tracks.
    void Update(float dt) override;
    // Every controller of the tree, parents before children.
    static void Update(CSceneObject* object, float dt);

    // For a combined object shows the model (or the sprite) and answers true; false when
    // either child is missing.
    static bool ShowModelOrSpriteSpriteModelCombinedObject(CSceneObject& object, bool showModel);
    static void ShowSpriteInSpriteModelCombinedObjectOrPlayBoneAnim(CSceneObject& object, const CStringId& name);

    BoneAnimationController& GetBoneAnimationController() { return bones; }
    // Expires when the controller is destroyed.
    std::weak_ptr<int> GetLifetime() const { return lifetime; }

private:
    IEffectPlayer* effects;
    // Expires first in the destructor: the players test it after every dispatch.
    std::shared_ptr<int> lifetime;
    BoneAnimationController bones;
    EffectController effectController;
    TransformAnimationController transforms;
};
} // namespace GenericSwitcher
