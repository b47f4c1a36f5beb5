/*
 * Brings up the end-of-game swipe after a short delay. Start only schedules StartAnimation, which
 * asks for the top bar, opens the view, hides the panels and leaves the waiting to the base class.
 * Once the swipe is in place, the mediator is told that the view may be closed, and then the base
 * class turns input on.
 */
#include "switcher/view/playback/step/ShowEndGameSwipePlaybackStep.h"

#include "robotlegs/ServiceLocator.h"
#include "shared/event/TopBarEvent.h"
#include "switcher/view/EndGameSwipeView.h"
#include "switcher/view/EndGameSwipeViewMediator.h"
#include "switcher/view/SwitcherView.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

ShowEndGameSwipePlaybackStep::ShowEndGameSwipePlaybackStep(Robotlegs::ServiceLocator& locator,
                                                           Robotlegs::MediatorMap& mediatorMap, SwitcherView& view,
                                                           bool boss, unsigned int number)
    : ShowSwipePlaybackStep(locator, mediatorMap, view, true), boss(boss), number(number)
{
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
    // Open comes before WaitForSlideIn, which looks for the slide-in track on the mediated view.
    Open(new EndGameSwipeView(locator, boss, number, view, view.GetSceneObject()));
    view.SetPanelsVisible(false);
    WaitForSlideIn("ShowEndGameSwipePlaybackStep");
}

void ShowEndGameSwipePlaybackStep::OnSwipeInPlace()
{
    if (GetMediatedView())
    {
        // The cast gives null for a mediator of another type or none; closing is then not enabled
        // here, but the base class still turns on input.
        if (EndGameSwipeViewMediator* mediator =
                dynamic_cast<EndGameSwipeViewMediator*>(GetMediatedView()->GetMediator()))
            mediator->EnableCanCloseView();
    }
    ShowSwipePlaybackStep::OnSwipeInPlace();
}
