/*
 * Stops the inactivity monitor, if one is set, and completes within the same call without waiting
 * for anything.
 */
#include "switcher/view/playback/step/StopMonitoringForInactivityPlaybackStep.h"

#include "genericswitcher/event/PlaybackStepEvent.h"
#include "switcher/view/InactivityMonitor.h"

void StopMonitoringForInactivityPlaybackStep::Start()
{
    if (monitor != nullptr)
        monitor->StopMonitoring();
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
