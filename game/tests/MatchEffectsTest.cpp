// What matches do beyond removing their pieces: the crops around them grow, T and L shapes
// raise their row and column, five in a row clears its kind, and sprouts leave a crop.

#include "coretest/LogCapture.h"
#include "gametest/GameBoard.h"
#include "genericswitcher/event/BoardObjectsCollectedEvent.h"
#include "genericswitcher/event/BoardObjectsRemovedEvent.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/matcher/Match.h"
#include "switcher/event/BonusAccumulatorsUpdatedEvent.h"
#include "switcher/event/effect/AddBonusQuantityToHorizontalAndVerticalMatchEffectEvent.h"
#include "switcher/event/effect/AddBonusQuantityToOutlineWithLeavesMatchEffectEvent.h"
#include "switcher/event/effect/CreateBoardObjectMatchEffectEvent.h"
#include "switcher/event/effect/RemovedObjectsOfSameTypeFromAMatchEvent.h"
#include "switcher/model/effect/AddBonusQuantityToHorizontalAndVerticalMatchEffect.h"
#include "switcher/model/effect/AddBonusQuantityToOutlineMatchEffect.h"
#include "switcher/model/effect/AddBonusQuantityToOutlineWithLeavesMatchEffect.h"
#include "switcher/model/effect/CreateBoardObjectMatchEffect.h"
#include "switcher/model/effect/RemoveAllItemsWithSameIdMatchEffect.h"
#include "switcher/util/BoardObjectCreationHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using GenericSwitcher::BoardObjectFacet;
using GenericSwitcher::Match;
using GenericSwitcher::MatchableFacet;

namespace
{
// Pairs of column and row, in that order.
typedef std::vector<std::pair<unsigned int, unsigned int>> Cells;

// The match of the pieces in the cells, the first the trigger. Taken off the board first
// when the engine would have done so before the effects run.
SP<Match> MatchOf(GameBoard& board, const Cells& cells, bool takeOff)
{
    // Filled in the order of the cells, which makes the first cell's piece the trigger.
    CVector<SP<MatchableFacet>> matchables;
    for (const std::pair<unsigned int, unsigned int>& cell : cells)
    {
        // A tile can hold more than the piece, a lock for example. Objects without a matchable
        // facet are passed over, and the size check after the loop expects one matchable per cell.
        for (const SP<BoardObjectFacet>& object : board.Board().GetBoardObjectsAtTilePosition(cell.first, cell.second))
        {
            const SP<MatchableFacet> matchable =
                GenericSwitcher::FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, MatchableFacet>(object);
            if (!matchable.IsNull())
                matchables.PushBack(matchable);
        }
    }
    EXPECT_EQ(matchables.GetSize(), static_cast<int>(cells.size()));
    if (takeOff)
    {
        // The match keeps its own references to the pieces, so effects can still read their facets
        // after the board has let them go.
        for (const SP<MatchableFacet>& matchable : matchables)
            board.Board().RemoveBoardObject(
                GenericSwitcher::FacetUtils::CreateFacet<BoardObjectFacet>(matchable->GetEntity()));
    }
    // An empty match gets a null trigger, since there is no first element to take.
    return SP<Match>(new Match(matchables, matchables.GetSize() > 0 ? matchables[0] : SP<MatchableFacet>()));
}

// The cells of every announcement of the type, in order.
template <typename TEvent, typename TMember>
void Record(GameBoard& board, const CStringId& type, TMember TEvent::*member, std::vector<std::string>& announced)
{
    // The list is named by a member pointer, so one helper serves events that call it accumulators
    // and others that call it removed. The cast is unchecked: TEvent must be the class dispatched
    // under this type. The vector is captured by reference and has to outlive the dispatching.
    board.dispatcher.AddEventListener(
        type, [&announced, member](const Flash::Event& event)
        { announced.push_back(GameBoard::Cells(static_cast<const TEvent&>(event).*member)); });
}

// One match on one board. For "aaab" over "bcbc" with the three a's matched, the b at 3,0 and the
// crops at 0,1 1,1 and 2,1 touch the match and rise by one, while the c at 3,1 touches it just
// diagonally and stays at 0.
struct SOutlineCase
{
    const char* name;
    const char* board;
    Cells match;
    // Cells on which a lock is put before the match is made.
    std::vector<std::pair<unsigned int, unsigned int>> locks;
    // Selects the effect to run, the one with leaves or the plain one, and with it which of the
    // two events is expected.
    bool fourInARow;
    // The bonus of every cell as a digit, one board row per line.
    std::string bonuses;
    // Order matters here: the crops must be announced in just this sequence.
    std::string announced;
};

// Carrots ('b') and onions ('c') are the level's targets.
const SOutlineCase OUTLINE_CASES[] = {
    {"a three in row 0 raises the row under it and its ends, never itself",
     "aaab\nbcbc\n",
     {{0, 0}, {1, 0}, {2, 0}},
     {},
     false,
     "0001\n1110\n",
     "0,1 1,1 3,0 2,1"},
    {"a crop in the inner corner of an L is raised once",
     "abcd\nabcd\naaad\n",
     {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}},
     {},
     false,
     "0100\n0110\n0000\n",
     "1,0 1,1 2,1"},
    {"a locked crop does not grow", "aaa\nbcb\n", {{0, 0}, {1, 0}, {2, 0}}, {{1, 1}}, false, "000\n101\n", "0,1 2,1"},
    {"four in a row raises by two",
     "bbbb\naccc\n",
     {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
     {},
     true,
     "2222\n0222\n",
     "1,1 2,1 3,1"},
    {"a crop of no target is left as it is", "aaa\ndde\n", {{0, 0}, {1, 0}, {2, 0}}, {}, false, "000\n000\n", ""},
};
} // namespace

