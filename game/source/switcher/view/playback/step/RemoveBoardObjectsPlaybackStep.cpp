/*
 * Takes a list of board objects off the board and ends the step once every listed id is accounted
 * for. Start picks a route per object: immediate removal, the object's own "remove" animation, or
 * a swell-and-shrink tween. Each route ends in MarkDone, which collects finished ids and, in an
 * animated step, dispatches completion when their number reaches that of the requested ids.
 * Listeners on animation controllers are recorded twice, by scene object for removal on completion
 * and in a list with lifetimes for cleanup on destruction.
 */
#include "switcher/view/playback/step/RemoveBoardObjectsPlaybackStep.h"

#include "core/scene/CSceneObject.h"
#include "genericswitcher/event/AnimationControllerEvent.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/IBoardView.h"

using GenericSwitcher::AnimationControllerEvent;
using GenericSwitcher::PlaybackStepEvent;

namespace
{
const CStringId REMOVE("remove");
} // namespace

RemoveBoardObjectsPlaybackStep::RemoveBoardObjectsPlaybackStep(GenericSwitcher::TimelineManager& timelines,
                                                               IBoardView& boardView, const CVector<unsigned int>& ids,
                                                               bool animate)
    : BoardPlaybackStep(timelines, boardView, true)
    , ids(ids)
    , listenerIds(&HashSceneObject, 20, true)
    , animate(animate)
    , completed(false)
{
    doneIds.Reserve(ids.GetSize() > 0 ? ids.GetSize() : 1);
}

RemoveBoardObjectsPlaybackStep::~RemoveBoardObjectsPlaybackStep() { RemoveListeners(); }

// Covers a step that is destroyed while animations are still running, since the callbacks capture
// this. An expired lifetime means the controller is gone, so its raw pointer must not be used.
void RemoveBoardObjectsPlaybackStep::RemoveListeners()
{
    for (const SListened& entry : listened)
    {
        if (!entry.lifetime.expired())
            entry.controller->RemoveEventListener(AnimationControllerEvent::ANIMATION_COMPLETE, entry.listenerId);
    }
    listened.Clear();
    listenerIds.Clear();
}

void RemoveBoardObjectsPlaybackStep::Start()
{
    for (int i = 0; i < ids.GetSize(); ++i)
    {
        const SP<BoardObjectView> view = GetBoardView().GetBoardObjectViewById(ids[i]);
        if (view.IsNull() || view->GetSceneObject() == nullptr)
        {
            // With no view there is nothing to wait for, but the id must still count or the total
            // would not be reached.
            MarkDone(ids[i]);
            continue;
        }
        // An object taken out of the scene (a spent fount's view, say) is neither drawn nor
        // updated, so an animation started on it would never end: it goes at once.
        if (!animate || view->GetSceneObject()->GetParent() == nullptr)
        {
            GetBoardView().RemoveBoardObjectView(view->GetId());
            MarkDone(ids[i]);
            continue;
        }
        GenericSwitcher::AnimationController* controller = view->GetAnimationController();
        if (controller != nullptr && controller->HasAnimation(REMOVE))
        {
            // The listener is added before the animation is started, so the completion cannot be
            // missed. The callback gets the index into ids, from which the view is looked up again
            // later.
            const unsigned long listenerId =
                controller->AddEventListener(AnimationControllerEvent::ANIMATION_COMPLETE,
                                             [this, i](const Flash::Event& event) { OnAnimationComplete(event, i); });
            listenerIds.Set(view->GetSceneObject(), listenerId);
            listened.PushBack(SListened{controller, controller->GetLifetime(), listenerId});
            controller->PlayAnimationOnce(REMOVE);
            continue;
        }
        const CTransformation& transformation = view->GetSceneObject()->GetTransformation();
        // Copied before the tweens are built. Using the same translation as start and end keeps
        // the object in place while only its scale changes.
        const Math::CVector3f translation = transformation.translation;
        const Math::CVector3f scale = transformation.scale;
        const Math::CVector3f swollen(SWELL_FACTOR * scale.x, SWELL_FACTOR * scale.y, scale.z);
        GenericSwitcher::TweenTransformationAnimationBuilder swell;
        swell.SetTranslation(translation, translation)
            .SetScale(scale, swollen)
            .SetDuration(SWELL_SECONDS)
            .SetEase(&CTweenFunctions::Quad, CTween::EASE_MODE_IN_OUT);
        AddTween(ids[i], *view, swell.Build());
        // Starts from the swollen scale at which the first tween ends, so the size does not jump
        // between the two. Only this second tween carries the completion callback.
        GenericSwitcher::TweenTransformationAnimationBuilder shrink;
        // Captured by value because the callback runs after the loop variable is gone.
        const unsigned int id = ids[i];
        shrink.SetTranslation(translation, translation)
            .SetScale(swollen, Math::CVector3f(0.0f, 0.0f, 1.0f))
            .SetDuration(SHRINK_SECONDS)
            .SetEase(&CTweenFunctions::Quad, CTween::EASE_MODE_IN_OUT)
            .SetOnComplete([this, id]() { OnBoardObjectViewScaledDown(id); });
        AddTween(ids[i], *view, shrink.Build());
    }
    // Not animated, or animated with no view left to animate.
    if (!completed && (!animate || doneIds.GetSize() >= ids.GetSize()))
    {
        completed = true;
        DispatchStepEvent(PlaybackStepEvent::COMPLETE_AND_DESTROY);
    }
}

