#pragma once
// A move of the player starts, is about to end, or has ended; the type says what kind of move.

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class PlayerMoveEvent : public Flash::Event
{
public:
    static constexpr CStringId STARTED{"GenericSwitcher::PlayerMoveEvent::STARTED"};
    static constexpr CStringId ENDING{"GenericSwitcher::PlayerMoveEvent::ENDING"};
    static constexpr CStringId ENDED{"GenericSwitcher::PlayerMoveEvent::ENDED"};

    // Several game rules act only on swaps. NONE is what the moves model holds before the
    // first move of a level; no event carries it.
    enum EType : int
    {
        SWAP = 0,
        REFUSED_SWAP = 1,
        BOOSTER = 2,
        NONE = 3,
    };

    PlayerMoveEvent(const CStringId& type, EType moveType) : Flash::Event(type), moveType(moveType) {}

    EType moveType;
};
} // namespace GenericSwitcher
