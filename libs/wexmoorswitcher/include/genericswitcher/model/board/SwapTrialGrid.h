#pragma once
// The matchables that may match laid out on a grid of the board's cells, for the search of
// possible swaps: it is filled once per search, and a trial swap exchanges two grid entries
// instead of moving pieces. It answers by the line matcher's rules (runs of three alike in a
// row or a column), with the matches that matcher would make.

#include "core/base/SP.h"
#include "core/containers/CVector.h"

namespace GenericSwitcher
{
class Match;
class MatchableFacet;

class SwapTrialGrid
{
public:
    // Lays out the matchables; false when one stands off the board or two share a cell, where
    // the grid cannot stand for them.
    bool Fill(const CVector<SP<MatchableFacet>>& matchables, unsigned int numberOfColumns, unsigned int numberOfRows);

    int CellOf(unsigned int column, unsigned int row) const { return static_cast<int>(column + row * columns); }
    // The matchable's place in the list the grid was filled from, or -1 for an empty cell.
    int GetMatchableAt(int cell) const { return grid[cell]; }
    void Exchange(int first, int second)
    {
        const int kept = grid[first];
        grid[first] = grid[second];
        grid[second] = kept;
    }

    // Whether the matchable, standing at the cell, has two alike pieces in a line beside it;
    // the cell itself is not looked at.
    bool HasRunThrough(const MatchableFacet& item, unsigned int column, unsigned int row) const;
    // The match the matchable starts at the cell: the matcher's match for an item taken out of
    // the grid, members in the order it finds them, no trigger. Empty without a run.
    SP<Match> GetMatchFor(int item, unsigned int column, unsigned int row);

private:
    // The alike pieces left of the cell (nearest first), then right of it, when there are at
    // least two; nothing otherwise. The same upwards and downwards.
    void AppendHorizontalRun(const MatchableFacet& item, unsigned int column, unsigned int row);
    void AppendVerticalRun(const MatchableFacet& item, unsigned int column, unsigned int row);
    bool IsAlikeAt(const MatchableFacet& item, unsigned int column, unsigned int row) const;
    void Take(unsigned int column, unsigned int row);

    const CVector<SP<MatchableFacet>>* matchables = nullptr;
    unsigned int columns = 0;
    unsigned int rows = 0;
    CVector<int> grid;

    // Kept between calls, so that a search allocates only for the matches it returns.
    CVector<SP<MatchableFacet>> group;
    CVector<unsigned int> groupColumns;
    CVector<unsigned int> groupRows;
    CVector<int> found;
    CVector<int> taken;
    CVector<int> takenFrom;
};
} // namespace GenericSwitcher
