#pragma once
// A level was chosen to be played (on the map, or again after a retry); the shell starts it.

#include "wexmoorcommon/flash/Event.h"

class LevelSelectedEvent : public Flash::Event
{
public:
    static constexpr CStringId LEVEL_SELECTED{"LevelSelectedEvent::LEVEL_SELECTED"};

    explicit LevelSelectedEvent(unsigned int levelId) : Flash::Event(LEVEL_SELECTED), levelId(levelId) {}

    unsigned int levelId;
};
