/*
 * Keeps a board as a flat grid of indexes into a caller's list of pieces, so that a piece can be
 * tried in a cell without moving it. Fill must succeed first; the other methods read the grid, the
 * dimensions and the list pointer it leaves. One query only tells whether a piece would stand in a
 * run, while GetMatchFor collects the pieces into a Match, emptying cells as it goes and restoring
 * them before it returns.
 */
#include "genericswitcher/model/board/SwapTrialGrid.h"

#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/matcher/Match.h"

namespace GenericSwitcher
{
namespace
{
// A run needs the item and at least two alike neighbours.
const int MIN_NEIGHBOURS_IN_RUN = 2;
// Far beyond any board.
const unsigned long long MAX_CELLS = 1u << 16;
} // namespace

bool SwapTrialGrid::Fill(const CVector<SP<MatchableFacet>>& list, unsigned int numberOfColumns,
                         unsigned int numberOfRows)
{
    // Widened before multiplying, so that huge dimensions cannot wrap round to a small count and
    // pass the limit.
    const unsigned long long count = static_cast<unsigned long long>(numberOfColumns) * numberOfRows;
    if (count > MAX_CELLS)
        return false;
    // Only the address is kept: the list must outlive the queries and keep its order, as the grid
    // holds indexes into it.
    matchables = &list;
    columns = numberOfColumns;
    rows = numberOfRows;
    if (grid.GetSize() != static_cast<int>(count))
        grid.Resize(static_cast<int>(count));
    // An unchanged size keeps the old entries, so every cell is reset; -1 means empty.
    for (int& cell : grid)
        cell = -1;
    for (int index = 0; index < list.GetSize(); ++index)
    {
        const TileCoordinates cell = list[index]->GetTileCoordinates();
        if (cell.GetColumn() >= columns || cell.GetRow() >= rows)
            return false;
        int& entry = grid[CellOf(cell.GetColumn(), cell.GetRow())];
        // One index fits in a cell, so a second piece there fails the fill, as does one outside
        // the board. The grid is then only partly filled.
        if (entry >= 0)
            return false;
        entry = index;
    }
    return true;
}

bool SwapTrialGrid::IsAlikeAt(const MatchableFacet& item, unsigned int column, unsigned int row) const
{
    const int index = grid[CellOf(column, row)];
    return index >= 0 && (*matchables)[index]->CanBeMatchedWith(item);
}

// The cell itself is never read, so the item may be tried where another piece stands. With alike
// pieces at columns 1 and 3, an item tried at column 2 counts two neighbours and has a run.
bool SwapTrialGrid::HasRunThrough(const MatchableFacet& item, unsigned int column, unsigned int row) const
{
    int alike = 0;
    for (unsigned int left = column; left > 0 && IsAlikeAt(item, left - 1, row); --left)
        ++alike;
    for (unsigned int right = column + 1; right < columns && IsAlikeAt(item, right, row); ++right)
        ++alike;
    if (alike >= MIN_NEIGHBOURS_IN_RUN)
        return true;
    // Counted afresh, since one neighbour beside and one above make no run.
    alike = 0;
    for (unsigned int up = row; up > 0 && IsAlikeAt(item, column, up - 1); --up)
        ++alike;
    for (unsigned int down = row + 1; down < rows && IsAlikeAt(item, column, down); ++down)
        ++alike;
    return alike >= MIN_NEIGHBOURS_IN_RUN;
}

void SwapTrialGrid::AppendHorizontalRun(const MatchableFacet& item, unsigned int column, unsigned int row)
{
    const int start = found.GetSize();
    for (unsigned int left = column; left > 0 && IsAlikeAt(item, left - 1, row); --left)
        found.PushBack(CellOf(left - 1, row));
    for (unsigned int right = column + 1; right < columns && IsAlikeAt(item, right, row); ++right)
        found.PushBack(CellOf(right, row));
    // Cuts back only what this call added, so a short vertical run leaves an earlier horizontal
    // one in place.
    if (found.GetSize() - start < MIN_NEIGHBOURS_IN_RUN)
        found.Resize(start);
}

void SwapTrialGrid::AppendVerticalRun(const MatchableFacet& item, unsigned int column, unsigned int row)
{
    const int start = found.GetSize();
    for (unsigned int up = row; up > 0 && IsAlikeAt(item, column, up - 1); --up)
        found.PushBack(CellOf(column, up - 1));
    for (unsigned int down = row + 1; down < rows && IsAlikeAt(item, column, down); ++down)
        found.PushBack(CellOf(column, down));
    if (found.GetSize() - start < MIN_NEIGHBOURS_IN_RUN)
        found.Resize(start);
}

void SwapTrialGrid::Take(unsigned int column, unsigned int row)
{
    const int cell = CellOf(column, row);
    taken.PushBack(cell);
    // The old entry is saved before the cell is emptied; an empty cell ends later walks, so no
    // piece joins twice.
    takenFrom.PushBack(grid[cell]);
    grid[cell] = -1;
}

SP<Match> SwapTrialGrid::GetMatchFor(int item, unsigned int column, unsigned int row)
{
    // The walk of the matcher over a collection that members leave as they join the match:
    // the grid stands for the collection, and the cells taken are given back at the end.
    group.Clear();
    groupColumns.Clear();
    groupRows.Clear();
    taken.Clear();
    takenFrom.Clear();
    Take(column, row);
    group.PushBack((*matchables)[item]);
    groupColumns.PushBack(column);
    groupRows.PushBack(row);
    int runs = 0;
    // The group grows while it is walked; a match holds at most two runs.
    for (int i = 0; i < group.GetSize() && runs <= 1; ++i)
    {
        found.Clear();
        const MatchableFacet& member = *group[i];
        AppendHorizontalRun(member, groupColumns[i], groupRows[i]);
        if (found.GetSize() > 0)
            ++runs;
        if (runs <= 1)
        {
            const int beforeVertical = found.GetSize();
            AppendVerticalRun(member, groupColumns[i], groupRows[i]);
            if (found.GetSize() > beforeVertical)
                ++runs;
        }
        for (int cell : found)
        {
            const unsigned int foundColumn = static_cast<unsigned int>(cell) % columns;
            const unsigned int foundRow = static_cast<unsigned int>(cell) / columns;
            // The index must be read before Take overwrites it with -1.
            group.PushBack((*matchables)[grid[cell]]);
            groupColumns.PushBack(foundColumn);
            groupRows.PushBack(foundRow);
            Take(foundColumn, foundRow);
        }
    }
    for (int i = taken.GetSize() - 1; i >= 0; --i)
        grid[taken[i]] = takenFrom[i];
    // Without a run the result is a null pointer, even though the group holds the item itself.
    const SP<Match> match = runs == 0 ? SP<Match>() : SP<Match>(new Match(group, SP<MatchableFacet>()));
    // The slots keep their pieces otherwise, and a removed piece would live on there.
    for (SP<MatchableFacet>& member : group)
        member = SP<MatchableFacet>();
    group.Clear();
    return match;
}
} // namespace GenericSwitcher
