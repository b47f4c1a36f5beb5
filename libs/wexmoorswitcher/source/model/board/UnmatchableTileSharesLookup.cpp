/*
 * Keeps one entry per board cell, row by row, saying whether a tile share keeps matches from
 * happening there, together with the number of distinct cells marked. The constructor fills the
 * table from a list of tile shares. MarksSameCellsAs later tells whether another list would mark
 * exactly the same cells, without building a second table. Both skip tile shares that do not
 * prevent matches or stand outside the board, so their counts can be compared.
 */
#include "genericswitcher/model/board/UnmatchableTileSharesLookup.h"

#include "core/base/CLog.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "genericswitcher/model/facet/TileShareFacet.h"

namespace GenericSwitcher
{
namespace
{
// Far beyond any board; keeps the table's size within an int.
const unsigned int MAX_CELLS = 1u << 20;
} // namespace

UnmatchableTileSharesLookup::UnmatchableTileSharesLookup(const CVector<SP<TileShareFacet>>& tileShares,
                                                         unsigned int numberOfColumns, unsigned int numberOfRows)
    : numberOfColumns(numberOfColumns), numberOfRows(numberOfRows), markedCells(0)
{
    // Widened before multiplying: in 32 bits, 65536 x 65536 would wrap to 0 and pass the limit.
    const unsigned long long cells = static_cast<unsigned long long>(numberOfColumns) * numberOfRows;
    if (cells > MAX_CELLS)
    {
        CLog::Error("Board of %u x %u cells is too large for the unmatchable lookup", numberOfColumns, numberOfRows);
        // Becomes a 0 x 0 board without a table, so MarksSameCellsAs returns false for the size
        // asked for here.
        this->numberOfColumns = 0;
        this->numberOfRows = 0;
        return;
    }
    unmatchable.Resize(static_cast<int>(cells));
    for (const SP<TileShareFacet>& tileShare : tileShares)
    {
        if (!tileShare->PreventsMatchesAtTile())
            continue;
        const TileCoordinates cell = tileShare->GetTileCoordinates();
        if (cell.GetColumn() >= numberOfColumns || cell.GetRow() >= numberOfRows)
            continue;
        // Row by row: with 9 columns, column 2 of row 3 is entry 2 + 3 * 9 = 29.
        unsigned char& entry = unmatchable[static_cast<int>(cell.GetColumn() + cell.GetRow() * numberOfColumns)];
        // Several tile shares on one cell count once, matching the distinct count in
        // MarksSameCellsAs.
        if (entry == 0)
            ++markedCells;
        entry = 1;
    }
}

bool UnmatchableTileSharesLookup::MarksSameCellsAs(const CVector<SP<TileShareFacet>>& tileShares, unsigned int columns,
                                                   unsigned int rows) const
{
    if (columns != numberOfColumns || rows != numberOfRows)
        return false;
    // Every marking tile share stands on a marked cell, and they cover as many cells as are
    // marked.
    int covered = 0;
    for (int index = 0; index < tileShares.GetSize(); ++index)
    {
        const TileShareFacet& tileShare = *tileShares[index];
        if (!tileShare.PreventsMatchesAtTile())
            continue;
        const TileCoordinates cell = tileShare.GetTileCoordinates();
        if (cell.GetColumn() >= numberOfColumns || cell.GetRow() >= numberOfRows)
            continue;
        if (!IsTileIsUnmatchable(cell))
            return false;
        bool coveredBefore = false;
        // Looks back for the same cell, so the time grows with the square of the list's length.
        for (int earlier = 0; earlier < index && !coveredBefore; ++earlier)
            coveredBefore =
                tileShares[earlier]->PreventsMatchesAtTile() && tileShares[earlier]->GetTileCoordinates() == cell;
        if (!coveredBefore)
            ++covered;
    }
    return covered == markedCells;
}
} // namespace GenericSwitcher
