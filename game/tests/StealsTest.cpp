// Steal creatures: when they come and what they take, how long they stay, and what knocks them
// out. Boards are small texts; the rabbit takes carrots (weight 3, also from possible swaps)
// and apples (weight 1) and stays two further turns once knocked out.

#include "coretest/LogCapture.h"
#include "gametest/GameBoard.h"
#include "gametest/TestLevelHost.h"
#include "genericswitcher/event/BoardObjectsCollectedEvent.h"
#include "genericswitcher/event/BoardObjectsRemovedEvent.h"
#include "genericswitcher/event/GameTurnEvent.h"
#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/model/IPassTerminator.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/matcher/Match.h"
#include "switcher/controller/KnockoutStealsCommand.h"
#include "switcher/event/BonusAccumulatorsUpdatedEvent.h"
#include "switcher/event/StealEvent.h"
#include "switcher/event/StealHelperEvent.h"
#include "switcher/model/IHeroModeModel.h"
#include "switcher/model/StealModel.h"
#include "switcher/model/facet/StealFacet.h"
#include "switcher/util/StealHelper.h"
#include "wexmoorswitchertest/NoMatchPassTerminator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using GenericSwitcher::BoardObjectFacet;
using GenericSwitcher::FacetUtils;

namespace
{
// Hero mode as a plain flag that a test may flip at any time, before or between swaps. The bonus
// is reported as not yet given, even after SetHeroModeBonusGiven.
class FixedHeroMode : public IHeroModeModel
{
public:
    bool IsInHeroMode() const override { return heroMode; }
    bool HasHeroBonusEverBeenGiven() const override { return false; }
    void SetInHeroMode() override { heroMode = true; }
    void SetHeroModeBonusGiven() override {}

    bool heroMode = false;
};

// A board with what the steals need, and a record of what they did.
class StealBoard : public GameBoard
{
public:
    // The three unmanaged registrations pass the addresses of this object's own members, so a test
    // that changes heroMode after construction changes what the steals read at the next swap.
    explicit StealBoard(const char* text, unsigned int stealType = RABBIT) : GameBoard(text), stealTypeId(stealType)
    {
        locator.RegisterUnmanagedSingleton<IHeroModeModel, FixedHeroMode>(&heroMode);
        locator.RegisterSingleton<StealModel, StealModel>();
        locator.RegisterUnmanagedSingleton<GenericSwitcher::IPassTerminator, NoMatchPassTerminator>(&terminator);
        locator.RegisterUnmanagedValue("stealTypeId", &stealTypeId);
        terminator.SetBoard(&Board());
        // What the steals announce becomes text in the order heard, so one list shows both content
        // and order. STEAL is noted by the piece taken, KNOCKED_OUT by the creature.
        dispatcher.AddEventListener(StealEvent::STEAL, [this](const Flash::Event& event)
                                    { Note("stole", static_cast<const StealEvent&>(event).boardObject); });
        dispatcher.AddEventListener(StealEvent::KNOCKED_OUT, [this](const Flash::Event& event)
                                    { Note("knocked out", static_cast<const StealEvent&>(event).steal); });
        // Takes in whatever is announced as removed, not only creatures. A stolen piece is not:
        // the steal cases expect a "stole" entry and no "left" entry for it.
        dispatcher.AddEventListener(
            GenericSwitcher::BoardObjectsRemovedEvent::REMOVED,
            [this](const Flash::Event& event)
            {
                for (const SP<BoardObjectFacet>& object :
                     static_cast<const GenericSwitcher::BoardObjectsRemovedEvent&>(event).boardObjects)
                    Note("left", object);
            });
    }

    // A template because the events carry different facets; it needs a type id and tile
    // coordinates. A rabbit going from column 0, row 1 becomes "left 716 at 0,1".
    template <typename T>
    void Note(const char* what, const SP<T>& object)
    {
        events.push_back(std::string(what) + " " + std::to_string(object->GetTypeId()) + " at " +
                         std::to_string(object->GetTileCoordinates().GetColumn()) + "," +
                         std::to_string(object->GetTileCoordinates().GetRow()));
    }

