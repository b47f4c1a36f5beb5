#pragma once
// A list of matchables laid out on the board's cells with their colours, for the line
// matcher's rules (runs of three alike in a row or a column) without walking the list: the
// matcher answers from it, and the possible-swap search tries a swap by exchanging two cells.
// It stands for the list only when no two matchables share a cell and every one is on the
// board, or when those off it are left out for questions that look at the board's cells alone.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/entity/TileCoordinates.h"

namespace GenericSwitcher
{
class ITriggerTest;
class Match;
class MatchableFacet;

class MatchableGrid
{
public:
    // Lays out the matchables; false when two share a cell, or when one stands off the board
    // and offBoardLeftOut is false. A run grown from a cell on the board walks only cells on
    // it, so those off it do not change its answers.
    bool Fill(const CVector<SP<MatchableFacet>>& matchables, unsigned int numberOfColumns, unsigned int numberOfRows,
              bool offBoardLeftOut = false);
    // Lays out the first matchable of each cell on the board, in the list's order, leaving out
    // those off it: cells gets each one's cell (-1 off the board) and nextInCell the next one
    // in the same cell (-1 after the last); shared tells whether any two share a cell. False
    // only for a board too large for the grid.
    bool FillFirsts(const CVector<SP<MatchableFacet>>& matchables, unsigned int numberOfColumns,
                    unsigned int numberOfRows, CVector<int>& cells, CVector<int>& nextInCell, bool& shared);

    int CellOf(unsigned int column, unsigned int row) const { return static_cast<int>(column + row * columns); }
    int GetNumberOfCells() const { return indices.GetSize(); }
    // The matchable's place in the filled list, or -1 for an empty cell.
    int GetMatchableAt(int cell) const { return indices[cell]; }
    // The colour of the matchable laid out at the cell; it stays there when the cell is taken.
    int GetColourAt(int cell) const { return colours[cell]; }
    void Exchange(int first, int second);

    // Whether three alike stand in a line anywhere.
    bool HasRun() const;
    // Marks every cell that stands in a line of three or more alike, for IsInRun; whether any
    // does. Taking cells later does not change the marks.
    bool MarkRuns();
    bool IsInRun(int cell) const { return inRun[cell]; }
    // The full search's answer for any list, pieces off the board or sharing a cell included:
    // it takes the matchables from the last cell in row order, so the cells after one are
    // empty when it is looked at, and a walk stops at the first matchable of a cell. So: whether
    // any matchable has two alike before it in its row or column, counting each cell's first.
    // 1 or 0; -1 for a board too large for the grid. It stops at the first run it is sure of,
    // so the grid holds the firsts placed until then.
    int HasRunOfFirsts(const CVector<SP<MatchableFacet>>& list, unsigned int numberOfColumns,
                       unsigned int numberOfRows);
    // The same question asked as the pieces come, in the list's order: StartPlacing empties the
    // grid (false for a board too large for it); Place tells whether the answer is already
    // yes; FinishPlacing, after the last piece, gives it.
    bool StartPlacing(unsigned int numberOfColumns, unsigned int numberOfRows);
    bool Place(int colour, unsigned int column, unsigned int row);
    bool FinishPlacing() const;
    // Whether a piece of the colour standing at the cell has two alike in a line beside it;
    // the cell itself is not looked at. The cell standIn, when given, counts as alike or not as
    // standInAlike says, whatever it holds.
    bool HasRunThrough(int colour, unsigned int column, unsigned int row, int standIn = -1,
                       bool standInAlike = false) const;

    // Empties cells from now on, remembering what they held for GiveBack.
    void StartTaking();
    void Take(int cell);
    void GiveBack();
    // Marks the cells of the candidates for TakeMatchFrom; off the board they mark nothing.
    void MarkTriggers(const CVector<SP<MatchableFacet>>& candidates);
    // Asks the test about a match's members instead, until MarkTriggers or a null test.
    void TestTriggers(const ITriggerTest* test);
    // The line matcher's match grown from an item standing at the cell, which is not on the
    // grid: the alike runs of the item and then of each member, the members taken off the grid
    // as they join, at most two runs. The trigger is the first member on a marked cell. Empty
    // without a run. A spare match held by nobody else is filled instead of a new one.
    SP<Match> TakeMatchFrom(const SP<MatchableFacet>& item, unsigned int column, unsigned int row,
                            const SP<Match>& spare = SP<Match>());

private:
    // Sizes the grid for the list and the board and empties every cell; false when too large.
    bool Empty(const CVector<SP<MatchableFacet>>& list, unsigned int numberOfColumns, unsigned int numberOfRows);
    bool IsAlikeAt(int colour, unsigned int column, unsigned int row) const
    {
        const int cell = CellOf(column, row);
        return indices[cell] >= 0 && colours[cell] == colour;
    }
    // The alike cells left of the cell (nearest first), then right of it, when there are at
    // least two; nothing otherwise. The same upwards and downwards.
    void AppendHorizontalRun(int colour, unsigned int column, unsigned int row);
    void AppendVerticalRun(int colour, unsigned int column, unsigned int row);

    const CVector<SP<MatchableFacet>>* matchables = nullptr;
    unsigned int columns = 0;
    unsigned int rows = 0;
    CVector<int> indices;
    CVector<int> colours;
    CVector<bool> triggers;
    CVector<bool> inRun;
    CVector<int> lastInCell;
    // While placing: the pieces placed, the first of each cell off the board, and the pieces
    // judged at the end (those after the first of their cell, and those off the board).
    struct SPlaced
    {
        unsigned int column;
        unsigned int row;
        int colour;
    };
    bool IsFirstAlikeAt(int colour, unsigned int column, unsigned int row) const;
    int placed = 0;
    CVector<SPlaced> offBoard;
    CVector<SPlaced> later;
    bool anyTrigger = false;
    const ITriggerTest* triggerTest = nullptr;

    // Kept between calls, so that a question allocates only for the match it returns.
    CVector<SP<MatchableFacet>> group;
    CVector<int> groupCells;
    CVector<int> found;
    CVector<int> taken;
    CVector<int> takenIndices;
};
} // namespace GenericSwitcher
