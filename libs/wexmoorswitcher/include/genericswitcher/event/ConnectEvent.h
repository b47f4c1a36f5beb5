#pragma once
// A view's connect button: the player wants to log in to the social network (TRY_CONNECT)
// or out of it (DISCONNECT).

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class ConnectEvent : public Flash::Event
{
public:
    static constexpr CStringId TRY_CONNECT{"GenericSwitcher::ConnectEvent::TRY_CONNECT"};
    static constexpr CStringId DISCONNECT{"GenericSwitcher::ConnectEvent::DISCONNECT"};

    // With TRY_CONNECT, a set flag means the player asked (the network may show its dialogs).
    explicit ConnectEvent(const CStringId& type, bool flag = false) : Flash::Event(type), flag(flag) {}

    bool flag;
};
} // namespace GenericSwitcher
