#pragma once
// About once a second, for what shows time-dependent boosters and lives.

#include "wexmoorcommon/flash/Event.h"

class AppointmentTickEvent : public Flash::Event
{
public:
    static constexpr CStringId TICK{"AppointmentTickEvent::TICK"};

    explicit AppointmentTickEvent(const CStringId& type) : Flash::Event(type) {}
};
