/*
 * Joins bone animations, effects and transform tracks of one scene object and acts as the
 * dispatcher for their completion events. The per-frame update runs the three parts in that order
 * and stops as soon as a listener has destroyed the controller. The static update walks a scene
 * tree and updates the controllers it meets, a parent before its children.
 */
#include "genericswitcher/view/animation/AnimationController.h"

#include "core/animation/CSceneObjectBoneAnimations.h"
#include "core/scene/CSceneObject.h"

namespace GenericSwitcher
{
const CStringId AnimationController::MODEL_NAME("model");
const CStringId AnimationController::SPRITE_NAME("sprite");

AnimationController::AnimationController(IEffectPlayer* effects, CSceneObject* object)
    : effects(effects)
    , lifetime(std::make_shared<int>(0))
    , bones(object, *this)
    , effectController(effects, object, *this, lifetime)
    , transforms(object, this, lifetime)
{
}

// Expires the weak tokens before the member parts are torn down, so code that runs during their
// destruction already sees the controller as gone.
AnimationController::~AnimationController() { lifetime.reset(); }

// The new controller shares this one's effect player but works on the given object.
AnimationController* AnimationController::Make(CSceneObject& object) const
{
    return new AnimationController(effects, &object);
}

void AnimationController::Update(float dt)
{
    const std::weak_ptr<int> alive = lifetime;
    bones.Update(dt);
    // The parts are members, so once the token has expired even reaching for the next one would
    // touch freed memory.
    if (alive.expired())
        return;
    effectController.Update(dt);
    if (alive.expired())
        return;
    transforms.Update(dt);
}

void AnimationController::Update(CSceneObject* object, float dt)
{
    if (object == nullptr)
        return;
    if (object->GetComponents() != nullptr)
    {
        if (AnimationController* controller = object->GetComponent<AnimationController>())
        {
            const std::weak_ptr<int> alive = controller->GetLifetime();
            controller->Update(dt);
            // A listener destroyed the controller, perhaps with its object: its subtree waits
            // for the next frame.
            if (alive.expired())
                return;
        }
    }
    // The count is read again on each pass, so the index stays in range when a listener removes
    // children.
    for (int i = 0; i < object->GetNumChildren(); ++i)
        Update(object->GetChild(i), dt);
}

// Changes nothing and returns false unless both the model and the sprite are found.
bool AnimationController::ShowModelOrSpriteSpriteModelCombinedObject(CSceneObject& object, bool showModel)
{
    CSceneObject* model = object.Find(MODEL_NAME);
    CSceneObject* sprite = object.Find(SPRITE_NAME);
    if (model == nullptr || sprite == nullptr)
        return false;
    model->SetVisibility(showModel ? CSceneObject::VISIBILITY_INHERIT : CSceneObject::VISIBILITY_NEVER);
    sprite->SetVisibility(showModel ? CSceneObject::VISIBILITY_NEVER : CSceneObject::VISIBILITY_INHERIT);
    return true;
}

void AnimationController::ShowSpriteInSpriteModelCombinedObjectOrPlayBoneAnim(CSceneObject& object,
                                                                              const CStringId& name)
{
    // A combined object shows its still sprite instead of animating; the bone animation is played
    // only when the object is not such a pair.
    if (ShowModelOrSpriteSpriteModelCombinedObject(object, false))
        return;
    if (object.GetBoneAnimations() != nullptr)
        object.GetBoneAnimations()->Play(name, 0.0f);
}
} // namespace GenericSwitcher