    // The steals at the end of a valid swap, run until they are done.
    void EndValidSwap()
    {
        // The helper is new for each swap, so what must outlast a swap, such as a creature's
        // knocked-out counter, is kept outside it.
        StealHelper helper(locator);
        bool done = false;
        // The owner's callback comes once, after the listeners have heard the end.
        int callbacks = 0;
        // Takes the value of done at the moment of the callback. It stays false if the owner is
        // called before the COMPLETE listener has run, which is how the order of the two is
        // checked.
        bool doneAtCallback = false;
        helper.AddEventListener(StealHelperEvent::COMPLETE, [&done](const Flash::Event&) { done = true; });
        helper.SetOnComplete(
            [&]
            {
                ++callbacks;
                doneAtCallback = done;
            });
        helper.Start();
        // No update follows if Start already finished the steals. The limit of 200 turns steals
        // that do not finish into a failed check instead of a hanging test.
        for (int frame = 0; frame < 200 && !done; ++frame)
            helper.Update();
        EXPECT_TRUE(done);
        EXPECT_EQ(callbacks, 1);
        EXPECT_TRUE(doneAtCallback);
    }

    // Gives the first creature on the board, whatever its kind, or a null pointer if there is
    // none, so IsNull answers whether a creature is there.
    SP<StealFacet> Rabbit()
    {
        const CVector<SP<StealFacet>> steals = StealHelper::GetSteals(Board());
        return steals.GetSize() > 0 ? steals[0] : SP<StealFacet>();
    }

    FixedHeroMode heroMode;
    NoMatchPassTerminator terminator;
    unsigned int stealTypeId;
    // Nothing clears this between swaps, so a test that ends several swaps sees the entries of
    // them all.
    std::vector<std::string> events;
};

// The bounds of the first draws: the steal's own. A board left without a possible swap is
// shuffled after a steal, with draws of its own; without a steal every draw counts.
std::vector<unsigned int> FirstDraws(StealBoard& board, size_t count, bool all)
{
    const std::vector<unsigned int>& bounds = board.random.bounds;
    // The min keeps the end inside the list when fewer draws were made than expected; the
    // comparison then fails instead of reading past the end.
    return all ? bounds : std::vector<unsigned int>(bounds.begin(), bounds.begin() + std::min(count, bounds.size()));
}

// Builds a match by hand from column and row pairs, without asking whether the pieces are alike.
// Each cell must hold an object, because its first one is taken, and the list must not be empty,
// because the first matchable is also passed on its own.
SP<GenericSwitcher::Match> MatchAt(GameBoard& board, const std::vector<std::pair<unsigned int, unsigned int>>& cells)
{
    CVector<SP<GenericSwitcher::MatchableFacet>> matchables;
    for (const auto& cell : cells)
        matchables.PushBack(FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, GenericSwitcher::MatchableFacet>(
            board.Board().GetBoardObjectsAtTilePosition(cell.first, cell.second)[0]));
    return SP<GenericSwitcher::Match>(new GenericSwitcher::Match(matchables, matchables[0]));
}
} // namespace

