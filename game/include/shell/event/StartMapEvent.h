#pragma once
// Asks the shell to show the level map.

#include "wexmoorcommon/flash/Event.h"

class StartMapEvent : public Flash::Event
{
public:
    static constexpr CStringId START_MAP{"StartMapEvent::START_MAP"};

    explicit StartMapEvent(const CStringId& type) : Flash::Event(type) {}
};
