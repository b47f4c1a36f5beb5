#pragma once
// The player may act again: the board, the shell's top bar and the boosters panel take
// touches once playback has reached this point.

#include "switcher/view/playback/step/SwitcherPlaybackStep.h"

class GrellSwitcherCommunication;

class EnableInteractionsPlaybackStep : public SwitcherPlaybackStep
{
public:
    EnableInteractionsPlaybackStep(SwitcherView& view, GrellSwitcherCommunication* communication)
        : SwitcherPlaybackStep(view, true), communication(communication)
    {
    }
    void Start() override;

private:
    GrellSwitcherCommunication* communication;
};
