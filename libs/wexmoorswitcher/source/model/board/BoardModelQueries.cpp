// The board model's questions about cells, neighbours and tile shares; they change nothing.
#include "genericswitcher/model/board/BoardModel.h"
#include "genericswitcher/model/board/UnmatchableTileSharesLookup.h"
#include "genericswitcher/model/facet/AffectedByBoosterFacet.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/facet/PathBlockingFacet.h"
#include "genericswitcher/model/facet/SpawnerFacet.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "genericswitcher/model/facet/TileShareFacet.h"
#include "genericswitcher/model/matcher/Match.h"

namespace GenericSwitcher
{
// Answers which facets stand in a cell, which swappables lie around it and what the tile shares
// there permit. Cell questions take one of two routes: while the cell index is reliable they ask
// it for the cell, otherwise they scan the facet list of the kind in question. Lookups of one
// facet meet in GetFirstFacetAt, and the lock and removal tests in AnyTileShareAt, so both routes
// are chosen there once. The functions at the end turn the index's change count into a measure of
// whether earlier results still hold, and GetUnmatchableLookup keeps its last lookup on that
// basis.
CVector<SP<TileShareFacet>> BoardModel::GetTileShareFacetsFollowingSwappable(const SP<BoardObjectFacet>& boardObject)
{
    CVector<SP<TileShareFacet>> result;
    if (boardObject.IsNull())
        return result;
    const TileCoordinates cell = boardObject->GetTileCoordinates();
    const BoardCellIndex& index = facetManager->GetCellIndex();
    if (index.IsReliable())
    {
        for (int entry = index.GetFirstAt(cell.GetColumn(), cell.GetRow()); entry >= 0; entry = index.GetNextAt(entry))
        {
            const SP<TileShareFacet>& tileShare = index.GetEntry(entry).tileShare;
            // An entry's tileShare is null where the object is not a tile share, so the null test
            // comes before the question.
            if (!tileShare.IsNull() && tileShare->DoesFollowObjectFromTile())
                result.PushBack(tileShare);
        }
        return result;
    }
    for (const SP<TileShareFacet>& tileShare : GetTileShares())
    {
        if (tileShare->GetTileCoordinates() == cell && tileShare->DoesFollowObjectFromTile())
            result.PushBack(tileShare);
    }
    return result;
}

// The list is built anew for the caller, in the index's chain order or, without a reliable index,
// in the order of the board object list. An empty cell gives an empty list.
CVector<SP<BoardObjectFacet>> BoardModel::GetBoardObjectsAtTilePosition(unsigned int column, unsigned int row)
{
    CVector<SP<BoardObjectFacet>> result;
    const BoardCellIndex& index = facetManager->GetCellIndex();
    if (index.IsReliable())
    {
        for (int entry = index.GetFirstAt(column, row); entry >= 0; entry = index.GetNextAt(entry))
            result.PushBack(index.GetEntry(entry).boardObject);
        return result;
    }
    for (const SP<BoardObjectFacet>& boardObject : GetBoardObjects())
    {
        if (boardObject->HasTileCoordinatesColumnAndRow(column, row))
            result.PushBack(boardObject);
    }
    return result;
}

// Instance ids are not looked up in the cell index, so this walks the board objects until one
// fits. An unknown id gives a null pointer.
SP<BoardObjectFacet> BoardModel::GetBoardObjectByInstanceId(unsigned int instanceId)
{
    for (const SP<BoardObjectFacet>& boardObject : GetBoardObjects())
    {
        if (boardObject->GetInstanceId() == instanceId)
            return boardObject;
    }
    return SP<BoardObjectFacet>();
}

// The field is a pointer to the member of an index entry that holds this kind of facet, and facets
// is the list of the same kind, scanned only when the index is not reliable. The shared type T
// keeps the two in step. A position off the board gives null before either is asked, which lets
// callers pass wrapped neighbour positions unchecked.
template <typename T>
SP<T> BoardModel::GetFirstFacetAt(const CVector<SP<T>>& facets, SP<T> BoardCellIndex::SEntry::*field,
                                  unsigned int column, unsigned int row) const
{
    if (!IsTilePositionOnBoard(column, row))
        return SP<T>();
    const BoardCellIndex& index = facetManager->GetCellIndex();
    if (index.IsReliable())
        return index.GetFirstFacetAt(field, column, row);
    for (const SP<T>& facet : facets)
    {
        if (facet->HasTileCoordinatesColumnAndRow(column, row))
            return facet;
    }
    return SP<T>();
}

SP<SwappableFacet> BoardModel::GetSwappableAtTileCoordinates(const TileCoordinates& coordinates)
{
    return GetSwappableAtTilePosition(coordinates.GetColumn(), coordinates.GetRow());
}

SP<SwappableFacet> BoardModel::GetSwappableAtTilePosition(unsigned int column, unsigned int row)
{
    return GetFirstFacetAt(GetSwappables(), &BoardCellIndex::SEntry::swappable, column, row);
}

SP<PathBlockingFacet> BoardModel::GetPathBlockingFacetAtTileCoordinates(const TileCoordinates& coordinates)
{
    return GetPathBlockingFacetAtTilePosition(coordinates.GetColumn(), coordinates.GetRow());
}

SP<PathBlockingFacet> BoardModel::GetPathBlockingFacetAtTilePosition(unsigned int column, unsigned int row)
{
    return GetFirstFacetAt(GetPathBlockers(), &BoardCellIndex::SEntry::pathBlocker, column, row);
}

SP<AffectedByBoosterFacet> BoardModel::GetAffectedByBoosterFacetAtTileCoordinates(const TileCoordinates& coordinates)
{
    return GetAffectedByBoosterFacetAtTilePosition(coordinates.GetColumn(), coordinates.GetRow());
}

SP<AffectedByBoosterFacet> BoardModel::GetAffectedByBoosterFacetAtTilePosition(unsigned int column, unsigned int row)
{
    return GetFirstFacetAt(GetAffectedByBoosterObjects(), &BoardCellIndex::SEntry::affectedByBooster, column, row);
}

bool BoardModel::IsTilePositionOnBoard(unsigned int column, unsigned int row) const
{
    // A neighbour left of column 0 or above row 0 wraps to a huge value and fails here.
    return column < numberOfColumns && row < numberOfRows;
}

bool BoardModel::AreBoardObjectsAdjacent(const SP<BoardObjectFacet>& first, const SP<BoardObjectFacet>& second) const
{
    if (first.IsNull() || second.IsNull())
        return false;
    return AreTileCoordinatesAdjacent(first->GetTileCoordinates(), second->GetTileCoordinates());
}

bool BoardModel::AreTileCoordinatesAdjacent(const TileCoordinates& first, const TileCoordinates& second) const
{
    // The coordinates are unsigned, so the smaller is taken from the larger: columns 2 and 3 give
    // 1, where 2 - 3 would wrap to a huge value.
    const unsigned int columnDistance = first.GetColumn() > second.GetColumn() ? first.GetColumn() - second.GetColumn()
                                                                               : second.GetColumn() - first.GetColumn();
    const unsigned int rowDistance =
        first.GetRow() > second.GetRow() ? first.GetRow() - second.GetRow() : second.GetRow() - first.GetRow();
    // Exactly one step along one axis counts. The same cell (0, 0) and a diagonal neighbour (1, 1)
    // both fail.
    return (columnDistance == 1 && rowDistance == 0) || (columnDistance == 0 && rowDistance == 1);
}

// Each step is a column offset followed by a row offset. Finds are appended in the order of the
// steps and out is not cleared, so that one list can be filled by several calls.
void BoardModel::AppendSwappablesAround(const SP<BoardObjectFacet>& boardObject, const int (*steps)[2], int count,
                                        CVector<SP<SwappableFacet>>& out)
{
    if (boardObject.IsNull())
        return;
    const TileCoordinates cell = boardObject->GetTileCoordinates();
    const unsigned int column = cell.GetColumn();
    const unsigned int row = cell.GetRow();
    // The object's own cell must be on the board too; otherwise a step from just outside it could
    // land on an edge cell and report a neighbour.
    if (!IsTilePositionOnBoard(column, row))
        return;
    // A step left of column 0 or above row 0 wraps to a cell off the board.
    for (int step = 0; step < count; ++step)
    {
        // The conversion of a negative step relies on unsigned wraparound: column 3 plus the
        // converted -1 comes out as 2.
        const SP<SwappableFacet> swappable = GetSwappableAtTilePosition(
            column + static_cast<unsigned int>(steps[step][0]), row + static_cast<unsigned int>(steps[step][1]));
        if (!swappable.IsNull())
            out.PushBack(swappable);
    }
}

CVector<SP<SwappableFacet>> BoardModel::GetAdjacentSwappables(const SP<BoardObjectFacet>& boardObject)
{
    // Above, below, left, right: the order the swap searches follow.
    static const int sides[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    CVector<SP<SwappableFacet>> result;
    AppendSwappablesAround(boardObject, sides, 4, result);
    return result;
}

// The four sides come first and the corners after them: above left, above right, below left, below
// right. A corner is listed whether or not the sides next to it hold a swappable.
CVector<SP<SwappableFacet>> BoardModel::GetAdjacentSwappablesIncludingDiagonals(const SP<BoardObjectFacet>& boardObject)
{
    static const int corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    CVector<SP<SwappableFacet>> result = GetAdjacentSwappables(boardObject);
    AppendSwappablesAround(boardObject, corners, 4, result);
    return result;
}

// A cell accepts a new object when it holds nothing but tile shares, so an empty cell on the board
// accepts one and the first object of another kind refuses it.
bool BoardModel::CanBoardObjectBeAddedToTilePosition(unsigned int column, unsigned int row)
{
    if (!IsTilePositionOnBoard(column, row))
        return false;
    const BoardCellIndex& index = facetManager->GetCellIndex();
    if (index.IsReliable())
    {
        for (int entry = index.GetFirstAt(column, row); entry >= 0; entry = index.GetNextAt(entry))
        {
            if (!TileShareFacet::EntityConformsToFacet(index.GetEntry(entry).boardObject->GetEntity()))
                return false;
        }
        return true;
    }
    const CVector<SP<BoardObjectFacet>> objects = GetBoardObjectsAtTilePosition(column, row);
    for (const SP<BoardObjectFacet>& object : objects)
    {
        if (!TileShareFacet::EntityConformsToFacet(object->GetEntity()))
            return false;
    }
    return true;
}

// The test is a member function of TileShareFacet, called on the tile shares of the cell until one
// answers true. A cell without tile shares gives false, which makes it neither locked nor barred
// from removal.
bool BoardModel::AnyTileShareAt(unsigned int column, unsigned int row, bool (TileShareFacet::*test)() const)
{
    const BoardCellIndex& index = facetManager->GetCellIndex();
    if (index.IsReliable())
    {
        for (int entry = index.GetFirstAt(column, row); entry >= 0; entry = index.GetNextAt(entry))
        {
            const SP<TileShareFacet>& tileShare = index.GetEntry(entry).tileShare;
            if (!tileShare.IsNull() && ((*tileShare).*test)())
                return true;
        }
        return false;
    }
    for (const SP<TileShareFacet>& tileShare : GetTileShares())
    {
        if (tileShare->HasTileCoordinatesColumnAndRow(column, row) && ((*tileShare).*test)())
            return true;
    }
    return false;
}

bool BoardModel::IsBoardObjectAtTilePositionLocked(unsigned int column, unsigned int row)
{
    return AnyTileShareAt(column, row, &TileShareFacet::DoesLockObjectInTile);
}

// The lock belongs to the cell, not to the object: one locking tile share there locks whatever
// shares the cell. A null object counts as not locked.
bool BoardModel::IsBoardObjectLocked(const SP<BoardObjectFacet>& boardObject)
{
    if (boardObject.IsNull())
        return false;
    const TileCoordinates cell = boardObject->GetTileCoordinates();
    return IsBoardObjectAtTilePositionLocked(cell.GetColumn(), cell.GetRow());
}

// A single tile share that prevents removal is enough to refuse. The cell is not checked for a
// matchable, so a cell without tile shares answers true.
bool BoardModel::CanMatchableAtTilePositionBeRemoved(unsigned int column, unsigned int row)
{
    return !AnyTileShareAt(column, row, &TileShareFacet::PreventsObjectRemoval);
}

bool BoardModel::CanMatchableBeRemoved(const SP<MatchableFacet>& matchable)
{
    if (matchable.IsNull())
        return false;
    // A piece with match effect classes may go whatever its tile shares say, so this must come
    // before the question about the cell. RemoveMatchedItems leaves a piece on the board when the
    // answer here is false.
    if (matchable->GetMatchEffectClasses().GetSize() > 0)
        return true;
    const TileCoordinates cell = matchable->GetTileCoordinates();
    return CanMatchableAtTilePositionBeRemoved(cell.GetColumn(), cell.GetRow());
}

bool BoardModel::CanObjectSpawnAtPosition(unsigned int column, unsigned int row)
{
    const BoardCellIndex& index = facetManager->GetCellIndex();
    if (index.IsReliable())
        return !index.GetFirstFacetAt(&BoardCellIndex::SEntry::spawner, column, row).IsNull();
    for (const SP<SpawnerFacet>& spawner : GetSpawners())
    {
        if (spawner->HasTileCoordinatesColumnAndRow(column, row))
            return true;
    }
    return false;
}

// Trial exchanges put the pieces back, and undoneChanges holds what they added to the index's
// count. If a trial takes that count from 40 to 44, undoneChanges grows by 4 and the answer is 40
// again, so swaps found before the trial still pass the comparison in BuildMatch.
unsigned long long BoardModel::GetNumberOfBoardChanges() const
{
    return facetManager->GetCellIndex().GetNumberOfChanges() - undoneChanges;
}

// The raw count is used here, without taking off undoneChanges, because HasMatches can run in the
// middle of a trial exchange. Were undone changes taken off, two different trials begun at 40
// could both show 42 midway, and different boards would share one state.
SBoardState BoardModel::GetBoardState() const
{
    // While the index files every piece it counts each arrival, departure and change of cell,
    // trial exchanges too; that count never repeats.
    SBoardState state;
    const BoardCellIndex& index = facetManager->GetCellIndex();
    if (index.IsReliable())
    {
        state.board = boardNumber;
        state.changes = index.GetNumberOfChanges();
    }
    return state;
}

SP<const UnmatchableTileSharesLookup> BoardModel::GetUnmatchableLookup()
{
    // A lookup never changes once made, so the last one serves while it marks the same cells.
    // While the index files every tile share, a tile share can come, go or move only as a
    // change of the index.
    const BoardCellIndex& index = facetManager->GetCellIndex();
    const bool reliable = index.IsReliable();
    // The index pointer is set only once a lookup exists, so testing it first also keeps
    // lastUnmatchableLookup from being read while null. The size is compared separately because
    // the change count speaks for the index, not for the board's dimensions.
    if (reliable && unmatchableLookupIndex == &index && index.GetNumberOfChanges() == unmatchableLookupChanges &&
        lastUnmatchableLookup->GetNumberOfColumns() == numberOfColumns &&
        lastUnmatchableLookup->GetNumberOfRows() == numberOfRows)
        return lastUnmatchableLookup;
    const CVector<SP<TileShareFacet>>& tileShares = GetTileShares();
    // Moving an ordinary piece raises the change count without altering the marked cells.
    // Comparing the marks first keeps the same lookup object in that case, and a new one is made
    // only when the marks differ or none exists yet.
    if (lastUnmatchableLookup.IsNull() ||
        !lastUnmatchableLookup->MarksSameCellsAs(tileShares, numberOfColumns, numberOfRows))
        lastUnmatchableLookup = SP<const UnmatchableTileSharesLookup>(
            MakeSP<UnmatchableTileSharesLookup>(tileShares, numberOfColumns, numberOfRows));
    // A null index makes the next call compare the tile shares again, since without a reliable
    // index an unchanged count proves nothing about them.
    unmatchableLookupIndex = reliable ? &index : nullptr;
    unmatchableLookupChanges = index.GetNumberOfChanges();
    return lastUnmatchableLookup;
}
} // namespace GenericSwitcher
