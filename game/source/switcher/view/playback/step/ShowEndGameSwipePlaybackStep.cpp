#include "switcher/view/playback/step/ShowEndGameSwipePlaybackStep.h"

#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "robotlegs/MediatedViewUtil.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/TopBarEvent.h"
#include "shared/view/DialogView.h"
#include "switcher/view/AnimationCompleteListener.h"
#include "switcher/view/EndGameSwipeView.h"
#include "switcher/view/EndGameSwipeViewMediator.h"
#include "switcher/view/SwitcherView.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

ShowEndGameSwipePlaybackStep::ShowEndGameSwipePlaybackStep(Robotlegs::ServiceLocator& locator,
                                                           Robotlegs::MediatorMap& mediatorMap, SwitcherView& view,
                                                           bool boss, unsigned int number)
    : SwitcherPlaybackStep(view, true)
    , locator(locator)
    , mediatorMap(mediatorMap)
    , boss(boss)
    , number(number)
    , slideInTrack(nullptr)
{
}

ShowEndGameSwipePlaybackStep::~ShowEndGameSwipePlaybackStep()
{
    if (slideInTrack != nullptr && listener)
        slideInTrack->clock.RemoveListener(listener.get());
}

void ShowEndGameSwipePlaybackStep::Start()
{
    CreateDelayedExecution(DELAY_SECONDS, [this]() { StartAnimation(); });
}

void ShowEndGameSwipePlaybackStep::StartAnimation()
{
    if (Flash::IEventDispatcher* dispatcher = locator.Resolve<Flash::IEventDispatcher>())
        dispatcher->DispatchEvent(TopBarEvent(TopBarEvent::SHOW_TOP_BAR));
    SwitcherView& view = GetSwitcherView();
    EndGameSwipeView* swipe = new EndGameSwipeView(locator, boss, number, view, view.GetSceneObject());
    mediatedView = Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView, EndGameSwipeView>(
        locator, mediatorMap, swipe);
    // Being put on stage starts the swipe's slide-in.
    view.AddModalView(mediatedView);
    swipe->DisableInput();
    view.SetPanelsVisible(false);

    CSceneObject* object = swipe->GetSceneObject();
    CSceneObjectAnimations* animations = object != nullptr ? object->GetComponent<CSceneObjectAnimations>() : nullptr;
    slideInTrack = animations != nullptr ? animations->GetAnimation(DialogView::SLIDE_IN) : nullptr;
    if (slideInTrack == nullptr)
    {
        // Nothing to wait for: the swipe is in place at once.
        CLog::Error("ShowEndGameSwipePlaybackStep: the swipe has no \"SlideIn\" track; it is in place at once");
        OnSlideInAnimationComplete();
        return;
    }
    listener = std::make_shared<AnimationCompleteListener>(
        [this](const CSceneObject*, const CStringId&) { OnSlideInAnimationComplete(); }, DialogView::SLIDE_IN, object);
    listener->SetTriggerTime(slideInTrack->GetLength());
    slideInTrack->clock.AddListener(listener.get());
}

void ShowEndGameSwipePlaybackStep::OnSlideInAnimationComplete()
{
    if (slideInTrack != nullptr && listener)
        slideInTrack->clock.RemoveListener(listener.get());
    slideInTrack = nullptr;
    if (mediatedView)
    {
        if (EndGameSwipeViewMediator* mediator = dynamic_cast<EndGameSwipeViewMediator*>(mediatedView->GetMediator()))
            mediator->EnableCanCloseView();
        mediatedView->GetView()->EnableInput();
    }
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