// A counter of 0 is an awake creature, which leaves at the end of the next valid swap. A counter
// above 1 goes down by one per swap, and at 1 the creature leaves: from 3 the first swap gives 2,
// the second 1, and the third takes it off.
TEST(Steals, ACreatureLeavesAtTheEndOfTheValidSwapItsCounterRunsOutIn)
{
    const struct
    {
        const char* name;
        // Set before the first swap ends; 3 is a knock-out with the rabbit's two turns, 1 one
        // with none.
        unsigned int counter;
        int swapsUntilItLeaves;
        bool heroMode;
    } cases[] = {
        {"awake, it leaves at the end of the next valid swap", 0, 1, false},
        {"in hero mode too", 0, 1, true},
        {"knocked out with no turns, it leaves at the end of that swap", 1, 1, false},
        {"knocked out with two turns, it stays two swaps more", 3, 3, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        StealBoard board("ab\n.c\n");
        // The rabbit stands below the apple, so its leaving opens a hole under a piece and shows
        // whether the board falls.
        board.Put(GameBoard::RABBIT, 0, 1);
        board.Rabbit()->GetStealComponent()->SetKnockedOutCounter(c.counter);
        board.heroMode.heroMode = c.heroMode;
        for (int swap = 1; swap < c.swapsUntilItLeaves; ++swap)
        {
            board.EndValidSwap();
            EXPECT_FALSE(board.Rabbit().IsNull()) << "swap " << swap;
        }
        board.EndValidSwap();
        EXPECT_TRUE(board.Rabbit().IsNull());
        // A single entry also means that no new creature comes at the end of the swap in which the
        // old one leaves; that would add a "stole" entry.
        EXPECT_EQ(board.events, std::vector<std::string>{"left 716 at 0,1"});
        // The apple above falls into the hole before the steals are done.
        EXPECT_EQ(board.Kinds(), ". 2\n1 3\n");
    }
}

// A knock-out sets the counter to the kind's turns plus one, 2 + 1 = 3 for the rabbit, and the end
// of the same swap already takes one off.
TEST(Steals, KnockedOutRabbitCountsFromItsKnockOut)
{
    StealBoard board("ab\ncd\n");
    board.Put(GameBoard::RABBIT, 0, 0);
    const SP<StealFacet> rabbit = board.Rabbit();
    EXPECT_TRUE(StealHelper::KnockOut(*rabbit));
    EXPECT_EQ(rabbit->GetStealComponent()->GetKnockedOutCounter(), 3u);
    // A second knock-out is refused and must not start the count again; the countdown below goes
    // on from the first.
    EXPECT_FALSE(StealHelper::KnockOut(*rabbit));
    const unsigned int expected[] = {2, 1};
    for (unsigned int counter : expected)
    {
        board.EndValidSwap();
        EXPECT_EQ(rabbit->GetStealComponent()->GetKnockedOutCounter(), counter);
    }
}

// A steal draws twice, first below 100 and then below the summed weights of the candidates. Two
// apples and two carrots give 2 * 1 + 2 * 3 = 8, shared out row by row: 0 is the apple at 0,0, 1
// to 3 the carrot at 1,0, 4 to 6 the carrot at 0,1 and 7 the apple at 1,1.
TEST(Steals, ABoardWithoutACreatureGetsOneInPlaceOfAWeightedPiece)
{
    // In the case of the possible swaps, moving the carrot at 3,0 one cell to the left makes a row
    // of three carrots. They weigh 3 * 3 = 9 and the apples count nothing, so the limit is 9, and
    // a draw of 0 takes the carrot that would move.
    const struct
    {
        const char* name;
        const char* board;
        bool heroMode;
        std::deque<unsigned int> script;
        std::vector<std::string> events;
        // The limits the random source should be asked for. Where no steal is expected the whole
        // list is compared, so one draw too many fails the case.
        std::vector<unsigned int> bounds;
    } cases[] = {
        {"weights 1 and 3 and a draw of 1 take the second piece",
         "ab\nba\n",
         false,
         {99, 1},
         {"stole 2 at 1,0"},
         {100, 8}},
        {"a draw of 0 takes the first", "ab\nba\n", false, {99, 0}, {"stole 1 at 0,0"}, {100, 8}},
        {"from the possible swaps, carrots only, weighted by their value",
         "bbcb\nadad\n",
         false,
         {0, 0},
         {"stole 2 at 3,0"},
         {100, 9}},
        {"no possible swap: from anywhere", "ab\nba\n", false, {0, 7}, {"stole 1 at 1,1"}, {100, 8}},
        {"hero mode brings none", "ab\nba\n", true, {}, {}, {}},
        {"nothing it takes, nothing it draws", "cd\ndc\n", false, {99}, {}, {100}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        StealBoard board(c.board);
        board.heroMode.heroMode = c.heroMode;
        board.random.script = c.script;
        board.EndValidSwap();
        EXPECT_EQ(board.events, c.events);
        EXPECT_EQ(FirstDraws(board, c.bounds.size(), c.events.empty()), c.bounds);
        EXPECT_EQ(board.Rabbit().IsNull(), c.events.empty());
        // One turn is left until the next steal in each case, also where hero mode or a lack of
        // pieces to take kept the creature away.
        EXPECT_EQ(board.locator.Resolve<StealModel>()->GetNumberOfTurnsLeftUntilNextSteal(), 1u);
    }
}

// Kind 799 gets its rows from each case, so weights can vary without touching the rabbit. With
// carrots at 0 and apples at 2, the two apples make a limit of 2 * 2 = 4, and a draw of 0 takes
// the first apple.
TEST(Steals, RowsOfWeightZeroAreNoCandidatesAndAnUnknownKindBringsNoCreature)
{
    // The text stops inside the list of rows. Each case adds its rows, then the brackets that
    // close the list, the steal, the components and the kind.
    const std::string kind = "{\"id\": 799, \"components\": {\"instanceId\": {}, \"tileCoordinates\": {}, "
                             "\"pathBlocking\": {}, \"steal\": {\"knockedOutTurns\": 0, \"steals\": [";
    const struct
    {
        const char* name;
        std::string rows;
        unsigned int stealType;
        std::vector<std::string> events;
        // With every weight 0 the draw below 100 is still made and only the weighted one is left
        // out. For a kind without a description not even the first is made.
        std::vector<unsigned int> bounds;
    } cases[] = {
        {"carrots of weight 0 are never taken",
         "{\"typeId\": 2, \"weight\": 0}, {\"typeId\": 1, \"weight\": 2}",
         799,
         {"stole 1 at 0,0"},
         {100, 4}},
        {"with every weight 0 no creature comes and nothing is drawn",
         "{\"typeId\": 2, \"weight\": 0, \"stealFromPossibleSwaps\": true}, {\"typeId\": 1, \"weight\": 0}",
         799,
         {},
         {100}},
        {"a kind nobody describes", "", 999, {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        StealBoard board("ab\nba\n", c.stealType);
        board.Describe(kind + c.rows + "]}}}");
        board.random.script = {99, 0};
        LogCapture log;
        board.EndValidSwap();
        EXPECT_EQ(board.events, c.events);
        EXPECT_EQ(FirstDraws(board, c.bounds.size(), c.events.empty()), c.bounds);
        // Only the kind without a description is logged; rows of weight 0 are a valid description
        // and stay silent.
        EXPECT_EQ(log.Messages().empty(), c.stealType != 999);
        EXPECT_EQ(board.locator.Resolve<StealModel>()->GetNumberOfTurnsLeftUntilNextSteal(), 1u);
    }
}

// The command runs by itself on matches made by hand, so position and counter alone decide. With
// the rabbit at 1,1, the cells 0,1, 2,1, 1,0 and 1,2 touch it, 0,0 and 2,2 share only a corner
// with it, and 1,3 lies two rows down.
TEST(Steals, AMatchKnocksOutAnAwakeCreatureOrthogonallyNextToIt)
{
    const struct
    {
        const char* name;
        std::vector<std::pair<unsigned int, unsigned int>> match;
        // The 2 is a creature in the middle of its knock-out: it must keep that 2 and raise no
        // second event.
        unsigned int counterBefore;
        bool knockedOut;
    } cases[] = {
        {"beside it, twice over: once", {{0, 1}, {2, 1}, {1, 2}}, 0, true},
        {"above it", {{1, 0}}, 0, true},
        {"diagonal", {{0, 0}, {2, 2}}, 0, false},
        {"two cells away", {{1, 3}}, 0, false},
        {"already knocked out", {{0, 1}}, 2, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        StealBoard board("abc\nd.e\nabc\ndef\n");
        board.Put(GameBoard::RABBIT, 1, 1);
        board.Rabbit()->GetStealComponent()->SetKnockedOutCounter(c.counterBefore);
        CVector<SP<GenericSwitcher::Match>> matches;
        matches.PushBack(MatchAt(board, c.match));
        KnockoutStealsCommand(board.locator,
                              GenericSwitcher::MatchedEvent(GenericSwitcher::MatchedEvent::MATCHED, matches))
            .Execute();
        EXPECT_EQ(board.events,
                  c.knockedOut ? std::vector<std::string>{"knocked out 716 at 1,1"} : std::vector<std::string>());
        EXPECT_EQ(board.Rabbit()->GetStealComponent()->GetKnockedOutCounter(), c.knockedOut ? 3u : c.counterBefore);
    }
}

// Here the running level starts the steals itself. The target of 30 apples is far more than one
// match brings, which keeps the level from being won and from entering hero mode, where no
// creature comes.
TEST(Steals, InALevelARabbitComesAfterAValidSwapAndLeavesAfterTheNext)
{
    SP<GrellSwitcherLevelDTO> level = TestLevelHost::MakeLevel(4, 10, {{1, 30}}, TestLevelHost::AppleBoard());
    level->SetStealTypeId(716);
    TestLevelHost host;
    host.Start(level);
    std::vector<std::string> events;
    // The pointer is captured by value because the loop variable is gone when the events come.
    // Comparing addresses works as both pointers lead to the constants themselves.
    for (const CStringId* type : {&StealEvent::STEAL, &StealEvent::STEALS_DONE})
        host.LevelDispatcher().AddEventListener(*type, [&events, type](const Flash::Event&)
                                                { events.push_back(type == &StealEvent::STEAL ? "steal" : "done"); });
    // Pieces cleared by matches come through the same event, so everything but type 716 is passed
    // over.
    host.LevelDispatcher().AddEventListener(
        GenericSwitcher::BoardObjectsRemovedEvent::REMOVED,
        [&events](const Flash::Event& event)
        {
            for (const SP<BoardObjectFacet>& object :
                 static_cast<const GenericSwitcher::BoardObjectsRemovedEvent&>(event).boardObjects)
            {
                if (object->GetTypeId() == 716)
                    events.push_back("rabbit left");
            }
        });
    bool newTurn = false;
    host.LevelDispatcher().AddEventListener(GenericSwitcher::GameTurnEvent::NEW_TURN,
                                            [&newTurn](const Flash::Event&) { newTurn = true; });
    const auto rabbits = [&host]()
    { return StealHelper::GetSteals(host.Resolve<GenericSwitcher::IBoardModel>()).GetSize(); };

    // A refused swap brings none.
    host.Swap(0, 0, 1, 0);
    // A refused swap also leads to a new turn, and the steals are announced as done, so the same
    // wait serves for every swap of this test.
    EXPECT_TRUE(host.RunUntil([&newTurn]() { return newTurn; }));
    EXPECT_EQ(events, std::vector<std::string>{"done"});
    EXPECT_EQ(rabbits(), 0);

    // A flag left true from the last turn would end the next RunUntil at once.
    newTurn = false;
    events.clear();
    host.Swap(2, 6, 2, 7);
    EXPECT_TRUE(host.RunUntil([&newTurn]() { return newTurn; }));
    EXPECT_EQ(events, (std::vector<std::string>{"steal", "done"}));
    EXPECT_EQ(rabbits(), 1);

    // Two outcomes are right for this swap. An awake rabbit leaves and no new one comes in its
    // place; one knocked out by the swap's matches starts at 3 and stands at 2 after the steals.
    newTurn = false;
    events.clear();
    // The board has changed since the level began, so a swap that matches is asked of the board
    // instead of being written down.
    const CVector<SP<GenericSwitcher::PossibleSwap>> swaps =
        host.Resolve<GenericSwitcher::IBoardModel>().GetPossibleSwaps();
    ASSERT_GT(swaps.GetSize(), 0);
    host.Swap(swaps[0]);
    EXPECT_TRUE(host.RunUntil([&newTurn]() { return newTurn; }));
    // Unless the swap's matches knocked it out first.
    if (rabbits() == 0)
        EXPECT_EQ(events, (std::vector<std::string>{"rabbit left", "done"}));
    else
        EXPECT_EQ(StealHelper::GetSteals(host.Resolve<GenericSwitcher::IBoardModel>())[0]
                      ->GetStealComponent()
                      ->GetKnockedOutCounter(),
                  2u);
}

// One event from each step goes into a single list, which makes the order of the steps visible.
// Only the first four entries are compared, because later passes may add more.
TEST(Steals, InTheMatchedPhaseAKnockOutFollowsTheMatchEffectsAndPrecedesTheCollection)
{
    // The bottom row's three apples form next to the rabbit at 3,7.
    std::vector<std::string> rows = TestLevelHost::AppleBoard();
    // Frees the cell for the rabbit, which the level places there from the start instead of a
    // steal bringing it.
    rows[7][3] = '.';
    SP<GrellSwitcherLevelDTO> level = TestLevelHost::MakeLevel(
        4, 10, {{1, 30}}, rows, &GrellGameModeEnum::GRELL_CLASSIC, {50, 75, 100}, {{3, 7, 716}});
    level->SetStealTypeId(716);
    TestLevelHost host;
    host.Start(level);
    std::vector<std::string> order;
    const struct
    {
        const CStringId* type;
        const char* name;
    } recorded[] = {{&BonusAccumulatorsUpdatedEvent::BONUS_QUANTITY_CHANGED, "bonus"},
                    {&StealEvent::KNOCKED_OUT, "knocked out"},
                    {&GenericSwitcher::BoardObjectsCollectedEvent::COLLECTED, "collected"}};
    for (const auto& r : recorded)
        host.LevelDispatcher().AddEventListener(*r.type, [&order, name = r.name](const Flash::Event&)
                                                { order.push_back(name); });
    host.Swap(2, 6, 2, 7);
    // No event of this name is expected; the call runs the level up to the limit of 120, so that
    // the move and its steals are over.
    host.RunUntilShellReceives(CStringId("never"), 120);
    // The first pass: the bonus reset and the three's outline, the knock-out, the collection.
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4),
              (std::vector<std::string>{"bonus", "bonus", "knocked out", "collected"}));
    const CVector<SP<StealFacet>> steals = StealHelper::GetSteals(host.Resolve<GenericSwitcher::IBoardModel>());
    ASSERT_EQ(steals.GetSize(), 1);
    // The knock-out set 3 and the steals at the end of the same swap took one off.
    EXPECT_EQ(steals[0]->GetStealComponent()->GetKnockedOutCounter(), 2u);
}
