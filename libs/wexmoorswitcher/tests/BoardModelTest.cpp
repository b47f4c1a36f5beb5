/*
 * Drives a board model through boards written as text and compares the outcome as text: layouts,
 * match grids, lists of swaps and words for events. A test that checks events begins recording
 * before it acts, then reads the order of the events and the layout left behind. Tests that start
 * a board need a generator as well, either the board's own, initialized first, or a scripted one
 * registered with the locator, which notes what each call found. Cells are given column first,
 * then row, both counted from zero at the top left.
 */
#include "genericswitcher/model/board/BoardModel.h"

#include "coretest/LogCapture.h"
#include "genericswitcher/event/BoardCreationFailedEvent.h"
#include "genericswitcher/event/BoardObjectsCollectedEvent.h"
#include "genericswitcher/event/BoardObjectsCreatedEvent.h"
#include "genericswitcher/event/BoardObjectsRemovedEvent.h"
#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/event/SwapEvent.h"
#include "genericswitcher/event/SwappableSelectEvent.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/board/UnmatchableTileSharesLookup.h"
#include "genericswitcher/model/facet/TileShareFacet.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "wexmoorswitchertest/JsonTestDocument.h"
#include "wexmoorswitchertest/TextBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace GenericSwitcher;

namespace
{
// Joins the recorded types into one line, so that a single string comparison checks which events
// came, how often and in what order. A type without a branch becomes "?" instead of vanishing,
// which makes the comparison fail visibly.
std::string Events(const std::vector<CStringId>& types)
{
    std::string text;
    for (const CStringId& type : types)
    {
        if (!text.empty())
            text += ' ';
        if (type == SwappableSelectEvent::SELECTED)
            text += "SELECTED";
        else if (type == SwappableSelectEvent::UNSELECTED)
            text += "UNSELECTED";
        else if (type == MatchedEvent::MATCHED)
            text += "MATCHED";
        else if (type == BoardObjectsCollectedEvent::COLLECTED)
            text += "COLLECTED";
        else if (type == BoardObjectsRemovedEvent::REMOVED)
            text += "REMOVED";
        else if (type == BoardObjectsCreatedEvent::CREATED_IN_POSITION)
            text += "CREATED_IN_POSITION";
        else if (type == BoardCreationFailedEvent::BOARD_CREATION_FAILED)
            text += "BOARD_CREATION_FAILED";
        else if (type == SwapEvent::SWAPPED)
            text += "SWAPPED";
        else
            text += "?";
    }
    return text;
}

// The same eight types that Events can name. A type added here needs a branch there too, or it is
// printed as "?".
const std::vector<CStringId> BOARD_EVENTS = {
    SwappableSelectEvent::SELECTED,
    SwappableSelectEvent::UNSELECTED,
    MatchedEvent::MATCHED,
    BoardObjectsCollectedEvent::COLLECTED,
    BoardObjectsRemovedEvent::REMOVED,
    BoardObjectsCreatedEvent::CREATED_IN_POSITION,
    BoardCreationFailedEvent::BOARD_CREATION_FAILED,
    SwapEvent::SWAPPED,
};

// Fills the board from one text per call, the last again once they run out, and notes the
// board as each call found it: its text and its objects' cells in the board's order. One that
// disturbs the layout takes the board's first object off and puts it back, behind the others.
class ScriptedBoardGenerator : public IBoardGenerator
{
public:
    // The fills need at least one text, because Generate picks by the number of texts minus one.
    // The board is held by reference and must outlive the generator.
    ScriptedBoardGenerator(TextBoard& board, std::vector<const char*> fills, bool disturbsLayout)
        : board(board), fills(std::move(fills)), disturbsLayout(disturbsLayout)
    {
    }

    void Initialize() override {}
    bool Generate(IBoardModel& target) override
    {
        // Noted before anything is touched, so the entry shows what the model handed over. The
        // push also makes found.size() the number of this call, counted from one, which the choice
        // of the fill below relies on.
        found.push_back(board.ToText() + " " + TextBoard::Cells(target.GetBoardObjects()));
        if (disturbsLayout)
        {
            // Held in a shared pointer of its own, so the object lives on between leaving the
            // board and coming back. The board must have at least one object here.
            const SP<BoardObjectFacet> first = target.GetBoardObjects()[0];
            target.RemoveBoardObject(first);
            target.AddBoardObject(first);
        }
        // With two fills, calls 1, 2 and 3 pick index 0, 1 and 1. Load adds to what already
        // stands: ".bab." over "a...X" gives "ababX", the dots leaving the layout alone.
        board.Load(fills[std::min(found.size(), fills.size()) - 1]);
        return true;
    }
    SP<BoardObjectFacet> CreateSpawnedBoardObject(IBoardModel&) override { return SP<BoardObjectFacet>(); }
    bool IsBoardInitialized() const override { return true; }

