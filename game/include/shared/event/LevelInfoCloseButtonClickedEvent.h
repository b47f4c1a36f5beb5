#pragma once
// A level-information dialog was dismissed without starting the level.

#include "wexmoorcommon/flash/Event.h"

class LevelInfoCloseButtonClickedEvent : public Flash::Event
{
public:
    static constexpr CStringId CLICKED{"LevelInfoCloseButtonClickedEvent::CLICKED"};

    LevelInfoCloseButtonClickedEvent() : Flash::Event(CLICKED) {}
};
