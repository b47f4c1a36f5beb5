#pragma once
// The steal helper is done with the steals of one move; sent on the helper's own dispatcher.

#include "wexmoorcommon/flash/Event.h"

class StealHelperEvent : public Flash::Event
{
public:
    static constexpr CStringId COMPLETE{"StealHelperEvent::COMPLETE"};

    explicit StealHelperEvent(const CStringId& type) : Flash::Event(type) {}
};
