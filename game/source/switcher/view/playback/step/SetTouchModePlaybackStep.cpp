/*
 * Sets the stored touch mode on the board view and ends the step within the same call.
 */
#include "switcher/view/playback/step/SetTouchModePlaybackStep.h"

#include "genericswitcher/event/PlaybackStepEvent.h"
#include "switcher/view/IBoardView.h"

void SetTouchModePlaybackStep::Start()
{
    GetBoardView().SetTouchMode(touchMode);
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
