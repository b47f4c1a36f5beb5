#pragma once
// Shows the moves left on the info panel when playback reaches the move that changed them.

#include "switcher/view/playback/step/SwitcherPlaybackStep.h"

class UpdateMovesPlaybackStep : public SwitcherPlaybackStep
{
public:
    UpdateMovesPlaybackStep(SwitcherView& view, unsigned int movesLeft)
        : SwitcherPlaybackStep(view, false), movesLeft(movesLeft)
    {
    }
    void Start() override;
    unsigned int GetMovesLeft() const { return movesLeft; }

private:
    unsigned int movesLeft;
};
