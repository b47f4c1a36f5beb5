#pragma once
// Moves two swapped pieces to each other's place in two phases of 0.1 s: the first shrinks and
// passes behind, the second grows and passes in front; they meet half-way. It ends with the
// second piece's last phase.

#include "switcher/view/playback/step/BoardPlaybackStep.h"

class BoardView;

class SwapItemsPlaybackStep : public BoardPlaybackStep
{
public:
    static constexpr float PHASE_SECONDS = 0.1f;

    SwapItemsPlaybackStep(GenericSwitcher::TimelineManager& timelines, IBoardView& boardView, unsigned int firstId,
                          unsigned int secondId)
        : BoardPlaybackStep(timelines, boardView, true), firstId(firstId), secondId(secondId)
    {
    }
    void Start() override;

private:
    unsigned int firstId;
    unsigned int secondId;
};