// Whether every announced crop is one of the facets the level keeps for its crops.
template <typename TEvent>
void RecordKept(GameBoard& board, const CStringId& type, bool& allKept)
{
    board.dispatcher.AddEventListener(
        type,
        [&board, &allKept](const Flash::Event& event)
        {
            // Null when no list is kept. Every announced crop then counts as not kept, which the
            // caller ignores in the run without a list.
            const CVector<SP<BonusAccumulatorFacet>>* kept = board.facetManager.FindFacetList<BonusAccumulatorFacet>();
            for (const SP<BonusAccumulatorFacet>& crop : static_cast<const TEvent&>(event).accumulators)
            {
                bool found = false;
                // Compares facets by address: a second facet made for the same crop would not be
                // found.
                for (int i = 0; kept != nullptr && i < kept->GetSize(); ++i)
                    found = found || (*kept)[i].Get() == crop.Get();
                // Can only go from true to false, so one stray crop in any announcement decides
                // the result. An announcement without crops leaves it as it was.
                allKept = allKept && found;
            }
        });
}

// Each case runs with and without the crops' list the level keeps once a move has asked for
// it: the announced crops are the same, in the same order, and are the kept facets when there
// are some.
TEST(MatchEffects, OutlineRaisesTheTargetCropsNextToTheMatchOnce)
{
    for (const SOutlineCase& c : OUTLINE_CASES)
    {
        // The facets can be found by two routes, through the kept list or without it, and both
        // have to give the same outcome.
        for (const bool keptList : {false, true})
        {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(keptList ? "the level keeps its crops' facets" : "no list kept");
            GameBoard board(c.board);
            if (keptList)
                board.facetManager.GetFacetTypeInstancesNonConst<BonusAccumulatorFacet>();
            board.level.AddItemTarget(GameBoard::CARROT, 10);
            board.level.AddItemTarget(3, 10);
            for (const std::pair<unsigned int, unsigned int>& lock : c.locks)
                board.Put(GameBoard::LOCK, lock.first, lock.second);
            // A four's own crops are raised too here, being left on the board: the effect never
            // lists them.
            if (c.fourInARow)
            {
                // This accounts for the 2222 in the upper row of the four's expected bonuses.
                // Those cells are missing from its announced list, as the effect raises just the
                // neighbours 1,1 2,1 and 3,1.
                for (const std::pair<unsigned int, unsigned int>& cell : c.match)
                    board.CropAt(cell.first, cell.second)->GetBonusQuantityComponent()->IncreaseBonusQuantity(2);
            }
            // The pieces stay on the board, so the matched cells appear in Bonuses as digits and
            // an effect that raised its own match would be seen.
            const SP<Match> match = MatchOf(board, c.match, false);
            std::vector<std::string> plain;
            std::vector<std::string> leaves;
            // Both events are recorded in every case, so an effect that sent the other one's event
            // is caught as well.
            Record(board, BonusAccumulatorsUpdatedEvent::BONUS_QUANTITY_CHANGED,
                   &BonusAccumulatorsUpdatedEvent::accumulators, plain);
            Record(board,
                   AddBonusQuantityToOutlineWithLeavesMatchEffectEvent::
                       ADD_BONUS_QUANTITY_TO_OUTLINE_WITH_LEAVES_MATCH_EFFECT,
                   &AddBonusQuantityToOutlineWithLeavesMatchEffectEvent::accumulators, leaves);
            bool allKept = true;
            RecordKept<BonusAccumulatorsUpdatedEvent>(board, BonusAccumulatorsUpdatedEvent::BONUS_QUANTITY_CHANGED,
                                                      allKept);
            RecordKept<AddBonusQuantityToOutlineWithLeavesMatchEffectEvent>(
                board,
                AddBonusQuantityToOutlineWithLeavesMatchEffectEvent::
                    ADD_BONUS_QUANTITY_TO_OUTLINE_WITH_LEAVES_MATCH_EFFECT,
                allKept);
            if (c.fourInARow)
                AddBonusQuantityToOutlineWithLeavesMatchEffect(board.locator).Apply(*match);
            else
                AddBonusQuantityToOutlineMatchEffect(board.locator).Apply(*match);
            EXPECT_EQ(board.Bonuses(), c.bonuses);
            // Exactly one event is expected even when no crop qualifies. The case without target
            // crops has the empty string here, meaning an announcement with an empty list and not
            // a missing one.
            EXPECT_EQ(c.fourInARow ? leaves : plain, std::vector<std::string>{c.announced});
            EXPECT_TRUE((c.fourInARow ? plain : leaves).empty());
            EXPECT_TRUE(!keptList || allKept);
        }
    }
}

