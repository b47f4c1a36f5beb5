#pragma once
// The screen waits for a backend answer (START_WAIT) or may go on (RESUME).

#include "wexmoorcommon/flash/Event.h"

class WaitForServerResponseEvent : public Flash::Event
{
public:
    static constexpr CStringId START_WAIT{"WaitForServerResponseEvent::START_WAIT"};
    static constexpr CStringId RESUME{"WaitForServerResponseEvent::RESUME"};

    WaitForServerResponseEvent(const CStringId& type, int value) : Flash::Event(type), value(value) {}

    // Always 0.
    int value;
};
