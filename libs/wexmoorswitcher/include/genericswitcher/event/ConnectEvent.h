#pragma once
// A view's connect button: the player wants to log in to the social network.

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class ConnectEvent : public Flash::Event
{
public:
    static constexpr CStringId TRY_CONNECT{"GenericSwitcher::ConnectEvent::TRY_CONNECT"};

    explicit ConnectEvent(const CStringId& type) : Flash::Event(type) {}
};
} // namespace GenericSwitcher
