// The board model as the shuffle's judge: arrangements of the moving objects tried on a grid, the board untouched.
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/board/BoardModel.h"
#include "genericswitcher/model/board/UnmatchableTileSharesLookup.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/facet/TileShareFacet.h"
#include "genericswitcher/model/matcher/Match.h"

#include <algorithm>

namespace GenericSwitcher
{
namespace
{
// In the judge's table of index entries: a follower, which moves but is no object of its own.
const int FOLLOWER = -2;
} // namespace

bool BoardModel::StartJudging(const CVector<SP<BoardObjectFacet>>& objects,
                              const CVector<CVector<SP<TileShareFacet>>>& followers)
{
    const BoardCellIndex& index = facetManager->GetCellIndex();
    if (!matcherIsLinear || !index.IsReliable())
        return false;
    entryObjects.Resize(index.GetNumberOfEntries());
    for (int& object : entryObjects)
        object = -1;
    judgedObjectSwappable.Resize(objects.GetSize());
    for (int object = 0; object < objects.GetSize(); ++object)
    {
        const int entry = index.FindEntryOf(objects[object]->GetEntity());
        if (entry < 0)
            return false;
        const SP<TileShareFacet>& tileShare = index.GetEntry(entry).tileShare;
        if (!tileShare.IsNull() && tileShare->PreventsMatchesAtTile())
            return false;
        entryObjects[entry] = object;
        judgedObjectSwappable[object] = index.GetEntry(entry).swappable.IsNull() ? 0 : 1;
    }
    // A follower that can be swapped could stand beside any piece.
    judgedSwappableFollowers = false;
    for (const CVector<SP<TileShareFacet>>& list : followers)
    {
        for (const SP<TileShareFacet>& follower : list)
        {
            if (follower->PreventsMatchesAtTile() || MatchableFacet::EntityConformsToFacet(follower->GetEntity()))
                return false;
            const int entry = index.FindEntryOf(follower->GetEntity());
            if (entry >= 0 && entryObjects[entry] < 0)
                entryObjects[entry] = FOLLOWER;
            judgedSwappableFollowers =
                judgedSwappableFollowers || entry < 0 || !index.GetEntry(entry).swappable.IsNull();
        }
    }
    // The cells the objects that stay lock, and those where they can be swapped.
    const int cells = static_cast<int>(numberOfColumns * numberOfRows);
    judgedLocked.Resize(cells);
    judgedStaySwappable.Resize(cells);
    std::fill(judgedLocked.begin(), judgedLocked.end(), static_cast<unsigned char>(0));
    std::fill(judgedStaySwappable.begin(), judgedStaySwappable.end(), static_cast<unsigned char>(0));
    for (int entry = 0; entry < index.GetNumberOfEntries(); ++entry)
    {
        const BoardCellIndex::SEntry& object = index.GetEntry(entry);
        const TileCoordinates cell = object.cell;
        if (object.entity == nullptr || entryObjects[entry] != -1 ||
            !IsTilePositionOnBoard(cell.GetColumn(), cell.GetRow()))
            continue;
        const int at = static_cast<int>(cell.GetColumn() + cell.GetRow() * numberOfColumns);
        if (!object.tileShare.IsNull() && object.tileShare->DoesLockObjectInTile())
            judgedLocked[at] = 1;
        if (!object.swappable.IsNull())
            judgedStaySwappable[at] = 1;
    }
    // The unmatchable cells stay as they are while the objects move.
    judgedLookup = GetUnmatchableLookup();
    const CVector<SP<MatchableFacet>>& matchables = GetMatchables();
    judgedMovers.Resize(matchables.GetSize());
    judgedHomes.Resize(matchables.GetSize());
    judgedColours.Resize(matchables.GetSize());
    judgedItemSwappable.Resize(matchables.GetSize());
    for (int item = 0; item < matchables.GetSize(); ++item)
    {
        const int entry = index.FindEntryOf(matchables[item]->GetEntity());
        judgedMovers[item] = entry >= 0 ? entryObjects[entry] : -1;
        judgedItemSwappable[item] = entry < 0 || !index.GetEntry(entry).swappable.IsNull() ? 1 : 0;
        judgedHomes[item] = matchables[item]->GetTileCoordinates();
        judgedColours[item] = matchables[item]->GetColor();
    }
    return true;
}

int BoardModel::WouldHaveMatches(const CVector<TileCoordinates>& tiles)
{
    // The set HasMatches asks the matcher about, in the list's order, at the cells it would
    // have; most arrangements of a crowded board show a run after a few pieces.
    if (!judgeGrid.StartPlacing(numberOfColumns, numberOfRows))
        return -1;
    for (int item = 0; item < judgedMovers.GetSize(); ++item)
    {
        const TileCoordinates cell = judgedMovers[item] >= 0 ? tiles[judgedMovers[item]] : judgedHomes[item];
        if (!judgedLookup->IsTileIsUnmatchable(cell) &&
            judgeGrid.Place(judgedColours[item], cell.GetColumn(), cell.GetRow()))
            return 1;
    }
    return judgeGrid.FinishPlacing() ? 1 : 0;
}

bool BoardModel::MightHavePossibleSwap(const CVector<TileCoordinates>& tiles)
{
    // The swap search's grid holds the first piece of each cell, as the judge's does. A swap
    // it finds moves a swappable piece from an unlocked cell to an unlocked one with something
    // swappable, and makes a run there with the first pieces around it; the cell the piece
    // left then shows one of the pieces staying there or coming from the other cell.
    const int cells = judgedLocked.GetSize();
    judgedSwappable.Resize(cells);
    judgedColourSets.Resize(cells);
    judgedPieces.Resize(cells);
    for (int cell = 0; cell < cells; ++cell)
    {
        judgedSwappable[cell] = judgedSwappableFollowers ? 1 : judgedStaySwappable[cell];
        judgedColourSets[cell] = 0;
        judgedPieces[cell] = 0;
    }
    for (int object = 0; object < tiles.GetSize(); ++object)
    {
        const TileCoordinates cell = tiles[object];
        if (judgedObjectSwappable[object] != 0 && IsTilePositionOnBoard(cell.GetColumn(), cell.GetRow()))
            judgedSwappable[static_cast<int>(cell.GetColumn() + cell.GetRow() * numberOfColumns)] = 1;
    }
    judgedMoverCells.Clear();
    judgedMoverColours.Clear();
    for (int item = 0; item < judgedMovers.GetSize(); ++item)
    {
        const TileCoordinates cell = judgedMovers[item] >= 0 ? tiles[judgedMovers[item]] : judgedHomes[item];
        // A piece off the board never moves, and the grid leaves it out.
        if (!IsTilePositionOnBoard(cell.GetColumn(), cell.GetRow()))
            continue;
        if (judgedLookup->IsTileIsUnmatchable(cell))
            continue;
        const int at = static_cast<int>(cell.GetColumn() + cell.GetRow() * numberOfColumns);
        const int colour = judgedColours[item];
        if (colour < 0 || colour >= 64)
            return true;
        judgedColourSets[at] |= 1ull << colour;
        ++judgedPieces[at];
        if (judgedItemSwappable[item] != 0 && judgedLocked[at] == 0)
        {
            judgedMoverCells.PushBack(at);
            judgedMoverColours.PushBack(colour);
        }
    }
    const int columns = static_cast<int>(numberOfColumns);
    for (int mover = 0; mover < judgedMoverCells.GetSize(); ++mover)
    {
        const int from = judgedMoverCells[mover];
        const int colour = judgedMoverColours[mover];
        const unsigned long long bit = 1ull << colour;
        const bool staysAlike = (judgedColourSets[from] & bit) != 0 && judgedPieces[from] > 1;
        const int column = from % columns;
        const int row = from / columns;
        const int sides[4][2] = {{column, row - 1}, {column, row + 1}, {column - 1, row}, {column + 1, row}};
        for (const auto& side : sides)
        {
            if (side[0] < 0 || side[1] < 0 || !IsTilePositionOnBoard(side[0], side[1]))
                continue;
            const int to = side[0] + side[1] * columns;
            if (judgedSwappable[to] == 0 || judgedLocked[to] != 0)
                continue;
            const bool fromAlike = staysAlike || (judgedColourSets[to] & bit) != 0;
            if (judgeGrid.HasRunThrough(colour, static_cast<unsigned int>(side[0]), static_cast<unsigned int>(side[1]),
                                        from, fromAlike))
                return true;
        }
    }
    return false;
}

bool BoardModel::CanAnyArrangementMatch()
{
    // The line matcher's matches take three pieces of one colour.
    if (!matcherIsLinear)
        return true;
    countedColours.Clear();
    for (const SP<MatchableFacet>& matchable : GetMatchables())
        countedColours.PushBack(matchable->GetColor());
    std::sort(countedColours.begin(), countedColours.end());
    for (int item = 2; item < countedColours.GetSize(); ++item)
    {
        if (countedColours[item] == countedColours[item - 2])
            return true;
    }
    return false;
}
} // namespace GenericSwitcher
