#pragma once
// The number of moves left was set, also when it stayed the same.

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class PlayerMovesChangedEvent : public Flash::Event
{
public:
    static constexpr CStringId CHANGED{"GenericSwitcher::PlayerMovesChangedEvent::CHANGED"};

    PlayerMovesChangedEvent(const CStringId& type, int numberOfMovesLeft)
        : Flash::Event(type), numberOfMovesLeft(numberOfMovesLeft)
    {
    }

    int numberOfMovesLeft;
};
} // namespace GenericSwitcher
