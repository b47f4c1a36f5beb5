/*
 * Common base for steps that show a modal swipe and end when it has slid in. A derived step puts
 * its view on stage and then calls WaitForSlideIn, which listens to the slide-in track. When that
 * track reaches its end, OnSwipeInPlace turns on input and the step completes.
 */
#include "switcher/view/playback/step/ShowSwipePlaybackStep.h"

#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "shared/view/DialogView.h"
#include "shared/view/ModalView.h"
#include "switcher/view/AnimationCompleteListener.h"
#include "switcher/view/SwitcherView.h"

ShowSwipePlaybackStep::ShowSwipePlaybackStep(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap,
                                             SwitcherView& view, bool blocking)
    : SwitcherPlaybackStep(view, blocking), locator(locator), mediatorMap(mediatorMap)
{
}

// The track's clock holds only a raw pointer to the listener, so it must be detached before the
// listener dies with this step.
ShowSwipePlaybackStep::~ShowSwipePlaybackStep()
{
    if (slideInTrack != nullptr && listener)
        slideInTrack->clock.RemoveListener(listener.get());
}

void ShowSwipePlaybackStep::PutOnStage(const SP<Robotlegs::MediatedView<ModalView>>& swipe)
{
    mediatedView = swipe;
    GetSwitcherView().AddModalView(mediatedView);
}

void ShowSwipePlaybackStep::WaitForSlideIn(const char* stepName)
{
    // A missing view, scene object or animation component ends in a null track here, so a single
    // check below covers them all.
    CSceneObject* object =
        mediatedView && mediatedView->GetView() != nullptr ? mediatedView->GetView()->GetSceneObject() : nullptr;
    CSceneObjectAnimations* animations = object != nullptr ? object->GetComponent<CSceneObjectAnimations>() : nullptr;
    slideInTrack = animations != nullptr ? animations->GetAnimation(DialogView::SLIDE_IN) : nullptr;
    if (slideInTrack == nullptr)
    {
        // Nothing to wait for: without this the step would never end, and the queue behind it
        // (or quitting) would stay barred.
        CLog::Error("%s: the swipe has no \"SlideIn\" track; it is in place at once", stepName);
        OnSlideInAnimationComplete();
        return;
    }
    listener = std::make_shared<AnimationCompleteListener>(
        [this](const CSceneObject*, const CStringId&) { OnSlideInAnimationComplete(); }, DialogView::SLIDE_IN, object);
    // The listener fires at the track's full length, that is, when the slide-in has ended.
    listener->SetTriggerTime(slideInTrack->GetLength());
    slideInTrack->clock.AddListener(listener.get());
}

void ShowSwipePlaybackStep::OnSwipeInPlace()
{
    if (mediatedView && mediatedView->GetView() != nullptr)
        mediatedView->GetView()->EnableInput();
}

// Reached from the listener or straight from WaitForSlideIn when there is no track. Clearing
// slideInTrack keeps the destructor from detaching again. OnSwipeInPlace can be overridden and
// runs before the completion event, while the step is sure to exist.
void ShowSwipePlaybackStep::OnSlideInAnimationComplete()
{
    if (slideInTrack != nullptr && listener)
        slideInTrack->clock.RemoveListener(listener.get());
    slideInTrack = nullptr;
    OnSwipeInPlace();
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
