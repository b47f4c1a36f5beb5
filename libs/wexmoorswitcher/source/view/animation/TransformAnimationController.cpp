/*
 * Plays named tracks on an object and its children and sends a completion event once none of them
 * plays that name any more. Played names wait in a list that Update polls, so completion is
 * noticed there and not at the moment a track stops. A name without a track is logged once and, as
 * it never plays, completes at the next Update.
 */
#include "genericswitcher/view/animation/TransformAnimationController.h"

#include "core/animation/CSceneObjectAnimations.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/event/AnimationControllerEvent.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

namespace GenericSwitcher
{
TransformAnimationController::TransformAnimationController(CSceneObject* object, Flash::EventDispatcher* dispatcher,
                                                           const std::weak_ptr<int>& lifetime)
    : object(object), dispatcher(dispatcher), lifetime(lifetime)
{
}

// Searches the object first and then its descendants, depth first, stopping at the first match.
bool TransformAnimationController::HasAnimationForChildren(CSceneObject* object, const CStringId& name)
{
    if (object == nullptr)
        return false;
    CSceneObjectAnimations* animations = object->GetComponent<CSceneObjectAnimations>();
    if (animations != nullptr && animations->GetAnimation(name) != nullptr)
        return true;
    for (CSceneObject* child : object->GetChildren())
    {
        if (HasAnimationForChildren(child, name))
            return true;
    }
    return false;
}

void TransformAnimationController::PlayTransformationAnimationOnce(const CStringId& name)
{
    CSceneObjectAnimations::PlayForChildren(object, name, 0.0f);
    // Added without a check for duplicates: a name played twice before it ends is reported twice.
    playing.PushBack(name);
    if (HasAnimationForChildren(object, name))
        return;
    for (const CStringId& reported : reportedMissing)
    {
        if (reported == name)
            return;
    }
    reportedMissing.PushBack(name);
    CLog::Error("AnimationController: object 0x%08X has no track 0x%08X; it ends at once",
                object != nullptr ? object->GetName().GetId() : 0u, name.GetId());
}

void TransformAnimationController::Update(float)
{
    // The index moves on only past entries that stay, because a removal puts another entry in the
    // same slot.
    for (int i = 0; i < playing.GetSize();)
    {
        const CStringId name = playing[i];
        if (CSceneObjectAnimations::IsPlayingForChildren(object, name))
        {
            ++i;
            continue;
        }
        // Removed before the event goes out, so a listener that plays the same name again adds a
        // new entry instead of having it removed here.
        playing.RemoveElement(i);
        if (dispatcher != nullptr && dispatcher->HasEventListener(AnimationControllerEvent::ANIMATION_COMPLETE))
        {
            // A local copy of the token, since the member cannot be read after the listener has
            // destroyed the controller.
            const std::weak_ptr<int> alive = lifetime;
            dispatcher->DispatchEvent(
                AnimationControllerEvent(AnimationControllerEvent::ANIMATION_COMPLETE, object, name));
            if (alive.expired())
                return;
        }
    }
}
} // namespace GenericSwitcher