    std::vector<std::string> found;

private:
    TextBoard& board;
    std::vector<const char*> fills;
    bool disturbsLayout;
};
} // namespace

TEST(BoardModel, CellsAreAdjacentOnlySideBySideOrAboveEachOther)
{
    struct SCase
    {
        unsigned int a[2];
        unsigned int b[2];
        bool adjacent;
    };
    // A cell is no neighbour of itself. The last pair guards against unsigned wrap: 0 minus
    // 0xFFFFFFFF is 1 in unsigned arithmetic, so a bare difference would call the two cells
    // adjacent.
    const SCase cases[] = {
        {{3, 3}, {3, 3}, false}, {{3, 3}, {4, 3}, true},  {{3, 3}, {2, 3}, true},
        {{3, 3}, {3, 2}, true},  {{3, 3}, {3, 4}, true},  {{3, 3}, {4, 4}, false},
        {{3, 3}, {2, 2}, false}, {{3, 3}, {5, 3}, false}, {{0, 0}, {0xFFFFFFFFu, 0}, false},
    };
    // Eight columns by four rows, so row 4 in the cases lies below the board. The pair 3,3 and 3,4
    // still counts as adjacent: the answer comes from the coordinates and not from the board's
    // size.
    TextBoard board("........\n........\n........\n........\n");
    for (const SCase& example : cases)
    {
        EXPECT_EQ(board.Board().AreTileCoordinatesAdjacent(TileCoordinates(example.a[0], example.a[1]),
                                                           TileCoordinates(example.b[0], example.b[1])),
                  example.adjacent)
            << example.a[0] << "," << example.a[1] << " " << example.b[0] << "," << example.b[1];
    }
}

TEST(BoardModel, AdjacentSwappablesInTheirOrder)
{
    struct SCase
    {
        unsigned int column;
        unsigned int row;
        const char* sides;
        const char* withDiagonals;
    };
    // The order is part of the contract: above, below, left, right, and then the diagonals. From
    // 1,1 the sides are 1,0 1,2 0,1 2,1; of the diagonals only 0,0 and 0,2 follow, since 2,0 holds
    // the stone and 2,2 is empty.
    const SCase cases[] = {
        {1, 1, "1,0 1,2 0,1 2,1", "1,0 1,2 0,1 2,1 0,0 0,2"},
        // Neighbours left of column 0 and above row 0 wrap off the board.
        {0, 0, "0,1 1,0", "0,1 1,0 1,1"},
        // A stone, an empty cell and cells off the board give nothing.
        {2, 1, "1,1", "1,1 1,0 1,2"},
        {1, 2, "1,1 0,2", "1,1 0,2 0,1 2,1"},
    };
    TextBoard board("abX\ndef\nab.\n");
    for (const SCase& example : cases)
    {
        const SP<BoardObjectFacet> object = board.FirstAt<BoardObjectFacet>(example.column, example.row);
        ASSERT_FALSE(object.IsNull());
        EXPECT_EQ(TextBoard::Cells(board.Board().GetAdjacentSwappables(object)), example.sides);
        EXPECT_EQ(TextBoard::Cells(board.Board().GetAdjacentSwappablesIncludingDiagonals(object)),
                  example.withDiagonals);
    }
}

TEST(BoardModel, ObjectOffTheBoardHasNoNeighbours)
{
    TextBoard board("abc\ndef\n");
    // Column 3 is one past the right edge of a board three wide. The cell to its left, 2,1, does
    // hold a swappable, yet an object standing outside gets no neighbours, and looking up its own
    // cell finds nothing although the object is there.
    const SP<BoardObjectFacet> outside = board.Put(1, 3, 1);
    EXPECT_EQ(board.Board().GetAdjacentSwappables(outside).GetSize(), 0);
    EXPECT_EQ(board.Board().GetAdjacentSwappablesIncludingDiagonals(outside).GetSize(), 0);
    EXPECT_TRUE(board.Board().GetSwappableAtTilePosition(3, 1).IsNull());
}

