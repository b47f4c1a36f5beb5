#pragma once
// Opens the quit swipe at once without holding the queue, and completes when the swipe has
// slid in (at once when its scene has no slide-in).

#include "switcher/view/playback/step/ShowSwipePlaybackStep.h"

class ShowPlayerQuitSwipePlaybackStep : public ShowSwipePlaybackStep
{
public:
    ShowPlayerQuitSwipePlaybackStep(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap,
                                    SwitcherView& view);

    void Start() override;
    void StartAnimation();
};
