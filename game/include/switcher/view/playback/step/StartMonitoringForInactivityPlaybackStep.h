#pragma once
// Starts the inactivity monitor when playback reaches it: the hint counts from then.

#include "genericswitcher/view/playback/PlaybackStep.h"

class InactivityMonitor;

class StartMonitoringForInactivityPlaybackStep : public GenericSwitcher::PlaybackStep
{
public:
    explicit StartMonitoringForInactivityPlaybackStep(InactivityMonitor* monitor) : PlaybackStep(true), monitor(monitor)
    {
    }
    void Start() override;

private:
    InactivityMonitor* monitor;
};