TEST(BoardModel, CellsThatTakeANewObject)
{
    struct SCase
    {
        unsigned int column;
        unsigned int row;
        bool addable;
    };
    // An empty cell, a spawner, a lock alone, a crop, an absent cell, a stone, off the board.
    const SCase cases[] = {{0, 0, true},  {1, 0, true},  {2, 0, true},  {3, 0, false},
                           {4, 0, false}, {5, 0, false}, {6, 0, false}, {0, 1, false}};
    TextBoard board;
    // A lock with no crop under it. The lock by itself does not fill the cell, so column 2 still
    // takes a new object while the crop in column 3 keeps others out.
    board.Define('L', {TextBoard::LOCK});
    board.Load(".SLa#X\n");
    for (const SCase& example : cases)
        EXPECT_EQ(board.Board().CanBoardObjectBeAddedToTilePosition(example.column, example.row), example.addable)
            << example.column;
}

TEST(BoardModel, LocksAndSpawnersOfACell)
{
    TextBoard board("aAsS\n");
    // One answer per column of "aAsS": only the second cell is locked, and only the last two
    // spawn.
    const bool locked[] = {false, true, false, false};
    const bool spawns[] = {false, false, true, true};
    for (unsigned int column = 0; column < 4; ++column)
    {
        EXPECT_EQ(board.Board().IsBoardObjectAtTilePositionLocked(column, 0), locked[column]) << column;
        EXPECT_EQ(board.Board().CanObjectSpawnAtPosition(column, 0), spawns[column]) << column;
    }
    // The same question asked by object instead of by cell; both ways must agree.
    EXPECT_TRUE(board.Board().IsBoardObjectLocked(board.FirstAt<BoardObjectFacet>(1, 0)));
}

TEST(BoardModel, SelectingAnotherSwappableUnselectsTheFirstBeforehand)
{
    TextBoard board("ab\n");
    std::vector<CStringId> events;
    board.RecordTypes(BOARD_EVENTS, events);
    std::vector<std::string> cells;
    // Kept beside the list of types, because the types alone would not tell which of the two
    // pieces was unselected.
    board.Record<SwappableSelectEvent, std::string>(SwappableSelectEvent::UNSELECTED, cells,
                                                    [](const SwappableSelectEvent& event)
                                                    { return TextBoard::Cell(event.swappable); });

    // Nothing is selected yet, so this call must stay silent; the expected events begin with
    // SELECTED.
    board.Board().UnselectSwappable();
    board.Board().SelectSwappable(board.SwappableAt(0, 0));
    // Selecting 1,0 while 0,0 is selected gives two events, first UNSELECTED for 0,0 and then
    // SELECTED. A listener therefore never sees two pieces selected at once.
    board.Board().SelectSwappable(board.SwappableAt(1, 0));
    board.Board().UnselectSwappable();

    EXPECT_EQ(Events(events), "SELECTED UNSELECTED SELECTED UNSELECTED");
    EXPECT_EQ(cells, (std::vector<std::string>{"0,0", "1,0"}));
    EXPECT_TRUE(board.Board().GetSelectedSwappable().IsNull());
}

TEST(BoardModel, SwapTakesFollowingTileSharesAlong)
{
    TextBoard board;
    // A crop of type 1 with a tile share that travels with it. The 'A' beside it is the same crop
    // under a lock, which does not travel.
    board.Define('F', {1, TextBoard::FOLLOWER});
    board.Load("FA\n");
    std::vector<CStringId> events;
    board.RecordTypes(BOARD_EVENTS, events);

    // The swap itself does not ask about locks: the crop under the lock moves too. Locked pieces
    // are kept out earlier, when possible swaps are searched, as the PossibleSwaps cases show.
    board.Board().SwapSwappables(board.SwappableAt(0, 0), board.SwappableAt(1, 0));

    // The follower went with its crop; the lock stayed in its cell.
    EXPECT_EQ(board.TypesAt(0, 0), std::vector<unsigned int>{1});
    EXPECT_EQ(board.TypesAt(1, 0), (std::vector<unsigned int>{1, TextBoard::FOLLOWER, TextBoard::LOCK}));
    EXPECT_EQ(Events(events), "SWAPPED");
}

