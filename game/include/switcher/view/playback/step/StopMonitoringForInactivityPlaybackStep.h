#pragma once
// Stops the inactivity monitor when playback reaches it.

#include "genericswitcher/view/playback/PlaybackStep.h"

class InactivityMonitor;

class StopMonitoringForInactivityPlaybackStep : public GenericSwitcher::PlaybackStep
{
public:
    explicit StopMonitoringForInactivityPlaybackStep(InactivityMonitor* monitor) : PlaybackStep(true), monitor(monitor)
    {
    }
    void Start() override;

private:
    InactivityMonitor* monitor;
};
