#pragma once
// The board of one level as the rest of the level sees it: cells of board objects, the
// selection, swaps, matches and their removal, and the start of the board. Lookups answer an
// empty SP or an empty list, tests answer false; nothing fails loudly.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/model/IModel.h"

namespace GenericSwitcher
{
class AffectedByBoosterFacet;
class BoardObjectFacet;
class DestructibleFacet;
class FacetManager;
class GravityFacet;
class Match;
class MatchableFacet;
class PathBlockingFacet;
class PossibleSwap;
class SpawnerFacet;
class SwappableFacet;
class TileCoordinates;
class TileShareFacet;
class TunnelFacet;
class UnmatchableTileSharesLookup;

class IBoardModel : public IModel
{
public:
    ~IBoardModel() override {}

    virtual unsigned int GetNumberOfColumns() const = 0;
    virtual unsigned int GetNumberOfRows() const = 0;

    // The facet manager's lists, in the order the objects joined the board.
    virtual const CVector<SP<BoardObjectFacet>>& GetBoardObjects() = 0;
    virtual const CVector<SP<GravityFacet>>& GetGravitationalObjects() = 0;
    virtual const CVector<SP<TileShareFacet>>& GetTileShares() = 0;
    virtual const CVector<SP<MatchableFacet>>& GetMatchables() = 0;
    virtual const CVector<SP<PathBlockingFacet>>& GetPathBlockers() = 0;
    virtual const CVector<SP<DestructibleFacet>>& GetDestructibles() = 0;
    virtual const CVector<SP<SpawnerFacet>>& GetSpawners() = 0;
    virtual const CVector<SP<SwappableFacet>>& GetSwappables() = 0;
    virtual const CVector<SP<TunnelFacet>>& GetTunnels() = 0;
    virtual const CVector<SP<AffectedByBoosterFacet>>& GetAffectedByBoosterObjects() = 0;

    // Puts the objects on the board and lets the generator fill the rest. Unless keepAsGiven,
    // a board without a possible swap is made again, a bounded number of times.
    virtual void StartWithBoardObjects(const CVector<SP<BoardObjectFacet>>& boardObjects, bool keepAsGiven) = 0;
    // Rearranges the movable pieces until the board has no match and a possible swap; a
    // bounded number of tries, then SHUFFLE_FAILED with the pieces where they started.
    virtual void ShuffleItems() = 0;

    // The tile shares in the object's cell that travel with it.
    virtual CVector<SP<TileShareFacet>>
    GetTileShareFacetsFollowingSwappable(const SP<BoardObjectFacet>& boardObject) = 0;
    // An object that is not on the board leaves the board unchanged.
    virtual void RemoveBoardObject(const SP<BoardObjectFacet>& boardObject) = 0;
    virtual void RemoveAllBoardObjects() = 0;
    virtual void AddBoardObject(const SP<BoardObjectFacet>& boardObject) = 0;
    // Every object of the cell, in board order; no on-board test.
    virtual CVector<SP<BoardObjectFacet>> GetBoardObjectsAtTilePosition(unsigned int column, unsigned int row) = 0;
    virtual SP<BoardObjectFacet> GetBoardObjectByInstanceId(unsigned int instanceId) = 0;

    virtual SP<SwappableFacet> GetSelectedSwappable() const = 0;
    // Unselects the previous selection first, so its event comes first.
    virtual void SelectSwappable(const SP<SwappableFacet>& swappable) = 0;
    virtual void UnselectSwappable() = 0;

