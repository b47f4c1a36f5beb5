#pragma once
// The board's pieces were shuffled (or the shuffle found no arrangement with a possible swap);
// tile shares that travel with a piece moved with it.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class BoardObjectFacet;
class TileShareFacet;

class BoardObjectsShuffledEvent : public Flash::Event
{
public:
    static constexpr CStringId SHUFFLED{"GenericSwitcher::BoardObjectsShuffledEvent::SHUFFLED"};
    static constexpr CStringId SHUFFLE_FAILED{"GenericSwitcher::BoardObjectsShuffledEvent::SHUFFLE_FAILED"};

    BoardObjectsShuffledEvent(const CStringId& type, const CVector<SP<BoardObjectFacet>>& boardObjects,
                              const CVector<CVector<SP<TileShareFacet>>>& tileShares)
        : Flash::Event(type), boardObjects(boardObjects), tileShares(tileShares)
    {
    }

    const CVector<SP<BoardObjectFacet>>& GetBoardObjects() const { return boardObjects; }

    // The sender's lists, valid during the dispatch; tileShares[i] moved with boardObjects[i].
    const CVector<SP<BoardObjectFacet>>& boardObjects;
    const CVector<CVector<SP<TileShareFacet>>>& tileShares;
};
} // namespace GenericSwitcher
