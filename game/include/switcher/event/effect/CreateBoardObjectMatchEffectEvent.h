#pragma once
// A match created a new object in its trigger's cell.

#include "core/base/SP.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class BoardObjectFacet;
class Match;
} // namespace GenericSwitcher

class CreateBoardObjectMatchEffectEvent : public Flash::Event
{
public:
    static constexpr CStringId CREATE_BOARD_OBJECT_MATCH_EFFECT{
        "CreateBoardObjectMatchEffectEvent::CREATE_BOARD_OBJECT_MATCH_EFFECT"};

    CreateBoardObjectMatchEffectEvent(const CStringId& type, const SP<GenericSwitcher::BoardObjectFacet>& boardObject,
                                      const GenericSwitcher::Match& match)
        : Flash::Event(type), boardObject(boardObject), match(match)
    {
    }

    SP<GenericSwitcher::BoardObjectFacet> boardObject;
    // The effect's match, valid during the dispatch.
    const GenericSwitcher::Match& match;
};
