#pragma once
// The player has not touched the board for a while; the level screen shows a hint.

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class PlayerActivityEvent : public Flash::Event
{
public:
    static constexpr CStringId PLAYER_INACTIVE{"GenericSwitcher::PlayerActivityEvent::PLAYER_INACTIVE"};

    explicit PlayerActivityEvent(const CStringId& type) : Flash::Event(type) {}
};
} // namespace GenericSwitcher
