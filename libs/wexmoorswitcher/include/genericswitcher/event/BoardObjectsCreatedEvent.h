#pragma once
// New objects stand on the board: placed in their cells at once, or coming in from elsewhere
// (spawned above the board, made by a match) to be animated into them.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class BoardObjectFacet;

class BoardObjectsCreatedEvent : public Flash::Event
{
public:
    static constexpr CStringId CREATED_IN_POSITION{"GenericSwitcher::BoardObjectsCreatedEvent::CREATED_IN_POSITION"};
    static constexpr CStringId CREATED_OUT_OF_POSITION{
        "GenericSwitcher::BoardObjectsCreatedEvent::CREATED_OUT_OF_POSITION"};

    BoardObjectsCreatedEvent(const CStringId& type, const CVector<SP<BoardObjectFacet>>& boardObjects)
        : Flash::Event(type), boardObjects(boardObjects)
    {
    }

    const CVector<SP<BoardObjectFacet>>& GetBoardObjects() const { return boardObjects; }

    // The sender's list, valid during the dispatch.
    const CVector<SP<BoardObjectFacet>>& boardObjects;
};
} // namespace GenericSwitcher
