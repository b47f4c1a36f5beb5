#pragma once
// The first step of the level's start: the panels are already in place, so it ends at once
// and the steps behind it start in the same queue check.

#include "switcher/view/playback/step/SwitcherPlaybackStep.h"

class SlideInUIFromSidesPlaybackStep : public SwitcherPlaybackStep
{
public:
    explicit SlideInUIFromSidesPlaybackStep(SwitcherView& view) : SwitcherPlaybackStep(view, true) {}
    void Start() override;
};