void RemoveBoardObjectsPlaybackStep::OnAnimationComplete(const Flash::Event& event, int index)
{
    const AnimationControllerEvent& completion = static_cast<const AnimationControllerEvent&>(event);
    const SP<BoardObjectView> view = GetBoardView().GetBoardObjectViewById(ids[index]);
    if (view.IsNull())
    {
        MarkDone(ids[index]);
        return;
    }
    CSceneObject* object = view->GetSceneObject();
    // The event must concern the object this view shows now; a completion reported for another
    // object is ignored.
    if (object == nullptr || object != completion.sceneObject)
        return;
    // Drops the listener from the controller and from both records, so that RemoveListeners does
    // not try to remove it again.
    if (const unsigned long* listenerId = listenerIds.Get(object))
    {
        view->GetAnimationController()->RemoveEventListener(AnimationControllerEvent::ANIMATION_COMPLETE, *listenerId);
        for (int i = 0; i < listened.GetSize(); ++i)
        {
            if (listened[i].listenerId == *listenerId)
            {
                listened.RemoveElement(i);
                break;
            }
        }
        // The loop above still reads through the pointer obtained from this map, so the entry goes
        // last.
        listenerIds.Remove(object);
    }
    // The view stays registered with the board, hidden.
    object->SetVisibility(CSceneObject::VISIBILITY_NEVER);
    MarkDone(ids[index]);
}

// Unlike the "remove" animation route, this one drops the view from the board. MarkDone comes
// second because it may dispatch COMPLETE_AND_DESTROY.
void RemoveBoardObjectsPlaybackStep::OnBoardObjectViewScaledDown(unsigned int id)
{
    GetBoardView().RemoveBoardObjectView(id);
    MarkDone(id);
}

// Counts an id once, however often it is reported. With three ids of which one has no view, Start
// brings the count to 1 and the two animations bring it to 3, which ends the step. The comparison
// relies on ids holding no repeats.
void RemoveBoardObjectsPlaybackStep::MarkDone(unsigned int id)
{
    for (unsigned int done : doneIds)
    {
        if (done == id)
            return;
    }
    doneIds.PushBack(id);
    // A non-animated step completes once, at the end of Start.
    if (animate && !completed && doneIds.GetSize() >= ids.GetSize())
    {
        completed = true;
        DispatchStepEvent(PlaybackStepEvent::COMPLETE_AND_DESTROY);
    }
}
