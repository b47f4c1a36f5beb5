#include "switcher/view/playback/step/ShowPlayerQuitSwipePlaybackStep.h"

#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "robotlegs/MediatedViewUtil.h"
#include "shared/view/DialogView.h"
#include "switcher/view/AnimationCompleteListener.h"
#include "switcher/view/PlayerQuitSwipeView.h"
#include "switcher/view/SwitcherView.h"

ShowPlayerQuitSwipePlaybackStep::ShowPlayerQuitSwipePlaybackStep(Robotlegs::ServiceLocator& locator,
                                                                 Robotlegs::MediatorMap& mediatorMap,
                                                                 SwitcherView& view)
    : SwitcherPlaybackStep(view, false), locator(locator), mediatorMap(mediatorMap), slideInTrack(nullptr)
{
}

ShowPlayerQuitSwipePlaybackStep::~ShowPlayerQuitSwipePlaybackStep()
{
    if (slideInTrack != nullptr && listener)
        slideInTrack->clock.RemoveListener(listener.get());
}

void ShowPlayerQuitSwipePlaybackStep::Start() { StartAnimation(); }

void ShowPlayerQuitSwipePlaybackStep::StartAnimation()
{
    SwitcherView& view = GetSwitcherView();
    PlayerQuitSwipeView* swipe = new PlayerQuitSwipeView(locator, view.GetSceneObject());
    mediatedView = Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView, PlayerQuitSwipeView>(
        locator, mediatorMap, swipe);
    view.AddModalView(mediatedView);
    swipe->DisableInput();

    CSceneObject* object = swipe->GetSceneObject();
    CSceneObjectAnimations* animations = object != nullptr ? object->GetComponent<CSceneObjectAnimations>() : nullptr;
    slideInTrack = animations != nullptr ? animations->GetAnimation(DialogView::SLIDE_IN) : nullptr;
    if (slideInTrack == nullptr)
    {
        // Nothing to wait for: without this the step would never end and quitting stay barred.
        CLog::Error("ShowPlayerQuitSwipePlaybackStep: the swipe has no \"SlideIn\" track; it is in place at once");
        OnSlideInAnimationComplete();
        return;
    }
    listener = std::make_shared<AnimationCompleteListener>(
        [this](const CSceneObject*, const CStringId&) { OnSlideInAnimationComplete(); }, DialogView::SLIDE_IN, object);
    listener->SetTriggerTime(slideInTrack->GetLength());
    slideInTrack->clock.AddListener(listener.get());
}

void ShowPlayerQuitSwipePlaybackStep::OnSlideInAnimationComplete()
{
    if (slideInTrack != nullptr && listener)
        slideInTrack->clock.RemoveListener(listener.get());
    slideInTrack = nullptr;
    if (mediatedView && mediatedView->GetView() != nullptr)
        mediatedView->GetView()->EnableInput();
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
