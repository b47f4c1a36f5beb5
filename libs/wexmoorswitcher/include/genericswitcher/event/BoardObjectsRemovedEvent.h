#pragma once
// Objects left the board; their remove effects run and the view takes them away.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class BoardObjectFacet;

class BoardObjectsRemovedEvent : public Flash::Event
{
public:
    static constexpr CStringId REMOVED{"GenericSwitcher::BoardObjectsRemovedEvent::REMOVED"};

    BoardObjectsRemovedEvent(const CStringId& type, const CVector<SP<BoardObjectFacet>>& boardObjects)
        : Flash::Event(type), boardObjects(boardObjects)
    {
    }

    const CVector<SP<BoardObjectFacet>>& GetBoardObjects() const { return boardObjects; }

    // The sender's list, valid during the dispatch.
    const CVector<SP<BoardObjectFacet>>& boardObjects;
};
} // namespace GenericSwitcher
