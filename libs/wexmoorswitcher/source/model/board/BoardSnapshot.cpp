#include "genericswitcher/model/board/BoardSnapshot.h"

#include "core/strings/CStringId.h"
#include "core/strings/qvString.h"
#include "genericswitcher/model/board/UnmatchableTileSharesLookup.h"
#include "genericswitcher/model/facet/MatchableFacet.h"

namespace GenericSwitcher
{
namespace
{
unsigned long HashCellKey(unsigned int key) { return key; }

// The map keeps cleared values in their slots; they are let go here so that removed items
// do not outlive the snapshot's use of them.
void ReleaseAll(CHashMap<unsigned int, SP<const MatchableFacet>>& map)
{
    for (int i = 0; i < map.GetSize(); ++i)
        map.GetEntry(i).value = SP<const MatchableFacet>();
    map.Clear();
}

bool IsMarked(const SP<const UnmatchableTileSharesLookup>& lookup, unsigned int column, unsigned int row)
{
    return !lookup.IsNull() && lookup->IsPositionIsUnmatchable(column, row);
}
} // namespace

BoardSnapshot::BoardSnapshot()
    : gridColumns(0), gridRows(0), matchablesByCell(HashCellKey, 20, true), storedByKey(false)
{
}

unsigned int BoardSnapshot::GetKeyForCell(unsigned int column, unsigned int row)
{
    // Formatting and hashing the text of every piece's cell several times a frame is most of
    // the snapshot's cost; the keys of the cells of any board are worked out once.
    static const unsigned int KEPT = 32;
    static unsigned int keys[KEPT][KEPT] = {};
    static bool made = false;
    if (!made)
    {
        for (unsigned int keptRow = 0; keptRow < KEPT; ++keptRow)
        {
            for (unsigned int keptColumn = 0; keptColumn < KEPT; ++keptColumn)
                keys[keptRow][keptColumn] = CalculateKeyForCell(keptColumn, keptRow);
        }
        made = true;
    }
    if (column < KEPT && row < KEPT)
        return keys[row][column];
    return CalculateKeyForCell(column, row);
}

unsigned int BoardSnapshot::CalculateKeyForCell(unsigned int column, unsigned int row)
{
    char text[32];
    const int written = GetSnprintf()(text, sizeof(text), "%d, %d", static_cast<int>(column), static_cast<int>(row));
    qvNullTerminateSnprintf(written, static_cast<int>(sizeof(text)), text);
    return CStringId::CalculateFNV(text);
}

void BoardSnapshot::ReleaseStored()
{
    for (int cell : usedGridCells)
        matchablesInGrid[cell] = SP<const MatchableFacet>();
    usedGridCells.Clear();
    ReleaseAll(matchablesByCell);
    storedByKey = false;
}

void BoardSnapshot::UpdateMatchables(const CVector<SP<MatchableFacet>>& matchables,
                                     const SP<const UnmatchableTileSharesLookup>& lookup)
{
    ReleaseStored();
    // The grid spans the stored pieces; it is made as they need it, not with every snapshot.
    gridColumns = 0;
    gridRows = 0;
    for (const SP<MatchableFacet>& matchable : matchables)
    {
        const TileCoordinates cell = matchable->GetTileCoordinates();
        storedByKey = storedByKey || cell.GetColumn() >= KEPT_CELLS || cell.GetRow() >= KEPT_CELLS;
        gridColumns = cell.GetColumn() >= gridColumns ? cell.GetColumn() + 1 : gridColumns;
        gridRows = cell.GetRow() >= gridRows ? cell.GetRow() + 1 : gridRows;
    }
    if (!storedByKey && matchablesInGrid.GetSize() < static_cast<int>(gridColumns * gridRows))
        matchablesInGrid.Resize(static_cast<int>(gridColumns * gridRows));
    for (const SP<MatchableFacet>& matchable : matchables)
    {
        const TileCoordinates cell = matchable->GetTileCoordinates();
        if (storedByKey)
        {
            matchablesByCell.Set(GetKeyForCell(cell.GetColumn(), cell.GetRow()), SP<const MatchableFacet>(matchable));
            continue;
        }
        const int at = static_cast<int>(cell.GetColumn() + cell.GetRow() * gridColumns);
        if (matchablesInGrid[at].IsNull())
            usedGridCells.PushBack(at);
        matchablesInGrid[at] = matchable;
    }
    unmatchableLookup = lookup;
}

void BoardSnapshot::ClearMatchables()
{
    ReleaseStored();
    unmatchableLookup = SP<const UnmatchableTileSharesLookup>();
}

const SP<const MatchableFacet>* BoardSnapshot::FindStored(unsigned int column, unsigned int row) const
{
    if (storedByKey)
        return matchablesByCell.Get(GetKeyForCell(column, row));
    if (column < KEPT_CELLS && row < KEPT_CELLS)
    {
        if (column >= gridColumns || row >= gridRows)
            return nullptr;
        const SP<const MatchableFacet>& stored = matchablesInGrid[static_cast<int>(column + row * gridColumns)];
        return stored.IsNull() ? nullptr : &stored;
    }
    // A far cell's key may be a near cell's.
    const unsigned int key = GetKeyForCell(column, row);
    for (int cell : usedGridCells)
    {
        if (GetKeyForCell(static_cast<unsigned int>(cell) % gridColumns,
                          static_cast<unsigned int>(cell) / gridColumns) == key)
            return &matchablesInGrid[cell];
    }
    return nullptr;
}

void BoardSnapshot::GetDifferentMatchables(const CVector<SP<MatchableFacet>>& matchables,
                                           const SP<const UnmatchableTileSharesLookup>& lookup,
                                           CVector<SP<MatchableFacet>>& out) const
{
    FindDifferentMatchables(matchables, lookup, &out);
}

bool BoardSnapshot::HasDifferentMatchables(const CVector<SP<MatchableFacet>>& matchables,
                                           const SP<const UnmatchableTileSharesLookup>& lookup) const
{
    // Asked after every refill: answered without building the list.
    return FindDifferentMatchables(matchables, lookup, nullptr);
}

bool BoardSnapshot::FindDifferentMatchables(const CVector<SP<MatchableFacet>>& matchables,
                                            const SP<const UnmatchableTileSharesLookup>& lookup,
                                            CVector<SP<MatchableFacet>>* out) const
{
    bool found = false;
    if (usedGridCells.GetSize() > 0 || matchablesByCell.GetSize() > 0)
    {
        for (const SP<MatchableFacet>& matchable : matchables)
        {
            const TileCoordinates cell = matchable->GetTileCoordinates();
            const SP<const MatchableFacet>* stored = FindStored(cell.GetColumn(), cell.GetRow());
            if (stored != nullptr && (*stored)->ReferencesSameEntityAs(*matchable))
                continue;
            found = true;
            if (out == nullptr)
                return true;
            out->PushBack(matchable);
        }
    }
    if (unmatchableLookup.IsNull())
        return found;
    for (unsigned int row = 0; row < unmatchableLookup->GetNumberOfRows(); ++row)
    {
        for (unsigned int column = 0; column < unmatchableLookup->GetNumberOfColumns(); ++column)
        {
            if (IsMarked(lookup, column, row) == unmatchableLookup->IsPositionIsUnmatchable(column, row))
                continue;
            for (const SP<MatchableFacet>& matchable : matchables)
            {
                if (matchable->HasTileCoordinatesColumnAndRow(column, row))
                {
                    found = true;
                    if (out == nullptr)
                        return true;
                    out->PushBack(matchable);
                    break;
                }
            }
        }
    }
    return found;
}
} // namespace GenericSwitcher
