#pragma once
// Blocking: the chameleon that has handed out its bonus plays "transform" and the queue goes
// on at once.

#include "switcher/view/playback/step/BoardPlaybackStep.h"

class FadeChameleonBoosterPlaybackStep : public BoardPlaybackStep
{
public:
    static const CStringId TRANSFORM;

    FadeChameleonBoosterPlaybackStep(GenericSwitcher::TimelineManager& timelines, IBoardView& boardView,
                                     unsigned int chameleonId);
    void Start() override;

private:
    unsigned int chameleonId;
};
