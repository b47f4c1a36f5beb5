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

bool IsMarked(const SP<const UnmatchableTileSharesLookup>& lookup, unsigned int column, unsigned int row)
{
    return !lookup.IsNull() && lookup->IsPositionIsUnmatchable(column, row);
}

// Empties the slot, counting only the piece it held: assigning a null would count the null too.
void LetGo(SP<const MatchableFacet>& slot)
{
    SP<const MatchableFacet> gone;
    gone.Swap(slot);
}

bool MarksAnyCell(const SP<const UnmatchableTileSharesLookup>& lookup)
{
    return !lookup.IsNull() && lookup->MarksAnyCell();
}
} // namespace

BoardSnapshot::BoardSnapshot() : entitiesByCell(HashCellKey, 20, true), storedByKey(false)
{
    // Made with the board, before play: the first store of a level takes no storage of its own.
    // The lists have room for the pieces of the boards the game ships; a larger one grows them.
    entitiesInGrid.Resize(static_cast<int>(KEPT_CELLS * KEPT_CELLS));
    gridMarks.Resize(static_cast<int>(KEPT_CELLS * KEPT_CELLS));
    stored.Reserve(static_cast<int>(KEPT_CELLS * 4));
    storedCells.Reserve(static_cast<int>(KEPT_CELLS * 4));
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
    // The grid's entries of earlier snapshots stay; their marks tell them apart.
    if (++gridMark == 0)
    {
        for (unsigned int& mark : gridMarks)
            mark = 0;
        gridMark = 1;
    }
    if (storedByKey)
        entitiesByCell.Clear();
    storedByKey = false;
}

void BoardSnapshot::UpdateMatchables(const CVector<SP<MatchableFacet>>& matchables,
                                     const SP<const UnmatchableTileSharesLookup>& lookup)
{
    ReleaseStored();
    // Most pieces are those stored last time, in the same slot: they are not let go and taken
    // again. The slots past the new end let go of theirs.
    const int count = matchables.GetSize();
    for (int i = count; i < stored.GetSize(); ++i)
        LetGo(stored[i]);
    // Room to spare, as a board's count of pieces goes up and down a little.
    if (count > stored.GetCapacity())
    {
        stored.Reserve(count + count / 2);
        storedCells.Reserve(count + count / 2);
    }
    // The slots past the end are null and the cells are all written below: growing takes
    // them as they stand.
    if (count < stored.GetSize())
        stored.Resize(count);
    while (stored.GetSize() < count)
        stored.PushBackKept();
    storedCells.Resize(count);
    // Letting go of a piece may run destructors the compiler cannot see through: the walk
    // works from locals so that nothing is read again after each assignment.
    const SP<MatchableFacet>* const from = matchables.GetData();
    SP<const MatchableFacet>* const slots = stored.GetData();
    SStoredCell* const cells = storedCells.GetData();
    const Entity** const grid = entitiesInGrid.GetData();
    unsigned int* const marks = gridMarks.GetData();
    const unsigned int mark = gridMark;
    bool far = false;
    for (int i = 0; i < count; ++i)
    {
        const MatchableFacet* const matchable = from[i].Get();
        if (slots[i].Get() != matchable)
            slots[i] = from[i];
        const TileCoordinates cell = matchable->GetTileCoordinates();
        const unsigned int column = cell.GetColumn();
        const unsigned int row = cell.GetRow();
        cells[i].column = column;
        cells[i].row = row;
        if (column >= KEPT_CELLS || row >= KEPT_CELLS)
        {
            far = true;
            continue;
        }
        const unsigned int at = column + row * KEPT_CELLS;
        marks[at] = mark;
        grid[at] = matchable->GetOwnEntity();
    }
    storedByKey = far;
    if (storedByKey)
    {
        for (int i = 0; i < count; ++i)
            entitiesByCell.Set(GetKeyForCell(storedCells[i].column, storedCells[i].row), stored[i]->GetOwnEntity());
    }
    unmatchableLookup = lookup;
}

void BoardSnapshot::ClearMatchables()
{
    ReleaseStored();
    for (SP<const MatchableFacet>& matchable : stored)
        LetGo(matchable);
    stored.Clear();
    storedCells.Clear();
    unmatchableLookup = SP<const UnmatchableTileSharesLookup>();
}