TEST(BoardModel, TrialSwapLeavesTheBoardAsItWas)
{
    TextBoard board("aab\nbba\n");
    std::vector<CStringId> events;
    board.RecordTypes(BOARD_EVENTS, events);

    // Exchanging 2,0 and 2,1 turns "aab" over "bba" into "aaa" over "bbb", so the answer is yes.
    // Exchanging the two crops of type 1 at 0,0 and 1,0 changes nothing and completes no run.
    EXPECT_TRUE(board.Board().WouldSwapResultInMatches(board.SwappableAt(2, 0), board.SwappableAt(2, 1)));
    EXPECT_FALSE(board.Board().WouldSwapResultInMatches(board.SwappableAt(0, 0), board.SwappableAt(1, 0)));
    EXPECT_EQ(board.ToText(), "aab\nbba\n");
    // Not even SWAPPED may be sent, or listeners would react to a move that was only tried.
    EXPECT_TRUE(events.empty());
}

TEST(BoardModel, MatchesNeverFormOnUnmatchableCells)
{
    struct SCase
    {
        const char* board;
        const char* matches;
    };
    // 'n' is the same crop as 'a' in a cell that forbids matches, so it breaks a run like a gap.
    // In "ana" no run is left, in "naaa" the three behind it still match, and in "aana" two and
    // one remain.
    const SCase cases[] = {
        {"ana\n", "...\n"},
        {"naaa\n", ".111\n"},
        {"aana\n", "....\n"},
    };
    for (const SCase& example : cases)
    {
        TextBoard board;
        board.Define('n', {1, TextBoard::NO_MATCHES});
        board.Load(example.board);
        EXPECT_EQ(board.MatchGrid(board.Board().GetMatches()), example.matches) << example.board;
        // The lookup is asked about column 1 alone, which is 'n' only in "ana"; the other two
        // boards check that the ban does not spread to nearby cells.
        EXPECT_EQ(board.Board().GetUnmatchableLookup()->IsPositionIsUnmatchable(1, 0), example.board[1] == 'n');
    }
}

TEST(BoardModel, MatchesAfterTheQuestionWhetherAnyStandSeeWhatChangedInBetween)
{
    // Whether there are matches and which they are is asked twice of one board at the end of
    // every pass; each answer must follow a change made between the two.
    struct SCase
    {
        const char* board;
        std::function<void(TextBoard&)> change;
        bool before;
        const char* matches;
    };
    // The changes take different roads: a swap, a removal, an added piece and a bare
    // SetTileCoordinates that calls no method of the board. In the second case "aaba" over "bbab"
    // becomes "aaaa" over "bbbb", two matches with the lower one numbered 1. In the fifth the crop
    // at 2,0 jumps to 3,1 and leaves "aa.b" over "bbca", which has no run.
    const SCase cases[] = {
        {"aaab\n", [](TextBoard&) {}, true, "111.\n"},
        {"aaba\nbbab\n",
         [](TextBoard& board) { board.Board().SwapSwappables(board.SwappableAt(2, 0), board.SwappableAt(2, 1)); },
         false, "2222\n1111\n"},
        {"aaab\n", [](TextBoard& board) { board.Board().RemoveBoardObject(board.MatchableAt(1, 0)); }, true, "....\n"},
        {"aa.a\n", [](TextBoard& board) { board.Put(1, 2, 0); }, false, "1111\n"},
        {"aaab\nbbc.\n", [](TextBoard& board) { board.MatchableAt(2, 0)->SetTileCoordinates(TileCoordinates(3, 1)); },
         true, "....\n....\n"},
        // With an unmatchable cell the board's matchables are a list of its own.
        {"naaa\n", [](TextBoard& board) { board.Board().RemoveBoardObject(board.MatchableAt(3, 0)); }, true, "....\n"},
    };
    for (const SCase& example : cases)
    {
        TextBoard board;
        board.Define('n', {1, TextBoard::NO_MATCHES});
        board.Load(example.board);
        // Asked first on purpose: an answer remembered from this call must not survive the change
        // that follows.
        EXPECT_EQ(board.Board().HasMatches(), example.before) << example.board;
        example.change(board);
        const std::string expected = example.matches;
        EXPECT_EQ(board.MatchGrid(board.Board().GetMatches()), expected) << example.board;
        // A grid with any match contains a '1', so the expected grid also tells what this answer
        // has to be.
        EXPECT_EQ(board.Board().HasMatches(), expected.find('1') != std::string::npos) << example.board;
    }
}

