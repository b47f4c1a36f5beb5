/*
 * Slides a notice about a collectible into view, holds it, slides it out again and hides it. Start
 * reports COMPLETE as soon as the slide has begun, so the step stays alive while the notice is
 * showing. OnShown and Hide follow as tween callbacks, and Hide finally dispatches DESTROY.
 */
#include "switcher/view/playback/step/ShowCollectibleAchievedPlaybackStep.h"

#include "core/animation/CTweenFunctions.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/model/component/InstanceIdComponent.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"
#include "switcher/view/CollectibleAchievedView.h"
#include "switcher/view/SwitcherView.h"

using GenericSwitcher::PlaybackStepEvent;

ShowCollectibleAchievedPlaybackStep::ShowCollectibleAchievedPlaybackStep(Robotlegs::ServiceLocator&,
                                                                         GenericSwitcher::TimelineManager& timelines,
                                                                         SwitcherView& view, const CString& collectible)
    : TimelineBasedPlaybackStep(timelines, false)
    , view(view)
    , notice(view.GetCollectibleAchievedView())
    , collectible(collectible)
    , timelineId(0)
{
    notice.SetCollectible(collectible);
}

ShowCollectibleAchievedPlaybackStep::~ShowCollectibleAchievedPlaybackStep() {}

void ShowCollectibleAchievedPlaybackStep::Start()
{
    CSceneObject* object = notice.GetSceneObject();
    // With no notice to show, completion and destruction are reported together.
    if (object == nullptr)
    {
        DispatchStepEvent(PlaybackStepEvent::COMPLETE_AND_DESTROY);
        return;
    }
    // The notice has to be visible and updated before its bounding box is read, as the slide
    // distance is taken from it.
    object->SetVisibility(CSceneObject::VISIBILITY_INHERIT);
    object->Update(true);
    const CAABB3D& box = object->GetWorldBoundingBox();
    // An empty box gives 0, so the notice then appears in place without sliding. With minY 100,
    // maxY 140 and a resting y of 300, the height is 40 and the slide starts at y 340.
    const float height = box.maxY > box.minY ? box.maxY - box.minY : 0.0f;
    const Math::CVector3f rest = notice.GetRestingPosition();
    const Math::CVector3f away(rest.x, rest.y + height, rest.z);
    // Created only for its instance id, which names the timeline for both slides.
    const GenericSwitcher::InstanceIdComponent fresh;
    timelineId = fresh.GetInstanceId();
    GenericSwitcher::TweenTransformationAnimationBuilder in;
    in.SetTranslation(away, rest)
        .SetDuration(SLIDE_SECONDS)
        .SetEase(&CTweenFunctions::Linear, CTween::EASE_MODE_IN)
        .SetOnComplete([this, rest, away]() { OnShown(rest, away); });
    AddTween(timelineId, notice.GetManagedSceneObject(), in.Build());
    DispatchStepEvent(PlaybackStepEvent::COMPLETE);
}

// Runs when the notice has reached its resting place. The delay on the outward tween is what keeps
// it there for HOLD_SECONDS.
void ShowCollectibleAchievedPlaybackStep::OnShown(const Math::CVector3f& rest, const Math::CVector3f& away)
{
    notice.AnimateText();
    GenericSwitcher::TweenTransformationAnimationBuilder out;
    out.SetTranslation(rest, away)
        .SetDelay(HOLD_SECONDS)
        .SetDuration(SLIDE_SECONDS)
        .SetEase(&CTweenFunctions::Linear, CTween::EASE_MODE_IN)
        .SetOnComplete([this]() { Hide(); });
    AddTween(timelineId, notice.GetManagedSceneObject(), out.Build());
}

// Undoes the visibility set in Start, then releases the step; COMPLETE was already sent there, so
// only DESTROY remains.
void ShowCollectibleAchievedPlaybackStep::Hide()
{
    if (CSceneObject* object = notice.GetSceneObject())
        object->SetVisibility(CSceneObject::VISIBILITY_NEVER);
    DispatchStepEvent(PlaybackStepEvent::DESTROY);
}
