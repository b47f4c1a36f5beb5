/*
 * Lays a list of pieces out as flat per-cell arrays of list index and colour, so that runs of
 * three or more alike can be found, marked and collected without searching the list. A fill comes
 * first and keeps only a pointer to the list, which must outlive the grid's use of it. The run
 * tests read the arrays, while collecting a match empties its cells and logs them so that they can
 * be given back. Placing pieces one by one is a separate path that also judges shared cells and
 * pieces off the board. Index -1 marks an empty cell, whatever colour is still stored there.
 */
#include "genericswitcher/model/matcher/MatchableGrid.h"

#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/matcher/ITriggerTest.h"
#include "genericswitcher/model/matcher/Match.h"

namespace GenericSwitcher
{
namespace
{
// A run needs the item and at least two alike neighbours.
const int MIN_NEIGHBOURS_IN_RUN = 2;
// Far beyond any board; the grid is kept for boards up to this size.
const unsigned long long MAX_CELLS = 1u << 16;
} // namespace

// Returns false with the former layout untouched when the board has too many cells. Colours are
// not reset, since a fill writes a cell's colour together with its index.
bool MatchableGrid::Empty(const CVector<SP<MatchableFacet>>& list, unsigned int numberOfColumns,
                          unsigned int numberOfRows)
{
    // Widening before the multiplication keeps the product from wrapping: 65536 by 65536 would
    // give 0 in 32 bits and pass the limit.
    const unsigned long long count = static_cast<unsigned long long>(numberOfColumns) * numberOfRows;
    if (count > MAX_CELLS)
        return false;
    matchables = &list;
    columns = numberOfColumns;
    rows = numberOfRows;
    const int size = static_cast<int>(count);
    if (indices.GetSize() != size)
    {
        indices.Resize(size);
        colours.Resize(size);
        triggers.Resize(size);
        // A grid is first filled while the board is set up: what a search for matches keeps
        // is made then, not in the move that first finds one. A match spans a row and a
        // column at most.
        inRun.Resize(size);
        taken.Reserve(size);
        takenIndices.Reserve(size);
        const int span = static_cast<int>(numberOfColumns + numberOfRows);
        group.Reserve(span);
        groupCells.Reserve(span);
        found.Reserve(span);
    }
    for (int& index : indices)
        index = -1;
    return true;
}

// Fails for a board that is too large, for two pieces in one cell and, unless offBoardLeftOut is
// set, for a piece off the board. A failure midway leaves the grid partly filled, so its content
// must not be used then.
bool MatchableGrid::Fill(const CVector<SP<MatchableFacet>>& list, unsigned int numberOfColumns,
                         unsigned int numberOfRows, bool offBoardLeftOut)
{
    if (!Empty(list, numberOfColumns, numberOfRows))
        return false;
    for (int index = 0; index < list.GetSize(); ++index)
    {
        const MatchableFacet& matchable = *list[index];
        const TileCoordinates cell = matchable.GetTileCoordinates();
        if (cell.GetColumn() >= columns || cell.GetRow() >= rows)
        {
            if (offBoardLeftOut)
                continue;
            return false;
        }
        const int at = CellOf(cell.GetColumn(), cell.GetRow());
        if (indices[at] >= 0)
            return false;
        indices[at] = index;
        colours[at] = matchable.GetColor();
    }
    return true;
}

// Unlike Fill, this accepts shared cells: the grid holds the first piece of each cell, and
// nextInCell chains the others in list order. If pieces 0, 3 and 5 stand in cell 7, indices[7] is
// 0, nextInCell[0] is 3, nextInCell[3] is 5 and nextInCell[5] is -1. A piece off the board gets
// cell -1 and no chain.
bool MatchableGrid::FillFirsts(const CVector<SP<MatchableFacet>>& list, unsigned int numberOfColumns,
                               unsigned int numberOfRows, CVector<int>& cells, CVector<int>& nextInCell, bool& shared)
{
    shared = false;
    if (!Empty(list, numberOfColumns, numberOfRows))
        return false;
    if (lastInCell.GetSize() != indices.GetSize())
        lastInCell.Resize(indices.GetSize());
    cells.Resize(list.GetSize());
    nextInCell.Resize(list.GetSize());
    for (int index = 0; index < list.GetSize(); ++index)
    {
        const MatchableFacet& matchable = *list[index];
        const TileCoordinates cell = matchable.GetTileCoordinates();
        nextInCell[index] = -1;
        if (cell.GetColumn() >= columns || cell.GetRow() >= rows)
        {
            cells[index] = -1;
            continue;
        }
        const int at = CellOf(cell.GetColumn(), cell.GetRow());
        cells[index] = at;
        // An index here was set earlier in this same call, so lastInCell holds a fresh value for
        // the cell; entries left from former calls are never read.
        if (indices[at] >= 0)
        {
            shared = true;
            nextInCell[lastInCell[at]] = index;
        }
        else
        {
            indices[at] = index;
            colours[at] = matchable.GetColor();
        }
        lastInCell[at] = index;
    }
    return true;
}

// Index and colour must move together, or a cell would show one piece with another's colour. Run
// and trigger marks stay with their cells. A second call with the same two cells undoes the first.
void MatchableGrid::Exchange(int first, int second)
{
    const int index = indices[first];
    indices[first] = indices[second];
    indices[second] = index;
    const int colour = colours[first];
    colours[first] = colours[second];
    colours[second] = colour;
}

namespace
{
// Alike is the same colour, so three cells in a line stand in a run when each pair of
// neighbours among them is alike. A line's pairs are told without a branch each, as whether
// two colours agree cannot be foreseen.
inline bool AreAlike(const int* index, const int* colour, int cell, int before)
{
    // The single & evaluates all three tests, so both cells must lie on the grid. The index tests
    // are what rule out the old colour of an empty cell.
    return (index[cell] >= 0) & (index[before] >= 0) & (colour[cell] == colour[before]);
}

// Whether the line of count cells from first in steps holds three alike in a row; when
// marking, the three cells of every such window are marked, which marks every cell of a line
// of three or more alike.
template <bool Marking>
inline bool WalkLineRuns(const int* index, const int* colour, bool* marks, int first, int count, int step)
{
    // This also guards the reads below, which need at least two cells in the line.
    if (count <= MIN_NEIGHBOURS_IN_RUN)
        return false;
    // Each step joins the last pair with the new one. For colours 1 1 1 2 the pairs are alike,
    // alike, unlike, so only the window ending at the third cell is a run, and cells 0 to 2 are
    // marked.
    bool previous = AreAlike(index, colour, first + step, first);
    bool any = false;
    for (int at = 2, cell = first + 2 * step; at < count; ++at, cell += step)
    {
        const bool alike = AreAlike(index, colour, cell, cell - step);
        const bool run = previous & alike;
        if constexpr (Marking)
        {
            marks[cell] |= run;
            marks[cell - step] |= run;
            marks[cell - 2 * step] |= run;
        }
        any |= run;
        previous = alike;
    }
    return any;
}

inline bool LineHasRun(const int* index, const int* colour, int first, int count, int step)
{
    return WalkLineRuns<false>(index, colour, nullptr, first, count, step);
}

inline bool MarkLineRuns(const int* index, const int* colour, bool* marks, int first, int count, int step)
{
    return WalkLineRuns<true>(index, colour, marks, first, count, step);
}
} // namespace

// Rows are walked in steps of one cell and columns in steps of a whole row, stopping at the first
// line that holds a run. A board without cells has none.
bool MatchableGrid::HasRun() const
{
    const int* const index = indices.GetData();
    const int* const colour = colours.GetData();
    const int width = static_cast<int>(columns);
    const int size = width * static_cast<int>(rows);
    const int height = static_cast<int>(rows);
    for (int start = 0; start < size; start += width)
    {
        if (LineHasRun(index, colour, start, width, 1))
            return true;
    }
    for (int start = 0; start < width; ++start)
    {
        if (LineHasRun(index, colour, start, height, width))
            return true;
    }
    return false;
}

// Returns -1 when the board is too large to lay out, 1 when there is a run and 0 when there is
// none. It can stop at the first piece that completes a run; only the pieces set aside have to
// wait for the end.
int MatchableGrid::HasRunOfFirsts(const CVector<SP<MatchableFacet>>& list, unsigned int numberOfColumns,
                                  unsigned int numberOfRows)
{
    if (!StartPlacing(numberOfColumns, numberOfRows))
        return -1;
    // This has to follow StartPlacing, which points matchables at an empty list.
    matchables = &list;
    for (const SP<MatchableFacet>& matchable : list)
    {
        const TileCoordinates cell = matchable->GetTileCoordinates();
        if (Place(matchable->GetColor(), cell.GetColumn(), cell.GetRow()))
            return 1;
    }
    return FinishPlacing() ? 1 : 0;
}

// Begins a round of placing: call this, then Place for each piece in list order, then
// FinishPlacing unless Place has already returned true.
bool MatchableGrid::StartPlacing(unsigned int numberOfColumns, unsigned int numberOfRows)
{
    // The grid keeps the list's address, so the empty list is static to remain valid after the
    // return.
    static const CVector<SP<MatchableFacet>> none;
    if (!Empty(none, numberOfColumns, numberOfRows))
        return false;
    placed = 0;
    offBoard.Clear();
    later.Clear();
    return true;
}

// True means a run is certain; false only means that none is known yet, as pieces set aside are
// still to be judged.
bool MatchableGrid::Place(int colour, unsigned int column, unsigned int row)
{
    // Counted for every piece, even one set aside, so that the index stays equal to the piece's
    // position in the order of placing.
    const int index = placed++;
    if (column < columns && row < rows)
    {
        const int cell = CellOf(column, row);
        if (indices[cell] < 0)
        {
            indices[cell] = index;
            colours[cell] = colour;
            // A cell's first never changes, so three alike are certain as soon as the last
            // of them comes.
            return HasRunThrough(colour, column, row);
        }
        // One after the first of its cell is judged once every cell's first is known.
        later.PushBack(SPlaced{column, row, colour});
        return false;
    }
    // A later one in the same cell is never found first.
    bool first = true;
    for (const SPlaced& other : offBoard)
        first = first && (other.column != column || other.row != row);
    // A piece off the board goes into both lists when it is the first at its coordinates: offBoard
    // lets others find it as a neighbour, later has it judged itself.
    if (first)
        offBoard.PushBack(SPlaced{column, row, colour});
    later.PushBack(SPlaced{column, row, colour});
    return false;
}

// Judges each piece set aside against the firsts of the two cells to its left and the two above.
// That fits a walk from the last cell in row order, where the cells to the right and below are
// already emptied. On a board 5 columns wide, a piece at column 5 makes a run with alike firsts in
// columns 4 and 3.
bool MatchableGrid::FinishPlacing() const
{
    for (const SPlaced& piece : later)
    {
        const unsigned int column = piece.column;
        const unsigned int row = piece.row;
        const int colour = piece.colour;
        // Testing for more than 1 first keeps the unsigned column - 2 from wrapping; the row test
        // below does the same.
        if (column > 1 && IsFirstAlikeAt(colour, column - 1, row) && IsFirstAlikeAt(colour, column - 2, row))
            return true;
        if (row > 1 && IsFirstAlikeAt(colour, column, row - 1) && IsFirstAlikeAt(colour, column, row - 2))
            return true;
    }
    return false;
}

bool MatchableGrid::IsFirstAlikeAt(int colour, unsigned int column, unsigned int row) const
{
    if (column < columns && row < rows)
        return IsAlikeAt(colour, column, row);
    // There is at most one entry for each pair of coordinates, so the first hit decides.
    for (const SPlaced& other : offBoard)
    {
        if (other.column == column && other.row == row)
            return other.colour == colour;
    }
    return false;
}

// Walks every line without stopping early, because the marks must be complete. They describe the
// grid as it is now and do not follow later takes or exchanges.
bool MatchableGrid::MarkRuns()
{
    if (inRun.GetSize() != indices.GetSize())
        inRun.Resize(indices.GetSize());
    bool* const marks = inRun.GetData();
    for (int cell = 0; cell < inRun.GetSize(); ++cell)
        marks[cell] = false;
    const int* const index = indices.GetData();
    const int* const colour = colours.GetData();
    const int width = static_cast<int>(columns);
    const int size = width * static_cast<int>(rows);
    bool any = false;
    const int height = static_cast<int>(rows);
    for (int start = 0; start < size; start += width)
        any |= MarkLineRuns(index, colour, marks, start, width, 1);
    for (int start = 0; start < width; ++start)
        any |= MarkLineRuns(index, colour, marks, start, height, width);
    return any;
}

// Tells whether a piece of this colour would stand in a run at the cell, whose own content is
// never read. The cell standIn is answered by standInAlike instead of by the grid, which allows a
// trial without changing it.
bool MatchableGrid::HasRunThrough(int colour, unsigned int column, unsigned int row, int standIn,
                                  bool standInAlike) const
{
    const auto alike = [this, colour, standIn, standInAlike](unsigned int atColumn, unsigned int atRow)
    { return CellOf(atColumn, atRow) == standIn ? standInAlike : IsAlikeAt(colour, atColumn, atRow); };
    int count = 0;
    for (unsigned int left = column; left > 0 && alike(left - 1, row); --left)
        ++count;
    for (unsigned int right = column + 1; right < columns && alike(right, row); ++right)
        ++count;
    if (count >= MIN_NEIGHBOURS_IN_RUN)
        return true;
    // Row and column are counted apart: one alike to the left and one above make no run, while one
    // on each side in the same row do.
    count = 0;
    for (unsigned int up = row; up > 0 && alike(column, up - 1); --up)
        ++count;
    for (unsigned int down = row + 1; down < rows && alike(column, down); ++down)
        ++count;
    return count >= MIN_NEIGHBOURS_IN_RUN;
}

void MatchableGrid::StartTaking()
{
    taken.Clear();
    takenIndices.Clear();
}

// Only the index is cleared. The colour has to stay, since TakeMatchFrom reads it for members
// already taken.
void MatchableGrid::Take(int cell)
{
    taken.PushBack(cell);
    takenIndices.PushBack(indices[cell]);
    indices[cell] = -1;
}

void MatchableGrid::GiveBack()
{
    // Going backwards restores a cell's earliest logged index last, so a cell taken twice would
    // still get its piece back rather than -1.
    for (int i = taken.GetSize() - 1; i >= 0; --i)
        indices[taken[i]] = takenIndices[i];
    StartTaking();
}

void MatchableGrid::TestTriggers(const ITriggerTest* test)
{
    // Marking with an empty list clears old marks, so marks and test do not both choose a trigger.
    // The test is stored afterwards because MarkTriggers resets it.
    if (test != nullptr)
        MarkTriggers(CVector<SP<MatchableFacet>>());
    triggerTest = test;
}

void MatchableGrid::MarkTriggers(const CVector<SP<MatchableFacet>>& candidates)
{
    triggerTest = nullptr;
    // The marks are cleared only if the last call set some, which spares a pass over the board.
    if (anyTrigger)
    {
        for (bool& trigger : triggers)
            trigger = false;
    }
    anyTrigger = false;
    for (const SP<MatchableFacet>& candidate : candidates)
    {
        if (candidate.IsNull())
            continue;
        const TileCoordinates cell = candidate->GetTileCoordinates();
        if (cell.GetColumn() < columns && cell.GetRow() < rows)
        {
            triggers[CellOf(cell.GetColumn(), cell.GetRow())] = true;
            anyTrigger = true;
        }
    }
}

// Appends the alike neighbours on both sides, without the cell itself. With fewer than two, found
// is cut back to its former size, so cells already in it survive.
void MatchableGrid::AppendHorizontalRun(int colour, unsigned int column, unsigned int row)
{
    const int start = found.GetSize();
    for (unsigned int left = column; left > 0 && IsAlikeAt(colour, left - 1, row); --left)
        found.PushBack(CellOf(left - 1, row));
    for (unsigned int right = column + 1; right < columns && IsAlikeAt(colour, right, row); ++right)
        found.PushBack(CellOf(right, row));
    if (found.GetSize() - start < MIN_NEIGHBOURS_IN_RUN)
        found.Resize(start);
}

void MatchableGrid::AppendVerticalRun(int colour, unsigned int column, unsigned int row)
{
    const int start = found.GetSize();
    for (unsigned int up = row; up > 0 && IsAlikeAt(colour, column, up - 1); --up)
        found.PushBack(CellOf(column, up - 1));
    for (unsigned int down = row + 1; down < rows && IsAlikeAt(colour, column, down); ++down)
        found.PushBack(CellOf(column, down));
    if (found.GetSize() - start < MIN_NEIGHBOURS_IN_RUN)
        found.Resize(start);
}

// Gathers a match by walking from the item and then from each member found. The item's own cell
// must be taken beforehand, or a walk from a neighbour would add it again. For an item ending a
// row run of three whose middle piece has two alike above, the row gives the first run, the middle
// piece gives the second, and the match has five members. Without a run the result is null.
SP<Match> MatchableGrid::TakeMatchFrom(const SP<MatchableFacet>& item, unsigned int column, unsigned int row,
                                       const SP<Match>& spare)
{
    // A spare match is filled in place; without one the members gather in the kept list.
    CVector<SP<MatchableFacet>>& members = spare.IsNull() ? group : spare->StartFilling();
    members.Clear();
    groupCells.Clear();
    members.PushBack(item);
    groupCells.PushBack(CellOf(column, row));
    int runs = 0;
    // The group grows while it is walked; a match holds at most two runs.
    for (int i = 0; i < members.GetSize() && runs <= 1; ++i)
    {
        found.Clear();
        // A member's colour is its cell's, which stays when the cell is taken; the item may
        // stand elsewhere.
        const int colour = i == 0 ? members[0]->GetColor() : colours[groupCells[i]];
        // Undoes the row by row numbering: with 8 columns, cell 19 is column 3 of row 2.
        const unsigned int memberColumn = static_cast<unsigned int>(groupCells[i]) % columns;
        const unsigned int memberRow = static_cast<unsigned int>(groupCells[i]) / columns;
        AppendHorizontalRun(colour, memberColumn, memberRow);
        if (found.GetSize() > 0)
            ++runs;
        // When the row brings the second run, the column is not looked at, which keeps the match
        // to two runs.
        if (runs <= 1)
        {
            const int beforeVertical = found.GetSize();
            AppendVerticalRun(colour, memberColumn, memberRow);
            if (found.GetSize() > beforeVertical)
                ++runs;
        }
        for (int cell : found)
        {
            // The piece must be looked up before Take sets the cell's index to -1. Taking it also
            // keeps later walks from finding it again.
            members.PushBack((*matchables)[indices[cell]]);
            groupCells.PushBack(cell);
            Take(cell);
        }
    }
    SP<Match> match;
    if (runs > 0)
    {
        SP<MatchableFacet> trigger;
        // The first member on a marked cell becomes the trigger, so the item itself comes before
        // those found from it.
        for (int i = 0; anyTrigger && i < members.GetSize(); ++i)
        {
            if (triggers[groupCells[i]])
            {
                trigger = members[i];
                break;
            }
        }
        // Every member stands alone in its cell on the board.
        for (int i = 0; triggerTest != nullptr && i < members.GetSize(); ++i)
        {
            if (triggerTest->IsAtCandidate(*members[i]))
            {
                trigger = members[i];
                break;
            }
        }
        if (spare.IsNull())
            match = MakeSP<Match>(group, trigger);
        else
        {
            spare->SetTrigger(trigger);
            match = spare;
        }
    }
    if (!spare.IsNull() && runs == 0)
        spare->StartFilling();
    // The slots keep their pieces otherwise, and a removed piece would live on there.
    for (SP<MatchableFacet>& member : group)
        member = SP<MatchableFacet>();
    group.Clear();
    return match;
}
} // namespace GenericSwitcher