TEST(BoardModel, RemovesMatchedItemsAndAnnouncesThem)
{
    // Three crops along row 0 and three down column 2 share the cell 2,0. They form one match of 3
    // + 3 - 1 = 5 pieces.
    TextBoard board("aaab\nbcac\ncdab\n");
    std::vector<CStringId> events;
    board.RecordTypes(BOARD_EVENTS, events);
    std::vector<int> matchSizes;
    board.Record<MatchedEvent, int>(MatchedEvent::MATCHED, matchSizes,
                                    [](const MatchedEvent& event) {
                                        // Exactly one match is noted by its size. Any other number
                                        // of matches is noted as a negative count, two as -2, so
                                        // that a T split into two matches cannot pass for a size.
                                        return event.matches.GetSize() == 1 ? event.matches[0]->GetNumberOfMatchables()
                                                                            : -event.matches.GetSize();
                                    });
    std::vector<int> collected;
    board.Record<BoardObjectsCollectedEvent, int>(BoardObjectsCollectedEvent::COLLECTED, collected,
                                                  [](const BoardObjectsCollectedEvent& event)
                                                  { return event.boardObjects.GetSize(); });

    board.Board().RemoveMatchedItems();

    // The crossing of the T is collected once.
    EXPECT_EQ(board.ToText(), "...b\nbc.c\ncd.b\n");
    // The order matters to listeners: the match is announced first, then what was collected, and
    // the removal last.
    EXPECT_EQ(Events(events), "MATCHED COLLECTED REMOVED");
    EXPECT_EQ(matchSizes, std::vector<int>{5});
    EXPECT_EQ(collected, std::vector<int>{5});
}

TEST(BoardModel, ItemThatMayNotBeRemovedStaysInItsMatch)
{
    TextBoard board;
    // 'k' is an ordinary crop in a cell that forbids removal; 'e' is the kind defined below, with
    // a match effect, in a cell of the same sort.
    board.Define('k', {1, TextBoard::NO_REMOVAL});
    board.Define('e', {7, TextBoard::NO_REMOVAL});
    // Colour 1 lets this kind match the crops of type 1, so "akae" is one run of four. The name
    // under matchEffectClassNames is what sets it apart when it comes to removal.
    board.kinds.Add(7, "{\"instanceId\": {}, \"tileCoordinates\": {}, \"matchable\": {\"color\": 1, "
                       "\"matchEffectClassNames\": [\"Blast\"]}, "
                       "\"swappable\": {}}");
    board.Load("akae\n");
    std::vector<int> matchSizes;
    board.Record<MatchedEvent, int>(MatchedEvent::MATCHED, matchSizes,
                                    [](const MatchedEvent& event) {
                                        return event.matches.GetSize() == 1 ? event.matches[0]->GetNumberOfMatchables()
                                                                            : -1;
                                    });

    EXPECT_FALSE(board.Board().CanMatchableBeRemoved(board.MatchableAt(1, 0)));
    EXPECT_TRUE(board.Board().CanMatchableBeRemoved(board.MatchableAt(3, 0)));
    board.Board().RemoveMatchedItems();

    // The crop under the keeper stays; one with a match effect goes whatever its cell says.
    EXPECT_EQ(board.TypesAt(1, 0), (std::vector<unsigned int>{1, TextBoard::NO_REMOVAL}));
    // The tile share itself stays behind; only the piece with the effect has left the cell.
    EXPECT_EQ(board.TypesAt(3, 0), (std::vector<unsigned int>{TextBoard::NO_REMOVAL}));
    EXPECT_EQ(board.TypesAt(0, 0), std::vector<unsigned int>());
    // Four, not three: the piece that may not be removed still counts as part of the match that is
    // announced.
    EXPECT_EQ(matchSizes, std::vector<int>{4});
}

TEST(BoardModel, TriggerOfAMatchIsTheItemThatMovedSinceTheSnapshot)
{
    TextBoard board("aaba\nbcab\n");
    // Must come before the swap, since the trigger is found by comparing where the pieces stand
    // now with where the snapshot has them.
    board.Board().UpdateBoardSnapshot();
    // Row 0 becomes "aaaa" and row 1 "bcbb", so there is one match, and 2,0 is the only cell in it
    // whose piece arrived since the snapshot.
    board.Board().SwapSwappables(board.SwappableAt(2, 0), board.SwappableAt(2, 1));

    const CVector<SP<Match>> matches = board.Board().GetMatches();
    ASSERT_EQ(matches.GetSize(), 1);
    EXPECT_EQ(TextBoard::Cell(*matches[0]->GetPointerToMatchableItem()), "2,0");

    board.Board().ClearBoardSnapshot();
    // The call still gives a pointer that can be followed, but the item behind it is null, because
    // without a snapshot no piece counts as moved.
    EXPECT_TRUE(board.Board().GetMatches()[0]->GetPointerToMatchableItem()->IsNull());
}