// The trigger is the first cell, 3,5, so row 5 and column 3 are raised. Everything outside that
// cross is an onion, and its 0 shows that the effect does not spread further.
TEST(MatchEffects, TOrLRaisesTheTriggersRowAndColumnByThreeWithItsOwnCrops)
{
    for (const bool keptList : {false, true})
    {
        SCOPED_TRACE(keptList ? "the level keeps its crops' facets" : "no list kept");
        GameBoard board("cccbcccc\n"
                        "cccbcccc\n"
                        "cccbcccc\n"
                        "cccacccc\n"
                        "cccacccc\n"
                        "bbaaabbb\n"
                        "cccbcccc\n"
                        "cccbcccc\n");
        board.level.AddItemTarget(GameBoard::APPLE, 10);
        board.level.AddItemTarget(GameBoard::CARROT, 10);
        // Two crops in the trigger's row start with a bonus to test the upper limit: at 7,5 the
        // limit of 4 is already reached, and at 1,5 adding three to 2 would pass it.
        board.CropAt(7, 5)->GetBonusQuantityComponent()->IncreaseBonusQuantity(4);
        board.CropAt(1, 5)->GetBonusQuantityComponent()->IncreaseBonusQuantity(2);
        if (keptList)
            board.facetManager.GetFacetTypeInstancesNonConst<BonusAccumulatorFacet>();
        // The match is off the board when the effect runs, yet its five cells are expected in the
        // announcement. They are listed with the rest, the row first and then the column, and the
        // trigger's cell, which lies on both, appears once.
        const SP<Match> match = MatchOf(board, {{3, 5}, {2, 5}, {4, 5}, {3, 4}, {3, 3}}, true);
        std::vector<std::string> announced;
        Record(board,
               AddBonusQuantityToHorizontalAndVerticalMatchEffectEvent::
                   ADD_BONUS_QUANTITY_TO_HORIZONTAL_AND_VERTICAL_MATCH_EFFECT,
               &AddBonusQuantityToHorizontalAndVerticalMatchEffectEvent::accumulators, announced);
        AddBonusQuantityToHorizontalAndVerticalMatchEffect(board.locator).Apply(*match);

        // The crop at its maximum is not listed; the one at 2 stops at the maximum of 4.
        EXPECT_EQ(announced, std::vector<std::string>{"0,5 1,5 2,5 3,5 4,5 5,5 6,5 3,0 3,1 3,2 3,3 3,4 3,6 3,7"});
        // Row 5 reads 34...334: 0 and 3 make 3, 2 and 3 stop at 4, the dots are the matched pieces
        // taken off, and the last 4 is the crop that was full from the start.
        EXPECT_EQ(board.Bonuses(), "00030000\n"
                                   "00030000\n"
                                   "00030000\n"
                                   "000.0000\n"
                                   "000.0000\n"
                                   "34...334\n"
                                   "00030000\n"
                                   "00030000\n");
        for (const SP<MatchableFacet>& matchable : match->GetMatchables())
        {
            // The raised pieces can no longer be looked up by cell, so their bonus is read through
            // the match, which still holds them.
            const SP<BonusAccumulatorFacet> crop =
                GenericSwitcher::FacetUtils::AttemptGetFacetFromFacet<MatchableFacet, BonusAccumulatorFacet>(matchable);
            EXPECT_EQ(crop->GetBonusQuantity(), 3u);
        }
    }
}

