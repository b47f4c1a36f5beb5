#pragma once
// Not blocking: the steal creature is knocked out, plays "knockOut" once and then lies in its
// "knockedOut" loop on the board. Ends inside Start.

#include "switcher/view/playback/step/BoardPlaybackStep.h"

class KnockOutStealPlaybackStep : public BoardPlaybackStep
{
public:
    static const CStringId KNOCK_OUT;
    static const CStringId KNOCKED_OUT;

    KnockOutStealPlaybackStep(GenericSwitcher::TimelineManager& timelines, IBoardView& boardView, unsigned int stealId);
    void Start() override;

    unsigned int GetStealId() const { return stealId; }

private:
    unsigned int stealId;
};
