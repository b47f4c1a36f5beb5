#pragma once
// Changes the board's touch mode in playback order, not when the model changed.

#include "switcher/view/playback/step/BoardPlaybackStep.h"

class SetTouchModePlaybackStep : public BoardPlaybackStep
{
public:
    SetTouchModePlaybackStep(GenericSwitcher::TimelineManager& timelines, IBoardView& boardView, int touchMode)
        : BoardPlaybackStep(timelines, boardView, true), touchMode(touchMode)
    {
    }
    void Start() override;
    int GetTouchMode() const { return touchMode; }

private:
    int touchMode;
};
