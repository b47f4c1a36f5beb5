#pragma once
// The back button, sent into the current screen module when no shell dialog is open.

#include "wexmoorcommon/flash/Event.h"

class QuitModuleEvent : public Flash::Event
{
public:
    static constexpr CStringId QUIT{"QuitModuleEvent::QUIT"};

    explicit QuitModuleEvent(const CStringId& type) : Flash::Event(type) {}
};
