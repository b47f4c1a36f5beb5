#pragma once
// A move's passes and its steals are over; the end-of-move rules run on it, in order.

#include "wexmoorcommon/flash/Event.h"

class AllPassesDoneEvent : public Flash::Event
{
public:
    static constexpr CStringId ALL_PASSES_DONE{"AllPassesDoneEvent::ALL_PASSES_DONE"};

    explicit AllPassesDoneEvent(const CStringId& type) : Flash::Event(type) {}
};
