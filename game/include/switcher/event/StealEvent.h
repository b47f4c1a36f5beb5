#pragma once
// A steal creature took a piece, was knocked out, or the steals at the end of a move are done.

#include "core/base/SP.h"
#include "wexmoorcommon/flash/Event.h"

class StealFacet;

namespace GenericSwitcher
{
class BoardObjectFacet;
}

class StealEvent : public Flash::Event
{
public:
    static constexpr CStringId STEAL{"StealEvent::STEAL"};
    static constexpr CStringId KNOCKED_OUT{"StealEvent::KNOCKED_OUT"};
    static constexpr CStringId STEALS_DONE{"StealEvent::STEALS_DONE"};

    // Both may be empty (STEALS_DONE carries neither).
    StealEvent(const CStringId& type, const SP<StealFacet>& steal,
               const SP<GenericSwitcher::BoardObjectFacet>& boardObject)
        : Flash::Event(type), steal(steal), boardObject(boardObject)
    {
    }

    SP<StealFacet> steal;
    // The stolen piece.
    SP<GenericSwitcher::BoardObjectFacet> boardObject;
};
