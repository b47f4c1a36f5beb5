#pragma once
// The base of the steps that animate the board: a timeline-based step with the board view.

#include "genericswitcher/view/playback/TimelineBasedPlaybackStep.h"

class IBoardView;

class BoardPlaybackStep : public GenericSwitcher::TimelineBasedPlaybackStep
{
public:
    // Seconds of fall per pixel: every falling piece moves at about 1667 pixels a second.
    static constexpr float BOARD_OBJECT_VIEW_FALLING_SECONDS_PER_PIXEL = 0.0006f;

    BoardPlaybackStep(GenericSwitcher::TimelineManager& timelines, IBoardView& boardView)
        : TimelineBasedPlaybackStep(timelines, false), boardView(boardView)
    {
    }
    BoardPlaybackStep(GenericSwitcher::TimelineManager& timelines, IBoardView& boardView, bool blocking)
        : TimelineBasedPlaybackStep(timelines, blocking), boardView(boardView)
    {
    }

    IBoardView& GetBoardView() const { return boardView; }
    // Whether a timeline of the object still plays.
    bool HasTween(unsigned int id) const { return HasTimeline(id); }

private:
    IBoardView& boardView;
};
