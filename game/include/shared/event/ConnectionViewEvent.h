#pragma once
// A screen needed the network or the store and found it missing; the shell tells the player.

#include "wexmoorcommon/flash/Event.h"

class ConnectionViewEvent : public Flash::Event
{
public:
    static constexpr CStringId NO_NETWORK{"ConnectionViewEvent::NO_NETWORK"};
    static constexpr CStringId NO_STORE_CONNECTION{"ConnectionViewEvent::NO_STORE_CONNECTION"};

    explicit ConnectionViewEvent(const CStringId& type) : Flash::Event(type) {}
};
