#pragma once
// A new turn begins: the player may move again.

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class GameTurnEvent : public Flash::Event
{
public:
    static constexpr CStringId NEW_TURN{"GenericSwitcher::GameTurnEvent::NEW_TURN"};

    explicit GameTurnEvent(const CStringId& type) : Flash::Event(type) {}
};
} // namespace GenericSwitcher
