/*
 * Pairs the event type with one board object, held through the event's own SP and not as a
 * reference to the sender's, so it outlasts the dispatch.
 */
#pragma once
// A board object is no longer selected.

#include "core/base/SP.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class BoardObjectFacet;

class BoardObjectSelectEvent : public Flash::Event
{
public:
    static constexpr CStringId UNSELECTED{"GenericSwitcher::BoardObjectSelectEvent::UNSELECTED"};

    BoardObjectSelectEvent(const CStringId& type, const SP<BoardObjectFacet>& boardObject)
        : Flash::Event(type), boardObject(boardObject)
    {
    }

    SP<BoardObjectFacet> boardObject;
};
} // namespace GenericSwitcher
