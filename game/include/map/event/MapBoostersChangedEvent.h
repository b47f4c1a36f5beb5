#pragma once
// The shell replaced the boosters the map offers.

#include "wexmoorcommon/flash/Event.h"

class MapBoostersChangedEvent : public Flash::Event
{
public:
    static constexpr CStringId CHANGED{"MapBoostersChangedEvent::CHANGED"};

    explicit MapBoostersChangedEvent(const CStringId& type) : Flash::Event(type) {}
};
