#pragma once
// A screen module has finished; the shell leaves it.

#include "wexmoorcommon/flash/Event.h"

class ModuleEvent : public Flash::Event
{
public:
    static constexpr CStringId MODULE_COMPLETE{"ModuleEvent::MODULE_COMPLETE"};

    explicit ModuleEvent(const CStringId& type) : Flash::Event(type) {}
};