TEST(BoardModel, PossibleSwaps)
{
    struct SCase
    {
        const char* name;
        const char* board;
        // Mover and neighbour of each swap found, in search order.
        const char* swaps;
    };
    // In the first board each of the two pieces completes a run of its own, "aaa" above and "bbb"
    // below, so the one exchange is listed twice, once per mover. "Bba" shows that a locked piece
    // may belong to a run without being moved. With 'n', a type 2 crop in an unmatchable cell,
    // only the piece moving up into that cell is listed, not the one leaving it.
    const SCase cases[] = {
        {"one swap from either side", "aab\nbba\n", "2,0>2,1 2,1>2,0"},
        {"none", "ab\nba\n", ""},
        {"the only swap needs a locked item", "aaB\nbba\n", ""},
        {"a locked item elsewhere changes nothing", "aab\nBba\n", "2,0>2,1 2,1>2,0"},
        {"the mover would leave an unmatchable cell", "aan\nbba\n", "2,1>2,0"},
        {"a stone does not move", "aaX\nbba\n", ""},
    };
    for (const SCase& example : cases)
    {
        TextBoard board;
        board.Define('n', {2, TextBoard::NO_MATCHES});
        board.Load(example.board);
        std::string swaps;
        for (const SP<PossibleSwap>& swap : board.Board().GetPossibleSwaps())
        {
            if (!swaps.empty())
                swaps += ' ';
            swaps += TextBoard::Cell(swap->GetSwappable()) + ">" + TextBoard::Cell(swap->GetNeighbour());
            // Each swap found carries the match it would make, so a caller need not search again.
            EXPECT_FALSE(swap->GetMatch().IsNull());
        }
        EXPECT_EQ(swaps, example.swaps) << example.name;
        // The yes or no question must agree with the full list on every board.
        EXPECT_EQ(board.Board().HasPossibleSwaps(), swaps.size() > 0) << example.name;
        // The search tries exchanges on the board, so each must have been undone by the time it
        // returns.
        EXPECT_EQ(board.ToText(), example.board) << example.name;
    }
}

TEST(BoardModel, LookupsByCellAndInstanceId)
{
    TextBoard board("aX\nS.\n");
    const SP<BoardObjectFacet> stone = board.FirstAt<BoardObjectFacet>(1, 0);
    EXPECT_EQ(board.Board().GetBoardObjectByInstanceId(stone->GetInstanceId())->GetTypeId(),
              static_cast<unsigned int>(TextBoard::STONE));
    // An id that no object on this board has gives a null pointer, and 0 stands in for such an id
    // here.
    EXPECT_TRUE(board.Board().GetBoardObjectByInstanceId(0).IsNull());
    EXPECT_FALSE(board.Board().GetPathBlockingFacetAtTilePosition(1, 0).IsNull());
    EXPECT_TRUE(board.Board().GetPathBlockingFacetAtTilePosition(1, 1).IsNull());
    // Column 5 is outside the two columns, and asking there gives null as the empty cell does.
    EXPECT_TRUE(board.Board().GetPathBlockingFacetAtTilePosition(5, 0).IsNull());
    EXPECT_EQ(board.Board().GetBoardObjectsAtTilePosition(0, 1).GetSize(), 1);
    EXPECT_EQ(board.Board().GetSpawners().GetSize(), 1);

    board.Board().RemoveBoardObject(stone);
    // The stone is already gone; removing it a second time must change nothing.
    board.Board().RemoveBoardObject(stone);
    EXPECT_EQ(board.ToText(), "a.\nS.\n");
}

