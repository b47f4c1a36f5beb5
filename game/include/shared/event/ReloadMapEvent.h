#pragma once
// Asks the shell to build the level map again.

#include "wexmoorcommon/flash/Event.h"

class ReloadMapEvent : public Flash::Event
{
public:
    static constexpr CStringId RELOAD{"ReloadMapEvent::RELOAD"};

    explicit ReloadMapEvent(const CStringId& type) : Flash::Event(type) {}
};
