#include "genericswitcher/model/matcher/StandardLinear3Matcher.h"

#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/matcher/ITriggerTest.h"
#include "genericswitcher/model/matcher/Match.h"
#include "genericswitcher/model/matcher/SortedMatchableCollection.h"
#include "genericswitcher/model/matcher/UnsortedMatchableCollection.h"

namespace GenericSwitcher
{
namespace
{
// A run needs the item and at least two alike neighbours.
const int MIN_NEIGHBOURS_IN_RUN = 2;

// Appends the run to out when it is long enough; start is out's size before the walk.
void KeepRunIfLongEnough(CVector<SP<MatchableFacet>>& out, int start)
{
    if (out.GetSize() - start < MIN_NEIGHBOURS_IN_RUN)
        out.Resize(start);
}

bool IsAtCellOfAny(const MatchableFacet& item, const CVector<SP<MatchableFacet>>& candidates)
{
    const TileCoordinates cell = item.GetTileCoordinates();
    for (const SP<MatchableFacet>& candidate : candidates)
    {
        if (!candidate.IsNull() && candidate->GetTileCoordinates() == cell)
            return true;
    }
    return false;
}
} // namespace

void StandardLinear3Matcher::GetHorizontalMatchingItems(const MatchableFacet& item, unsigned int numberOfColumns,
                                                        const MatchableCollection& collection,
                                                        CVector<SP<MatchableFacet>>& out)
{
    const TileCoordinates cell = item.GetTileCoordinates();
    const unsigned int row = cell.GetRow();
    const int start = out.GetSize();
    // Each walk ends at the first cell without an alike matchable, so it never runs longer
    // than the collection, whatever the item's cell.
    for (unsigned int column = cell.GetColumn(); column > 0;)
    {
        --column;
        if (!collection.HasMatchableThatCanBeMatchedAtTilePosition(column, row, item))
            break;
        out.PushBack(collection.GetMatchableAtTilePosition(column, row));
    }
    for (unsigned int column = cell.GetColumn() + 1; column > cell.GetColumn() && column < numberOfColumns; ++column)
    {
        if (!collection.HasMatchableThatCanBeMatchedAtTilePosition(column, row, item))
            break;
        out.PushBack(collection.GetMatchableAtTilePosition(column, row));
    }
    KeepRunIfLongEnough(out, start);
}

void StandardLinear3Matcher::GetVerticalMatchingItems(const MatchableFacet& item, unsigned int numberOfRows,
                                                      const MatchableCollection& collection,
                                                      CVector<SP<MatchableFacet>>& out)
{
    const TileCoordinates cell = item.GetTileCoordinates();
    const unsigned int column = cell.GetColumn();
    const int start = out.GetSize();
    for (unsigned int row = cell.GetRow(); row > 0;)
    {
        --row;
        if (!collection.HasMatchableThatCanBeMatchedAtTilePosition(column, row, item))
            break;
        out.PushBack(collection.GetMatchableAtTilePosition(column, row));
    }
    for (unsigned int row = cell.GetRow() + 1; row > cell.GetRow() && row < numberOfRows; ++row)
    {
        if (!collection.HasMatchableThatCanBeMatchedAtTilePosition(column, row, item))
            break;
        out.PushBack(collection.GetMatchableAtTilePosition(column, row));
    }
    KeepRunIfLongEnough(out, start);
}

SP<Match> StandardLinear3Matcher::GetMatchForItemFromCollection(const SP<MatchableFacet>& item,
                                                                unsigned int numberOfColumns, unsigned int numberOfRows,
                                                                MatchableCollection& collection,
                                                                const CVector<SP<MatchableFacet>>& triggerCandidates)
{
    if (item.IsNull())
        return SP<Match>();
    CVector<SP<MatchableFacet>> group;
    group.PushBack(item);
    int runs = 0;
    CVector<SP<MatchableFacet>> found;
    // The group grows while it is walked; a match holds at most two runs.
    for (int i = 0; i < group.GetSize() && runs <= 1; ++i)
    {
        found.Clear();
        const SP<MatchableFacet> member = group[i];
        GetHorizontalMatchingItems(*member, numberOfColumns, collection, found);
        if (found.GetSize() > 0)
            ++runs;
        if (runs <= 1)
        {
            const int beforeVertical = found.GetSize();
            GetVerticalMatchingItems(*member, numberOfRows, collection, found);
            if (found.GetSize() > beforeVertical)
                ++runs;
        }
        for (const SP<MatchableFacet>& matchable : found)
        {
            group.PushBack(matchable);
            collection.RemoveMatchable(matchable);
        }
    }
    if (runs == 0)
        return SP<Match>();
    SP<MatchableFacet> trigger;
    if (triggerCandidates.GetSize() > 0)
    {
        for (const SP<MatchableFacet>& member : group)
        {
            if (IsAtCellOfAny(*member, triggerCandidates))
            {
                trigger = member;
                break;
            }
        }
    }
    return MakeSP<Match>(group, trigger);
}

CVector<SP<Match>> StandardLinear3Matcher::GetMatches(unsigned int numberOfColumns, unsigned int numberOfRows,
                                                      const CVector<SP<MatchableFacet>>& matchables,
                                                      const CVector<SP<MatchableFacet>>& triggerCandidates)
{
    CVector<SP<Match>> result;
    AppendMatches(numberOfColumns, numberOfRows, matchables, triggerCandidates, result);
    return result;
}

void StandardLinear3Matcher::AppendMatches(unsigned int numberOfColumns, unsigned int numberOfRows,
                                           const CVector<SP<MatchableFacet>>& matchables,
                                           const CVector<SP<MatchableFacet>>& triggerCandidates,
                                           CVector<SP<Match>>& result, const SBoardState& state)
{
    AppendMatchesWith(numberOfColumns, numberOfRows, matchables, triggerCandidates, nullptr, result, state);
}

void StandardLinear3Matcher::AppendMatches(unsigned int numberOfColumns, unsigned int numberOfRows,
                                           const CVector<SP<MatchableFacet>>& matchables,
                                           const ITriggerTest& triggerTest, CVector<SP<Match>>& result,
                                           const SBoardState& state)
{
    static const CVector<SP<MatchableFacet>> none;
    AppendMatchesWith(numberOfColumns, numberOfRows, matchables, none, &triggerTest, result, state);
}

void StandardLinear3Matcher::AppendMatchesWith(unsigned int numberOfColumns, unsigned int numberOfRows,
                                               const CVector<SP<MatchableFacet>>& matchables,
                                               const CVector<SP<MatchableFacet>>& triggerCandidates,
                                               const ITriggerTest* triggerTest, CVector<SP<Match>>& result,
                                               const SBoardState& state)
{
    if (FillForState(numberOfColumns, numberOfRows, matchables, state))
    {
        // The search finds a first match exactly when there is a run; a settled board costs no list.
        if (runsKnown && !anyRun)
            return;
        if (!runsMarked)
        {
            anyRun = grid.MarkRuns();
            runsMarked = true;
            runsKnown = true;
        }
        if (!anyRun)
            return;
        // Taking cells empties them.
        gridKept = false;
        // The sorted collection's walk: the last cell in row order first, each match taking its
        // members off the grid.
        if (triggerTest != nullptr)
            grid.TestTriggers(triggerTest);
        else
            grid.MarkTriggers(triggerCandidates);
        grid.StartTaking();
        nextKeptMatch = 0;
        for (int cell = grid.GetNumberOfCells() - 1; cell >= 0; --cell)
        {
            const int index = grid.GetMatchableAt(cell);
            // A cell in no line of three is never in a match, and taking it changes no answer:
            // a walk reaching it finds fewer than two alike in that line either way.
            if (index < 0 || !grid.IsInRun(cell))
                continue;
            grid.Take(cell);
            const unsigned int column = static_cast<unsigned int>(cell) % numberOfColumns;
            const unsigned int row = static_cast<unsigned int>(cell) / numberOfColumns;
            // Lines broken by earlier matches start none; they are passed over without
            // touching their piece.
            if (!grid.HasRunThrough(grid.GetColourAt(cell), column, row))
                continue;
            const SP<Match> spare = TakeSpareMatch();
            const SP<Match> match = grid.TakeMatchFrom(matchables[index], column, row, spare);
            result.PushBack(match);
            if (spare.IsNull())
                keptMatches.PushBack(match);
        }
        grid.TestTriggers(nullptr);
        return;
    }
    if (triggerTest != nullptr)
        triggerTest->AppendCandidates(testedCandidates);
    const CVector<SP<MatchableFacet>>& candidates = triggerTest != nullptr ? testedCandidates : triggerCandidates;
    SortedMatchableCollection collection(matchables);
    // Every turn takes at least one matchable out, so the loop ends.
    while (!collection.IsEmpty())
    {
        const SP<MatchableFacet> item = collection.TakeLast();
        const SP<Match> match =
            GetMatchForItemFromCollection(item, numberOfColumns, numberOfRows, collection, candidates);
        if (!match.IsNull())
            result.PushBack(match);
    }
    // The slots keep their pieces otherwise, and a removed piece would live on there.
    for (SP<MatchableFacet>& candidate : testedCandidates)
        candidate = SP<MatchableFacet>();
    testedCandidates.Clear();
}

SP<Match> StandardLinear3Matcher::GetMatchForItem(const SP<MatchableFacet>& item, unsigned int numberOfColumns,
                                                  unsigned int numberOfRows,
                                                  const CVector<SP<MatchableFacet>>& matchables,
                                                  const CVector<SP<MatchableFacet>>& triggerCandidates)
{
    if (item.IsNull())
        return SP<Match>();
    // Most trial swaps make no run; they are answered without copying the list. The item's
    // own cell is never looked at, so it does not matter whether the item is in the list.
    const TileCoordinates cell = item->GetTileCoordinates();
    const unsigned int column = cell.GetColumn();
    const unsigned int row = cell.GetRow();
    gridKept = false;
    if (column < numberOfColumns && row < numberOfRows && grid.Fill(matchables, numberOfColumns, numberOfRows, true))
    {
        if (!grid.HasRunThrough(item->GetColor(), column, row))
            return SP<Match>();
        // Whatever stands in the item's cell leaves the collection, as the item would.
        grid.MarkTriggers(triggerCandidates);
        grid.StartTaking();
        grid.Take(grid.CellOf(column, row));
        const SP<Match> match = grid.TakeMatchFrom(item, column, row);
        grid.GiveBack();
        return match;
    }
    UnsortedMatchableCollection collection(matchables);
    collection.RemoveMatchable(item);
    return GetMatchForItemFromCollection(item, numberOfColumns, numberOfRows, collection, triggerCandidates);
}

bool StandardLinear3Matcher::HasMatches(unsigned int numberOfColumns, unsigned int numberOfRows,
                                        const CVector<SP<MatchableFacet>>& matchables)
{
    gridKept = false;
    if (grid.Fill(matchables, numberOfColumns, numberOfRows))
        return grid.HasRun();
    return HasMatchesInCollection(numberOfColumns, numberOfRows, matchables);
}

bool StandardLinear3Matcher::HasMatchesOnBoard(unsigned int numberOfColumns, unsigned int numberOfRows,
                                               const CVector<SP<MatchableFacet>>& matchables, const SBoardState& state)
{
    if (!FillForState(numberOfColumns, numberOfRows, matchables, state))
        return HasMatchesInCollection(numberOfColumns, numberOfRows, matchables);
    // The runs are marked only when the matches are searched: a board that has a run is most
    // often told so after a few cells.
    if (!runsKnown)
    {
        anyRun = grid.HasRun();
        runsKnown = true;
    }
    return anyRun;
}

bool StandardLinear3Matcher::FillForState(unsigned int numberOfColumns, unsigned int numberOfRows,
                                          const CVector<SP<MatchableFacet>>& matchables, const SBoardState& state)
{
    // The board counts every piece that comes or goes and every change of cell, and a piece's
    // colour never changes, so the same count of the same board lays out the same grid.
    if (gridKept && state.board != 0 && state.board == keptState.board && state.changes == keptState.changes &&
        &matchables == keptList && matchables.GetSize() == keptSize && numberOfColumns == keptColumns &&
        numberOfRows == keptRows)
        return true;
    gridKept = false;
    runsKnown = false;
    runsMarked = false;
    if (!grid.Fill(matchables, numberOfColumns, numberOfRows))
        return false;
    // A match takes three pieces at least; the spares are made room for at the first fill,
    // while the board is set up, not in the first move that finds a match.
    keptMatches.Reserve(static_cast<int>(numberOfColumns * numberOfRows / 3 + 1));
    if (state.board != 0)
    {
        gridKept = true;
        keptState = state;
        keptList = &matchables;
        keptSize = matchables.GetSize();
        keptColumns = numberOfColumns;
        keptRows = numberOfRows;
    }
    return true;
}

bool StandardLinear3Matcher::HasMatchesInCollection(unsigned int numberOfColumns, unsigned int numberOfRows,
                                                    const CVector<SP<MatchableFacet>>& matchables)
{
    const int run = grid.HasRunOfFirsts(matchables, numberOfColumns, numberOfRows);
    if (run >= 0)
        return run > 0;
    const CVector<SP<MatchableFacet>> noTriggerCandidates;
    SortedMatchableCollection collection(matchables);
    while (!collection.IsEmpty())
    {
        const SP<MatchableFacet> item = collection.TakeLast();
        if (!GetMatchForItemFromCollection(item, numberOfColumns, numberOfRows, collection, noTriggerCandidates)
                 .IsNull())
            return true;
    }
    return false;
}

SP<Match> StandardLinear3Matcher::TakeSpareMatch()
{
    // The kept list holds one reference of each; a match the search listed already holds more.
    while (nextKeptMatch < keptMatches.GetSize() && keptMatches[nextKeptMatch].GetReferenceCount() > 1)
        ++nextKeptMatch;
    return nextKeptMatch < keptMatches.GetSize() ? keptMatches[nextKeptMatch] : SP<Match>();
}

void StandardLinear3Matcher::ReleaseUnheldMatches()
{
    static const CVector<SP<MatchableFacet>> none;
    for (const SP<Match>& match : keptMatches)
    {
        if (match.GetReferenceCount() == 1 && match->GetNumberOfMatchables() > 0)
            match->Reset(none, SP<MatchableFacet>());
    }
}
} // namespace GenericSwitcher
