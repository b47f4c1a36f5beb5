#pragma once
// The shell replaced all of the map's levels.

#include "wexmoorcommon/flash/Event.h"

class LevelsUpdatedEvent : public Flash::Event
{
public:
    static constexpr CStringId LEVELS_UPDATED{"LevelsUpdatedEvent::LEVELS_UPDATED"};

    explicit LevelsUpdatedEvent(const CStringId& type) : Flash::Event(type) {}
};