// The kind to clear comes from the first cell, where a sprout stands for its crop: the first five
// is led by 722 and clears both 2 and 722. One grumpy crop inside the five stops the effect
// altogether.
TEST(MatchEffects, FiveInARowClearsItsFoldedKindUnlessItHoldsEggsOrGrumpyCrops)
{
    const struct
    {
        const char* name;
        const char* board;
        // The five's cells: the first is the kind.
        Cells match;
        // The cells cleared, in the order announced. An empty string means that no event is sent.
        std::string removed;
        // The type ids left on the board, a dot for an empty tile and a plus between objects
        // sharing one: 2+502 is the carrot with the lock put on it. The five itself still stands,
        // because the test leaves it there and the effect clears the others.
        std::string kinds;
        // Sprouts are cleared without counting. In the first case three sprouts and the carrot at
        // 0,1 go, and the progress is 1.
        int carrotProgress;
    } cases[] = {
        {"a five led by a sprout clears carrots and carrot sprouts, not locked ones",
         "BbbbbB\n"
         "bBbcBa\n",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
         "4,1 1,1 0,1 5,0",
         "722 2 2 2 2 .\n"
         ". . 2+502 3 . 1\n",
         1},
        {"a five of carrots clears the sprouts of its kind",
         "bbbbbB\nbaaaaa\n",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
         "0,1 5,0",
         "2 2 2 2 2 .\n. 1 1 1 1 1\n",
         1},
        {"a grumpy crop in the five blocks it",
         "bbbbhb\nbaaaaa\n",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
         "",
         "2 2 2 2 8 2\n2 1 1 1 1 1\n",
         0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameBoard board(c.board);
        board.level.AddItemTarget(GameBoard::CARROT, 20);
        // The returned model is not used yet; the call has it in place before the effect runs, as
        // the progress is read from it afterwards.
        board.Progress();
        // The wording of the case name decides whether the lock is put at 2,1. Renaming that case
        // without the word would leave the carrot there open to clearing.
        if (std::string(c.name).find("locked") != std::string::npos)
            board.Put(GameBoard::LOCK, 2, 1);
        const SP<Match> match = MatchOf(board, c.match, false);
        std::vector<std::string> announced;
        Record(board, RemovedObjectsOfSameTypeFromAMatchEvent::REMOVED,
               &RemovedObjectsOfSameTypeFromAMatchEvent::removed, announced);
        RemoveAllItemsWithSameIdMatchEffect(board.locator).Apply(*match);
        // An effect that clears nothing must send no event at all, in contrast to the outline
        // effect, which announces an empty list.
        EXPECT_EQ(announced, c.removed.empty() ? std::vector<std::string>() : std::vector<std::string>{c.removed});
        EXPECT_EQ(board.Kinds(), c.kinds);
        EXPECT_EQ(board.Progress().GetItemTargetProgressAmount(GameBoard::CARROT), c.carrotProgress);
    }
}

TEST(MatchEffects, ASproutLeavesItsCropWhichATargetCollectsAtOnce)
{
    // The same match is run with and without apples as a target, since that decides whether the
    // new crop stays on the board.
    for (const bool target : {true, false})
    {
        SCOPED_TRACE(target ? "apples are a target" : "apples are no target");
        GameBoard board("AaaBa\n");
        if (target)
            board.level.AddItemTarget(GameBoard::APPLE, 10);
        board.Progress();
        std::vector<std::string> events;
        // The events for collecting and removing are written down with the same text. The test
        // thereby fixes that creation comes first and two more follow, but not which of those two
        // is earlier.
        for (const CStringId* type : {&CreateBoardObjectMatchEffectEvent::CREATE_BOARD_OBJECT_MATCH_EFFECT,
                                      &GenericSwitcher::BoardObjectsCollectedEvent::COLLECTED,
                                      &GenericSwitcher::BoardObjectsRemovedEvent::REMOVED})
            board.dispatcher.AddEventListener(
                *type,
                [&events](const Flash::Event& event)
                {
                    events.push_back(event.GetType() ==
                                             CreateBoardObjectMatchEffectEvent::CREATE_BOARD_OBJECT_MATCH_EFFECT
                                         ? "created"
                                         : "collected or removed");
                });
        // The three pieces are taken off first, which leaves the sprout's cell 0,0 free for the
        // crop it leaves behind.
        CreateBoardObjectMatchEffect(board.locator).Apply(*MatchOf(board, {{0, 0}, {1, 0}, {2, 0}}, true));
        if (target)
        {
            // The crop is created and then collected at once, so its cell is empty again at the
            // end. The sprout at 3,0 is not part of the match and stays.
            EXPECT_EQ(events, (std::vector<std::string>{"created", "collected or removed", "collected or removed"}));
            EXPECT_EQ(board.Kinds(), ". . . 722 1\n");
        }
        else
        {
            // Creation is the only event, and the apple is left standing where the sprout was.
            EXPECT_EQ(events, std::vector<std::string>{"created"});
            EXPECT_EQ(board.Kinds(), "1 . . 722 1\n");
        }

        // A plain crop as the trigger holds nothing.
        events.clear();
        CreateBoardObjectMatchEffect(board.locator).Apply(*MatchOf(board, {{4, 0}}, false));
        EXPECT_TRUE(events.empty());
    }
}

TEST(MatchEffects, AKindNobodyDescribesIsLoggedOnceAndMakesNothing)
{
    GameBoard board("a\n");
    // One helper serves all three calls, so the count of messages covers repeated requests to the
    // same instance.
    BoardObjectCreationHelper creator(board.locator, "TestEffect");
    LogCapture log;
    EXPECT_TRUE(creator.Create(999, GenericSwitcher::TileCoordinates(0, 0)).IsNull());
    EXPECT_TRUE(creator.Create(999, GenericSwitcher::TileCoordinates(0, 0)).IsNull());
    // A described kind still works after the two refusals, and the apple already lying on the tile
    // does not prevent another from being made there.
    EXPECT_FALSE(creator.Create(GameBoard::APPLE, GenericSwitcher::TileCoordinates(0, 0)).IsNull());
    // Two failed attempts for the same id leave a single message, which names that id.
    EXPECT_EQ(log.Messages().size(), 1u);
    EXPECT_TRUE(log.Contains("999"));
}
