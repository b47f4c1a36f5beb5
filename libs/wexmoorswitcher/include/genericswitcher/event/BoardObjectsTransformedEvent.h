#pragma once
// Objects were turned into others: the new objects, and the instance ids of those they replace.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class BoardObjectFacet;

class BoardObjectsTransformedEvent : public Flash::Event
{
public:
    static constexpr CStringId TRANSFORMED{"GenericSwitcher::BoardObjectsTransformedEvent::TRANSFORMED"};

    BoardObjectsTransformedEvent(const CStringId& type, const CVector<SP<BoardObjectFacet>>& createdBoardObjects,
                                 const CVector<unsigned int>& removedInstanceIds)
        : Flash::Event(type), createdBoardObjects(createdBoardObjects), removedInstanceIds(removedInstanceIds)
    {
    }

    // Copies: the views animate them after the dispatch.
    CVector<SP<BoardObjectFacet>> createdBoardObjects;
    CVector<unsigned int> removedInstanceIds;
};
} // namespace GenericSwitcher
