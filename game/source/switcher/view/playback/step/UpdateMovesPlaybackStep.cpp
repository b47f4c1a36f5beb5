/*
 * Shows the stored number of moves left in the switcher view and completes at once.
 */
#include "switcher/view/playback/step/UpdateMovesPlaybackStep.h"

#include "genericswitcher/event/PlaybackStepEvent.h"
#include "switcher/view/SwitcherView.h"

void UpdateMovesPlaybackStep::Start()
{
    GetSwitcherView().SetNumberOfMovesLeft(movesLeft);
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
