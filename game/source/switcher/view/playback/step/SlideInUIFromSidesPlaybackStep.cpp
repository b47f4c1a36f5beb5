/*
 * Moves no UI itself: as soon as it starts it reports completion and asks to be destroyed.
 */
#include "switcher/view/playback/step/SlideInUIFromSidesPlaybackStep.h"

#include "genericswitcher/event/PlaybackStepEvent.h"

void SlideInUIFromSidesPlaybackStep::Start()
{
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
