#pragma once
// The life-cycle events of a context: start-up commands are mapped to STARTUP, the command
// that finishes starting announces STARTUP_COMPLETE, and a context that announces its end
// dispatches SHUTDOWN.

#include "wexmoorcommon/flash/Event.h"

namespace Robotlegs
{
class ContextEvent : public Flash::Event
{
public:
    static constexpr CStringId STARTUP{"startup"};
    static constexpr CStringId STARTUP_COMPLETE{"startupComplete"};
    static constexpr CStringId SHUTDOWN{"shutdown"};

    explicit ContextEvent(const CStringId& type) : Flash::Event(type) {}
};
} // namespace Robotlegs
