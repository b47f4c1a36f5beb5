/*
 * Starts the inactivity monitor, if one is set, and completes within the same call, so playback
 * moves straight on.
 */
#include "switcher/view/playback/step/StartMonitoringForInactivityPlaybackStep.h"

#include "genericswitcher/event/PlaybackStepEvent.h"
#include "switcher/view/InactivityMonitor.h"

void StartMonitoringForInactivityPlaybackStep::Start()
{
    if (monitor != nullptr)
        monitor->StartMonitoring();
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
