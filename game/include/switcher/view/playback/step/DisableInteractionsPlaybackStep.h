#pragma once
// The player may not act while what follows plays: the board, the shell's top bar and the
// boosters panel take no touches.

#include "switcher/view/playback/step/SwitcherPlaybackStep.h"

class GrellSwitcherCommunication;

class DisableInteractionsPlaybackStep : public SwitcherPlaybackStep
{
public:
    DisableInteractionsPlaybackStep(SwitcherView& view, GrellSwitcherCommunication* communication)
        : SwitcherPlaybackStep(view, true), communication(communication)
    {
    }
    void Start() override;

private:
    GrellSwitcherCommunication* communication;
};
