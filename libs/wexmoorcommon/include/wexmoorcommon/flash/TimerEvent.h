#pragma once
// Sent by a timer each time its interval runs out.

#include "wexmoorcommon/flash/Event.h"

namespace Flash
{
class TimerEvent : public Event
{
public:
    static constexpr CStringId TIMER{"Flash::TimerEvent::TIMER"};

    TimerEvent() : Event(TIMER) {}
};
} // namespace Flash
