#pragma once
// The line matcher: runs of three or more alike matchables in a row or a column; a run that
// crosses another is joined with it into one T, L or cross match. It keeps no state but the
// matches it made, which it fills again once nobody else holds them.

#include "genericswitcher/model/matcher/IMatcher.h"
#include "genericswitcher/model/matcher/MatchableGrid.h"

namespace GenericSwitcher
{
class ITriggerTest;
class MatchableCollection;

// One state of a board: a number no other board has, and the board's count of changes so far.
// A board number of 0 names no state.
struct SBoardState
{
    unsigned long long board = 0;
    unsigned long long changes = 0;
};

class StandardLinear3Matcher : public IMatcher
{
public:
    CVector<SP<Match>> GetMatches(unsigned int numberOfColumns, unsigned int numberOfRows,
                                  const CVector<SP<MatchableFacet>>& matchables,
                                  const CVector<SP<MatchableFacet>>& triggerCandidates) override;
    // The matches appended to a list of the caller's, which keeps its storage between searches.
    // Given the state of the board the list stands for, a grid laid out for that state by the
    // last question serves again instead of being laid out anew.
    void AppendMatches(unsigned int numberOfColumns, unsigned int numberOfRows,
                       const CVector<SP<MatchableFacet>>& matchables,
                       const CVector<SP<MatchableFacet>>& triggerCandidates, CVector<SP<Match>>& result,
                       const SBoardState& state = SBoardState());
    // The same with the triggers told by a test, which lists its candidates only for a list
    // the grid cannot stand for.
    void AppendMatches(unsigned int numberOfColumns, unsigned int numberOfRows,
                       const CVector<SP<MatchableFacet>>& matchables, const ITriggerTest& triggerTest,
                       CVector<SP<Match>>& result, const SBoardState& state = SBoardState());
    SP<Match> GetMatchForItem(const SP<MatchableFacet>& item, unsigned int numberOfColumns, unsigned int numberOfRows,
                              const CVector<SP<MatchableFacet>>& matchables,
                              const CVector<SP<MatchableFacet>>& triggerCandidates) override;
    bool HasMatches(unsigned int numberOfColumns, unsigned int numberOfRows,
                    const CVector<SP<MatchableFacet>>& matchables) override;
    // The same for the board in that state; its grid is kept for the next question about the
    // same state, which at the end of a pass is the search for the matches.
    bool HasMatchesOnBoard(unsigned int numberOfColumns, unsigned int numberOfRows,
                           const CVector<SP<MatchableFacet>>& matchables, const SBoardState& state);

    // The alike neighbours left of the item (nearest first), then right of it, when there are
    // at least two; otherwise nothing is appended. The item itself is not included.
    static void GetHorizontalMatchingItems(const MatchableFacet& item, unsigned int numberOfColumns,
                                           const MatchableCollection& collection, CVector<SP<MatchableFacet>>& out);
    // The same above the item, then below it.
    static void GetVerticalMatchingItems(const MatchableFacet& item, unsigned int numberOfRows,
                                         const MatchableCollection& collection, CVector<SP<MatchableFacet>>& out);
    // The match grown from an item that is no longer in the collection, taking its members
    // out of the collection; empty when the item starts no run.
    static SP<Match> GetMatchForItemFromCollection(const SP<MatchableFacet>& item, unsigned int numberOfColumns,
                                                   unsigned int numberOfRows, MatchableCollection& collection,
                                                   const CVector<SP<MatchableFacet>>& triggerCandidates);

    // The matches made before that nobody else holds let go of their pieces, so that removed
    // pieces are not kept alive until the next search.
    void ReleaseUnheldMatches();

private:
    // A match made before that nobody else holds, from the search's next one on; empty when
    // every one is held.
    SP<Match> TakeSpareMatch();
    // The search for either way of telling the triggers: the test when given, else the list.
    void AppendMatchesWith(unsigned int numberOfColumns, unsigned int numberOfRows,
                           const CVector<SP<MatchableFacet>>& matchables,
                           const CVector<SP<MatchableFacet>>& triggerCandidates, const ITriggerTest* triggerTest,
                           CVector<SP<Match>>& result, const SBoardState& state);
    // Lays the list out on the grid unless it was laid out for this state and is as it was
    // left; false when the grid cannot stand for the list.
    bool FillForState(unsigned int numberOfColumns, unsigned int numberOfRows,
                      const CVector<SP<MatchableFacet>>& matchables, const SBoardState& state);
    // For lists the grid cannot stand for: the grid of each cell's first piece where that
    // answers as the search would, else the search over a collection of the list.
    bool HasMatchesInCollection(unsigned int numberOfColumns, unsigned int numberOfRows,
                                const CVector<SP<MatchableFacet>>& matchables);

    // Every match holds a straight run of three alike, and every such run starts a match, so
    // the questions asked every frame are answered from a grid of the cells without building
    // a match, and the matches are grown on the grid. The grid stands for the list only when
    // every piece is on the board and no two share a cell; otherwise the general search over a
    // collection of the list answers.
    MatchableGrid grid;
    // Whether the grid stands for the list of this state as laid out; every other use of the
    // grid clears it. Whether the laid-out grid's runs were found, whether marked, and whether
    // there are any.
    bool gridKept = false;
    bool runsKnown = false;
    bool runsMarked = false;
    bool anyRun = false;
    SBoardState keptState;
    const CVector<SP<MatchableFacet>>* keptList = nullptr;
    int keptSize = 0;
    unsigned int keptColumns = 0;
    unsigned int keptRows = 0;
    CVector<SP<Match>> keptMatches;
    // The test's candidates for the search over a collection; emptied after it.
    CVector<SP<MatchableFacet>> testedCandidates;
    int nextKeptMatch = 0;
};
} // namespace GenericSwitcher