const Entity* BoardSnapshot::FindStored(unsigned int column, unsigned int row) const
{
    if (storedByKey)
    {
        const Entity* const* entity = entitiesByCell.Get(GetKeyForCell(column, row));
        return entity == nullptr ? nullptr : *entity;
    }
    if (column < KEPT_CELLS && row < KEPT_CELLS)
    {
        const int at = static_cast<int>(column + row * KEPT_CELLS);
        return gridMarks[at] == gridMark ? entitiesInGrid[at] : nullptr;
    }
    // A far cell's key may be a near cell's: the first stored cell with that key answers, with
    // what was stored last in it. Every stored cell is near here.
    const unsigned int key = GetKeyForCell(column, row);
    for (const SStoredCell& cell : storedCells)
    {
        if (GetKeyForCell(cell.column, cell.row) == key)
            return entitiesInGrid[static_cast<int>(cell.column + cell.row * KEPT_CELLS)];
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
    if (stored.GetSize() > 0)
    {
        // Appending may run code the compiler cannot see through: the walk reads the grid
        // through locals.
        const Entity* const* const grid = entitiesInGrid.GetData();
        const unsigned int* const marks = gridMarks.GetData();
        const unsigned int mark = gridMark;
        const bool byKey = storedByKey;
        for (const SP<MatchableFacet>& matchable : matchables)
        {
            const TileCoordinates cell = matchable->GetTileCoordinates();
            const unsigned int column = cell.GetColumn();
            const unsigned int row = cell.GetRow();
            const Entity* entity;
            if (!byKey && column < KEPT_CELLS && row < KEPT_CELLS)
            {
                // FindStored's answer for a near cell, without the call for every piece.
                const unsigned int at = column + row * KEPT_CELLS;
                entity = marks[at] == mark ? grid[at] : nullptr;
            }
            else
                entity = FindStored(column, row);
            if (entity != nullptr && entity == matchable->GetOwnEntity())
                continue;
            found = true;
            if (out == nullptr)
                return true;
            out->PushBack(matchable);
        }
    }
    if (!MayMarkOtherCells(lookup))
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

bool BoardSnapshot::MayMarkOtherCells(const SP<const UnmatchableTileSharesLookup>& lookup) const
{
    // A lookup never changes once made, and one that marks nothing agrees with every other
    // that marks nothing: the cells need not be walked then.
    return !unmatchableLookup.IsNull() && lookup.Get() != unmatchableLookup.Get() &&
           (MarksAnyCell(lookup) || unmatchableLookup->MarksAnyCell());
}

bool BoardSnapshot::IsDifferent(const MatchableFacet& matchable,
                                const SP<const UnmatchableTileSharesLookup>& lookup) const
{
    const TileCoordinates cell = matchable.GetTileCoordinates();
    const unsigned int column = cell.GetColumn();
    const unsigned int row = cell.GetRow();
    if (stored.GetSize() > 0)
    {
        const Entity* const entity = FindStored(column, row);
        if (entity == nullptr || entity != matchable.GetOwnEntity())
            return true;
    }
    // Alone in its cell, the piece is the first matchable there.
    return MayMarkOtherCells(lookup) && row < unmatchableLookup->GetNumberOfRows() &&
           column < unmatchableLookup->GetNumberOfColumns() &&
           IsMarked(lookup, column, row) != unmatchableLookup->IsPositionIsUnmatchable(column, row);
}

bool BoardSnapshot::HoldsExactly(const CVector<SP<MatchableFacet>>& matchables,
                                 const SP<const UnmatchableTileSharesLookup>& lookup) const
{
    if (matchables.GetSize() != stored.GetSize())
        return false;
    for (int index = 0; index < matchables.GetSize(); ++index)
    {
        const MatchableFacet& matchable = *matchables[index];
        if ((&matchable != stored[index].Get() && matchable.GetOwnEntity() != stored[index]->GetOwnEntity()) ||
            !matchable.HasTileCoordinatesColumnAndRow(storedCells[index].column, storedCells[index].row))
            return false;
    }
    if (lookup.Get() == unmatchableLookup.Get())
        return true;
    if (lookup.IsNull() || unmatchableLookup.IsNull() ||
        lookup->GetNumberOfColumns() != unmatchableLookup->GetNumberOfColumns() ||
        lookup->GetNumberOfRows() != unmatchableLookup->GetNumberOfRows())
        return false;
    for (unsigned int row = 0; row < lookup->GetNumberOfRows(); ++row)
    {
        for (unsigned int column = 0; column < lookup->GetNumberOfColumns(); ++column)
        {
            if (lookup->IsPositionIsUnmatchable(column, row) != unmatchableLookup->IsPositionIsUnmatchable(column, row))
                return false;
        }
    }
    return true;
}
} // namespace GenericSwitcher