    // The first facet of the kind in the cell; empty off the board.
    virtual SP<SwappableFacet> GetSwappableAtTileCoordinates(const TileCoordinates& coordinates) = 0;
    virtual SP<SwappableFacet> GetSwappableAtTilePosition(unsigned int column, unsigned int row) = 0;
    virtual SP<PathBlockingFacet> GetPathBlockingFacetAtTileCoordinates(const TileCoordinates& coordinates) = 0;
    virtual SP<PathBlockingFacet> GetPathBlockingFacetAtTilePosition(unsigned int column, unsigned int row) = 0;
    virtual SP<AffectedByBoosterFacet>
    GetAffectedByBoosterFacetAtTileCoordinates(const TileCoordinates& coordinates) = 0;
    virtual SP<AffectedByBoosterFacet> GetAffectedByBoosterFacetAtTilePosition(unsigned int column,
                                                                               unsigned int row) = 0;

    virtual bool IsTilePositionOnBoard(unsigned int column, unsigned int row) const = 0;
    virtual bool AreBoardObjectsAdjacent(const SP<BoardObjectFacet>& first,
                                         const SP<BoardObjectFacet>& second) const = 0;
    // Side by side or one above the other; a cell is not adjacent to itself.
    virtual bool AreTileCoordinatesAdjacent(const TileCoordinates& first, const TileCoordinates& second) const = 0;
    // Above, below, left, right; empty when the object's own cell is off the board.
    virtual CVector<SP<SwappableFacet>> GetAdjacentSwappables(const SP<BoardObjectFacet>& boardObject) = 0;
    // The four sides, then upper left, upper right, lower left, lower right.
    virtual CVector<SP<SwappableFacet>>
    GetAdjacentSwappablesIncludingDiagonals(const SP<BoardObjectFacet>& boardObject) = 0;
    // Tries the exchange and takes it back; nothing is announced.
    virtual bool WouldSwapResultInMatches(const SP<SwappableFacet>& first, const SP<SwappableFacet>& second) = 0;
    // Exchanges the two cells, the tile shares that follow each going along, and announces it.
    virtual void SwapSwappables(const SP<SwappableFacet>& first, const SP<SwappableFacet>& second) = 0;

    // On the board and holding nothing but tile shares.
    virtual bool CanBoardObjectBeAddedToTilePosition(unsigned int column, unsigned int row) = 0;
    // Lets every free falling object fall, straight and diagonally; DROPPED once if any moved.
    virtual void DropFloatingGravitationalObjects() = 0;
    virtual bool IsBoardObjectAtTilePositionLocked(unsigned int column, unsigned int row) = 0;
    virtual bool IsBoardObjectLocked(const SP<BoardObjectFacet>& boardObject) = 0;
    virtual bool CanMatchableAtTilePositionBeRemoved(unsigned int column, unsigned int row) = 0;
    // A matchable with match effects always goes; others as their cell allows.
    virtual bool CanMatchableBeRemoved(const SP<MatchableFacet>& matchable) = 0;

    virtual bool HasMatches() = 0;
    // Removes what the current matches allow and announces the matches and the removal.
    virtual void RemoveMatchedItems() = 0;
    virtual CVector<SP<Match>> GetMatches() = 0;
    virtual bool CanObjectSpawnAtPosition(unsigned int column, unsigned int row) = 0;
    // Spawners, in random order, feed the free cells of their columns.
    virtual void FillEmptyTilesWithRandomItems() = 0;
    // The same, but a new piece that would complete a run is drawn again, a few times at most,
    // so that a refill does not keep a cascade going.
    virtual void FillEmptyTilesAvoidingRuns() = 0;

    virtual bool HasPossibleSwaps() = 0;
    // Every swap that makes a match, in search order; a swap matching on both sides is listed
    // once from each side. The list is the board's own, refilled by the next search; a swap's
    // match is made when first asked for.
    virtual const CVector<SP<PossibleSwap>>& GetPossibleSwaps() = 0;

    virtual SP<const UnmatchableTileSharesLookup> GetUnmatchableLookup() = 0;
    virtual void UpdateBoardSnapshot() = 0;
    virtual void ClearBoardSnapshot() = 0;
    virtual FacetManager& GetFacetManager() = 0;
};
} // namespace GenericSwitcher
