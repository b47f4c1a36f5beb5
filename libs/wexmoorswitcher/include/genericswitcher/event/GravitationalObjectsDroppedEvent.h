#pragma once
// Pieces fell: where each started, the cells it passed through, and the tile shares that
// followed it.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class GravityFacet;
class TileCoordinates;
class TileShareFacet;

class GravitationalObjectsDroppedEvent : public Flash::Event
{
public:
    static constexpr CStringId DROPPED{"GenericSwitcher::GravitationalObjectsDroppedEvent::DROPPED"};

    GravitationalObjectsDroppedEvent(const CStringId& type, const CVector<SP<GravityFacet>>& gravitationalFacets,
                                     const CVector<TileCoordinates>& fromTiles,
                                     const CVector<CVector<TileCoordinates>>& dropTiles,
                                     const CVector<CVector<SP<TileShareFacet>>>& tileShares)
        : Flash::Event(type)
        , gravitationalFacets(gravitationalFacets)
        , fromTiles(fromTiles)
        , dropTiles(dropTiles)
        , tileShares(tileShares)
    {
    }

    const CVector<SP<GravityFacet>>& GetGravitationalFacets() const { return gravitationalFacets; }
    const CVector<TileCoordinates>& GetFromTiles() const { return fromTiles; }
    const CVector<CVector<TileCoordinates>>& GetDropTiles() const { return dropTiles; }

    // The sender's lists, valid during the dispatch; entry i of each belongs to piece i.
    const CVector<SP<GravityFacet>>& gravitationalFacets;
    const CVector<TileCoordinates>& fromTiles;
    const CVector<CVector<TileCoordinates>>& dropTiles;
    const CVector<CVector<SP<TileShareFacet>>>& tileShares;
};
} // namespace GenericSwitcher