TEST(BoardModel, StartKeepsTheGivenObjectsAndFillsTheRest)
{
    TextBoard board("....\n....\n....\n....\n");
    board.level.AddSpawnable(1, 1);
    board.level.AddSpawnable(2, 1);
    board.level.AddSpawnable(3, 1);
    board.level.AddSpawnable(4, 1);
    // A fixed seed makes the generator choose the same crops on every run.
    board.random.SetSeed(7);
    std::vector<CStringId> events;
    board.RecordTypes(BOARD_EVENTS, events);
    std::vector<int> created;
    board.Record<BoardObjectsCreatedEvent, int>(BoardObjectsCreatedEvent::CREATED_IN_POSITION, created,
                                                [](const BoardObjectsCreatedEvent& event)
                                                { return event.boardObjects.GetSize(); });
    CVector<SP<BoardObjectFacet>> given;
    given.PushBack(board.kinds.MakeAt(TextBoard::STONE, 1, 1));
    // The spawner shares its cell with a crop, while the stone keeps its cell to itself. This
    // difference decides the count expected below.
    given.PushBack(board.kinds.MakeAt(TextBoard::SPAWNER, 2, 0));

    // The generator has to be initialized before the board starts, because the start asks it for
    // pieces.
    board.Generator().Initialize();
    board.Board().StartWithBoardObjects(given, false);

    EXPECT_EQ(Events(events), "CREATED_IN_POSITION");
    // Sixteen cells less the stone's leave 15 crops, the one on the spawner's cell included; with
    // the 2 given objects that makes 17, announced in one event.
    EXPECT_EQ(created, std::vector<int>{17});
    EXPECT_EQ(board.TypesAt(1, 1), std::vector<unsigned int>{TextBoard::STONE});
    EXPECT_FALSE(board.Board().HasMatches());
    EXPECT_TRUE(board.Board().HasPossibleSwaps());
}

TEST(BoardModel, MatchesStayAsTheyWereWhileHeldAndLetRemovedPiecesGo)
{
    TextBoard board("aaab\nbcac\ncdab\n");
    CVector<SP<Match>> held = board.Board().GetMatches();
    ASSERT_EQ(held.GetSize(), 1);
    const std::string cells = TextBoard::Cells(held[0]->GetMatchables());
    CVector<SP<Match>> again = board.Board().GetMatches();
    ASSERT_EQ(again.GetSize(), 1);
    // A second call builds new Match objects, so what a caller holds from the first is not
    // rewritten under it.
    EXPECT_NE(again[0].Get(), held[0].Get());
    EXPECT_EQ(TextBoard::Cells(held[0]->GetMatchables()), cells);

    // Once nobody holds the matches, the removed pieces live on only where a caller keeps them.
    const SP<Entity> piece = held[0]->GetMatchables()[0]->GetEntity();
    // Both lists have to go. Each holds its matches, and these hold their pieces, so one left over
    // would raise the count checked below.
    held = CVector<SP<Match>>();
    again = CVector<SP<Match>>();
    board.Board().RemoveMatchedItems();
    EXPECT_EQ(board.ToText(), "...b\nbc.c\ncd.b\n");
    // The local pointer is the only holder left. A higher count would mean that the board still
    // keeps the removed piece somewhere, for instance in a remembered answer.
    EXPECT_EQ(piece.GetReferenceCount(), 1);
}

TEST(BoardModel, EveryGenerationStartsFromTheLayoutAloneInItsOrder)
{
    // The first fill leaves no possible swap ("ababX"), the second has one ("aabaX").
    for (const bool disturbsLayout : {false, true})
    {
        SCOPED_TRACE(disturbsLayout ? "the generator moves a layout object" : "the generator only adds");
        TextBoard board(".....\n");
        ScriptedBoardGenerator generator(board, {".bab.\n", ".aba.\n"}, disturbsLayout);
        // Registered before the start, so that the board asks the scripted generator. The locator
        // does not own it; it lives on the stack of this loop pass.
        board.locator.RegisterUnmanagedSingleton<IBoardGenerator, ScriptedBoardGenerator>(&generator);
        std::vector<CStringId> events;
        board.RecordTypes(BOARD_EVENTS, events);
        CVector<SP<BoardObjectFacet>> layout;
        layout.PushBack(board.kinds.MakeAt(1, 0, 0));
        layout.PushBack(board.kinds.MakeAt(TextBoard::STONE, 4, 0));

        board.Board().StartWithBoardObjects(layout, false);

        // Both calls see the crop at 0,0 and the stone at 4,0, in that order. Pieces left from the
        // rejected "ababX" would show in the text, and the object put back last by the generator
        // would turn the cells into "4,0 0,0".
        EXPECT_EQ(generator.found, (std::vector<std::string>{"a...X\n 0,0 4,0", "a...X\n 0,0 4,0"}));
        EXPECT_EQ(board.ToText(), "aabaX\n");
        // The rejected first fill is not announced; listeners hear only of the board that was
        // kept.
        EXPECT_EQ(Events(events), "CREATED_IN_POSITION");
        EXPECT_TRUE(board.Board().HasPossibleSwaps());
    }
}

