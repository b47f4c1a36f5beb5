#pragma once
// The cells on which no match may form at one moment, from the tile shares that prevent
// matches there. Built on request, shared, and never changed afterwards.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/entity/TileCoordinates.h"

namespace GenericSwitcher
{
class TileShareFacet;

class UnmatchableTileSharesLookup
{
public:
    // Tile shares standing off the board mark nothing.
    UnmatchableTileSharesLookup(const CVector<SP<TileShareFacet>>& tileShares, unsigned int numberOfColumns,
                                unsigned int numberOfRows);

    // False for cells off the board. Inline: asked for every piece on every search.
    bool IsTileIsUnmatchable(const TileCoordinates& coordinates) const
    {
        return IsPositionIsUnmatchable(coordinates.GetColumn(), coordinates.GetRow());
    }
    bool IsPositionIsUnmatchable(unsigned int column, unsigned int row) const
    {
        if (column >= numberOfColumns || row >= numberOfRows)
            return false;
        return unmatchable[static_cast<int>(column + row * numberOfColumns)] != 0;
    }
    bool MarksAnyCell() const { return markedCells > 0; }
    // Whether a lookup made now from these tile shares would mark exactly the same cells.
    bool MarksSameCellsAs(const CVector<SP<TileShareFacet>>& tileShares, unsigned int numberOfColumns,
                          unsigned int numberOfRows) const;
    unsigned int GetNumberOfColumns() const { return numberOfColumns; }
    unsigned int GetNumberOfRows() const { return numberOfRows; }

private:
    // One entry per cell, index column + row × columns; 1 marks an unmatchable cell.
    CVector<unsigned char> unmatchable;
    unsigned int numberOfColumns;
    unsigned int numberOfRows;
    int markedCells;
};
} // namespace GenericSwitcher
