/*
 * Two steps that switch player input on or off for the board, the top bar and the boosters panel
 * together. Each finishes inside its own Start, so the pair has to be queued around whatever must
 * run without input.
 */
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "shared/event/TopBarEvent.h"
#include "switcher/GrellSwitcherCommunication.h"
#include "switcher/view/SwitcherView.h"
#include "switcher/view/playback/step/DisableInteractionsPlaybackStep.h"
#include "switcher/view/playback/step/EnableInteractionsPlaybackStep.h"

void EnableInteractionsPlaybackStep::Start()
{
    GetSwitcherView().GetBoardView().EnableInteractions();
    // Without a communication object only the top bar event is skipped.
    if (communication != nullptr)
        communication->DispatchEvent(TopBarEvent(TopBarEvent::ENABLE_TOP_BAR));
    GetSwitcherView().EnableBoostersPanelInteractions(true);
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}

void DisableInteractionsPlaybackStep::Start()
{
    GetSwitcherView().GetBoardView().DisableInteractions();
    if (communication != nullptr)
        communication->DispatchEvent(TopBarEvent(TopBarEvent::DISABLE_TOP_BAR));
    GetSwitcherView().EnableBoostersPanelInteractions(false);
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
