#pragma once
// Objects were collected from the board; they count towards the item targets.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class BoardObjectFacet;

class BoardObjectsCollectedEvent : public Flash::Event
{
public:
    static constexpr CStringId COLLECTED{"GenericSwitcher::BoardObjectsCollectedEvent::COLLECTED"};

    BoardObjectsCollectedEvent(const CStringId& type, const CVector<SP<BoardObjectFacet>>& boardObjects)
        : Flash::Event(type), boardObjects(boardObjects)
    {
    }

    const CVector<SP<BoardObjectFacet>>& GetBoardObjects() const { return boardObjects; }

    // The sender's list, valid during the dispatch.
    const CVector<SP<BoardObjectFacet>>& boardObjects;
};
} // namespace GenericSwitcher