TEST(BoardModel, ABoardGeneratedAgainIsRejectedAgainAndOneOfAnotherTypeIsJudgedAnew)
{
    // ".bab." leaves no possible swap, twice; ".aba." differs in its types and has one.
    TextBoard board(".....\n");
    // Over the layout the first three fills each give "ababX" and the last gives "aabaX", where
    // exchanging 2,0 and 3,0 makes "aaab".
    ScriptedBoardGenerator generator(board, {".bab.\n", ".bab.\n", ".bab.\n", ".aba.\n"}, false);
    board.locator.RegisterUnmanagedSingleton<IBoardGenerator, ScriptedBoardGenerator>(&generator);
    CVector<SP<BoardObjectFacet>> layout;
    layout.PushBack(board.kinds.MakeAt(1, 0, 0));
    layout.PushBack(board.kinds.MakeAt(TextBoard::STONE, 4, 0));

    board.Board().StartWithBoardObjects(layout, false);

    // Three rejections and one acceptance. A verdict remembered for the repeated board must not be
    // applied to the fourth, which has other types in the same cells.
    EXPECT_EQ(generator.found.size(), 4u);
    EXPECT_EQ(board.ToText(), "aabaX\n");
    EXPECT_TRUE(board.Board().HasPossibleSwaps());
}

TEST(BoardModel, BoardWithoutAPossibleSwapGivesUp)
{
    // Two by two cells can never hold a run of three.
    TextBoard board("..\n..\n");
    board.level.AddSpawnable(1, 1);
    board.level.AddSpawnable(2, 1);
    std::vector<CStringId> events;
    board.RecordTypes(BOARD_EVENTS, events);
    LogCapture log;

    board.Generator().Initialize();
    board.Board().StartWithBoardObjects(CVector<SP<BoardObjectFacet>>(), false);
    // The start ends with the failure event and a log entry instead of trying forever, and no
    // creation is announced.
    EXPECT_EQ(Events(events), "BOARD_CREATION_FAILED");
    EXPECT_TRUE(log.Contains("possible swap"));

    // The recorder keeps appending to this list, so the first start's event has to be cleared
    // away.
    events.clear();
    // With true as the second argument the same small board is accepted, though it still cannot
    // offer a swap.
    board.Board().StartWithBoardObjects(CVector<SP<BoardObjectFacet>>(), true);
    EXPECT_EQ(Events(events), "CREATED_IN_POSITION");
}

TEST(BoardModel, SavedObjectsComeBackInTheirCells)
{
    TextBoard board;
    board.Define('L', {TextBoard::LOCK});
    board.Load("aAb\nS#L\n");
    Json::CJsonNode state(Json::CJsonNode::JSON_OBJECT);
    // Writes the board's state into the given node, which must already be a JSON object.
    board.Board().ToJsonObject(state);

    TextBoard restored;
    restored.Define('L', {TextBoard::LOCK});
    // Starts with neither the locks nor the absent cell '#', so whatever the text shows at the end
    // came from the saved state.
    restored.Load("...\n...\n");
    // A piece that is not in the saved state. It has to be cleared by the load, which is why
    // REMOVED comes before CREATED_IN_POSITION.
    restored.Put(3, 1, 1);
    std::vector<CStringId> events;
    restored.RecordTypes(BOARD_EVENTS, events);
    restored.Board().FromJsonObject(state);

    EXPECT_EQ(restored.ToText(), "aAb\nS#L\n");
    EXPECT_EQ(Events(events), "REMOVED CREATED_IN_POSITION");
}

TEST(BoardModel, StateWithoutBoardObjectsKeepsTheBoard)
{
    // Once the key is missing, once it holds a number where a list is needed. Both are logged
    // under the key's name, and the pieces already standing must not be thrown away first.
    const char* states[] = {"{}", "{\"boardObjects\": 3}"};
    for (const char* text : states)
    {
        TextBoard board("ab\n");
        const JsonTestDocument document(text);
        ASSERT_NE(document.Root(), nullptr);
        LogCapture log;
        board.Board().FromJsonObject(*document.Root());
        EXPECT_EQ(board.ToText(), "ab\n") << text;
        EXPECT_TRUE(log.Contains("boardObjects")) << text;
    }
}
