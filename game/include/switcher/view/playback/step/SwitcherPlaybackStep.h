#pragma once
// The base of the steps that act on the level screen as a whole: through its root view they
// reach the board, the panels and the modal layer.

#include "genericswitcher/view/playback/PlaybackStep.h"

class SwitcherView;

class SwitcherPlaybackStep : public GenericSwitcher::PlaybackStep
{
public:
    SwitcherPlaybackStep(SwitcherView& view, bool blocking) : PlaybackStep(blocking), view(view) {}

    SwitcherView& GetSwitcherView() const { return view; }

private:
    SwitcherView& view;
};
