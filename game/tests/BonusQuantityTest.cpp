/*
 * Checks how bonus quantities of crops grow, are cleared and count towards item targets, and when
 * the passes end. Most tests build a small GameBoard from text, register the models a command
 * needs, run the command and compare the bonus grid and the announced cells with a table row.
 * Letters in the board text stand for crops, dots for empty cells and line breaks for rows.
 * Listeners are attached after the setup, so the recorded events come from the command under test
 * alone.
 */
#include "gametest/GameBoard.h"
#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/ItemTargetProgressModel.h"
#include "switcher/controller/AddBonusQuantitiesIfInSuperGrowthModeCommand.h"
#include "switcher/controller/AddBonusQuantityIfSharingTileWithBonusQuantityModifierDueToSwapCommand.h"
#include "switcher/controller/AddBonusQuantityIfSharingWithTileBonusQuantityModifierDueToGameStartCommand.h"
#include "switcher/controller/ResetBonusQuantitiesIfSwapAndFirstPassCommand.h"
#include "switcher/event/AllPassesDoneEvent.h"
#include "switcher/event/BonusAccumulatorsUpdatedEvent.h"
#include "switcher/event/BonusAccumulatorsUpdatedForSuperGrowthEvent.h"
#include "switcher/model/HeroModeModel.h"
#include "switcher/model/PassModel.h"
#include "switcher/model/rule/GrellClassicGameRules.h"
#include "switcher/model/rule/PassTerminator.h"
#include "switcher/util/AddBonusQuantityHelper.h"
#include "switcher/util/UpdateItemTargetProgressHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using GenericSwitcher::PlayerMoveEvent;

namespace
{
// The cells of each announcement of the bonus counters.
template <typename TEvent>
void Record(GameBoard& board, std::vector<std::string>& announced)
{
    // One string is added per event, so the vector shows how often an event came as well as its
    // cells. It is captured by reference and must live as long as events are dispatched.
    board.dispatcher.AddEventListener(
        TEvent::BONUS_QUANTITY_CHANGED, [&announced](const Flash::Event& event)
        { announced.push_back(GameBoard::Cells(static_cast<const TEvent&>(event).accumulators)); });
}

// One row of the fountain test. The start bonus goes to the apple at 0,0, and the expected grid
// covers both crops.
struct SModifierCase
{
    const char* name;
    unsigned int startBonus;
    // The values are columns in row 0, and a repeated column puts two fountains in one cell: {0,
    // 0} is two on the apple, {1} is one on the carrot.
    std::vector<unsigned int> fountainsAtOrigin;
    bool locked;
    // One digit per cell and a line break per row, so "20\n" is an apple with 2 and a carrot with
    // 0. A raise adds 2 but stops at 4: a start of 3 ends at 4, not 5.
    std::string bonuses;
    // An event without cells and no event at all are different results: {""} is one announcement
    // with an empty list, {} is none. Two fountains on one crop name its cell twice in a single
    // announcement.
    std::vector<std::string> announced;
};

// An apple (a target) at 0,0 and a carrot (no target) at 1,0; fountains share the apple's cell
// or the carrot's.
const SModifierCase MODIFIER_CASES[] = {
    {"one fountain raises by 2", 0, {0}, false, "20\n", {"0,0"}},
    {"up to the maximum", 3, {0}, false, "40\n", {"0,0"}},
    {"two fountains, two raises", 0, {0, 0}, false, "40\n", {"0,0 0,0"}},
    {"a lock does not stop a fountain", 0, {0}, true, "20\n", {"0,0"}},
    {"at the maximum already", 4, {0}, false, "40\n", {""}},
    {"a crop of no target never grows", 0, {1}, false, "00\n", {""}},
    {"no fountain, no announcement", 0, {}, false, "00\n", {}},
};
} // namespace

TEST(BonusQuantity, FountainsRaiseTheTargetCropsInTheirCellsAtGameStart)
{
    for (const SModifierCase& c : MODIFIER_CASES)
    {
        SCOPED_TRACE(c.name);
        // A fresh board for each row keeps bonuses and listeners of one case out of the next.
        GameBoard board("ab\n");
        board.level.AddItemTarget(GameBoard::APPLE, 10);
        for (unsigned int column : c.fountainsAtOrigin)
            board.Put(GameBoard::FOUNTAIN, column, 0);
        if (c.locked)
            board.Put(GameBoard::LOCK, 0, 0);
        // The start bonus is set directly on the component, before the recorder is attached; for
        // most rows it adds 0.
        board.CropAt(0, 0)->GetBonusQuantityComponent()->IncreaseBonusQuantity(c.startBonus);
        std::vector<std::string> announced;
        Record<BonusAccumulatorsUpdatedEvent>(board, announced);
        AddBonusQuantityIfSharingWithTileBonusQuantityModifierDueToGameStartCommand(board.locator).Execute();
        EXPECT_EQ(board.Bonuses(), c.bonuses);
        EXPECT_EQ(announced, c.announced);
    }
}

// The game-start command of the test above needs no move, while this one looks at the type of the
// current move.
TEST(BonusQuantity, FountainsRaiseAgainOnlyAfterAValidSwap)
{
    for (PlayerMoveEvent::EType type : {PlayerMoveEvent::SWAP, PlayerMoveEvent::REFUSED_SWAP, PlayerMoveEvent::BOOSTER})
    {
        GameBoard board("a\n");
        board.level.AddItemTarget(GameBoard::APPLE, 10);
        board.Put(GameBoard::FOUNTAIN, 0, 0);
        board.Moves().SetCurrentMoveType(type);
        std::vector<std::string> announced;
        Record<BonusAccumulatorsUpdatedEvent>(board, announced);
        AddBonusQuantityIfSharingTileWithBonusQuantityModifierDueToSwapCommand(board.locator).Execute();
        const bool swap = type == PlayerMoveEvent::SWAP;
        // The crop holds 2 after a valid swap. For a refused swap or a booster it stays at 0, and
        // the next check shows that no event is sent either, not even an empty one.
        EXPECT_EQ(board.CropAt(0, 0)->GetBonusQuantity(), swap ? 2u : 0u) << type;
        EXPECT_EQ(announced.size(), swap ? 1u : 0u) << type;
    }
}

// Compares the two growth rules on the same crops: one for matches, one for fountains. They differ
// only for the locked apple in column 1, which a fountain may raise and a match may not.
TEST(BonusQuantity, MatchesGrowOnlyUnlockedTargetCropsBelowTheirMaximum)
{
    GameBoard board("aab\n");
    board.level.AddItemTarget(GameBoard::APPLE, 10);
    board.Put(GameBoard::LOCK, 1, 0);
    // The first apple begins at 3, one below the maximum, so it still qualifies under both rules
    // in the first row.
    board.CropAt(0, 0)->GetBonusQuantityComponent()->IncreaseBonusQuantity(3);
    AddBonusQuantityHelper helper(board.Board(), board.level);
    // The two rows for column 0 must stay in this order, since the bonus can only be raised
    // between them.
    const struct
    {
        unsigned int column;
        unsigned int bonus;
        bool byMatch;
        bool byModifier;
    } cases[] = {
        {0, 3, true, true},
        {0, 4, false, false},
        {1, 0, false, true},
        {2, 0, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.column);
        const SP<BonusAccumulatorFacet> crop = board.CropAt(c.column, 0);
        // Raises the crop by the difference to the wanted bonus: 3 - 3 adds 0, then 4 - 3 adds 1.
        // The values are unsigned, so a row asking for less than the crop already has would wrap
        // to a huge amount.
        crop->GetBonusQuantityComponent()->IncreaseBonusQuantity(c.bonus - crop->GetBonusQuantity());
        EXPECT_EQ(helper.ShouldIncreaseBonusQuantity(*crop), c.byMatch);
        EXPECT_EQ(helper.ShouldIncreaseBonusQuantityFromBonusQuantityModifier(*crop), c.byModifier);
    }
}

// Each row after the first changes one condition, so together they show that the swap, the first
// pass and being outside hero mode are all required for clearing.
TEST(BonusQuantity, CountersAreClearedOnTheFirstPassOfASwapOutsideHeroMode)
{
    const struct
    {
        const char* name;
        PlayerMoveEvent::EType type;
        // How often the pass counter is increased after the reset, so 1 stands for the first pass
        // and 2 for the second.
        int passes;
        bool heroMode;
        bool cleared;
    } cases[] = {
        {"first pass of a swap", PlayerMoveEvent::SWAP, 1, false, true},
        {"second pass of a swap", PlayerMoveEvent::SWAP, 2, false, false},
        {"first pass of a booster", PlayerMoveEvent::BOOSTER, 1, false, false},
        {"first pass of a swap in hero mode", PlayerMoveEvent::SWAP, 1, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameBoard board("ab\n");
        board.locator.RegisterSingleton<IPassModel, PassModel>();
        board.locator.RegisterSingleton<IHeroModeModel, HeroModeModel>();
        // The pass model takes the move type at its reset, so the type is given here and not
        // through the board's moves.
        board.locator.Resolve<IPassModel>()->Reset(c.type);
        for (int pass = 0; pass < c.passes; ++pass)
            board.locator.Resolve<IPassModel>()->IncreaseCurrentPass();
        if (c.heroMode)
            board.locator.Resolve<IHeroModeModel>()->SetInHeroMode();
        board.level.AddItemTarget(GameBoard::APPLE, 10);
        board.level.AddItemTarget(GameBoard::CARROT, 10);
        board.Put(GameBoard::FOUNTAIN, 0, 0);
        board.Put(GameBoard::FOUNTAIN, 1, 0);
        // Fountains give both crops a bonus of 2 in one step. Both kinds must be targets for this,
        // or the carrot would stay at 0.
        AddBonusQuantityIfSharingWithTileBonusQuantityModifierDueToGameStartCommand(board.locator).Execute();
        // A failed setup stops the test here, since uncleared and never raised counters could not
        // be told apart later.
        ASSERT_EQ(board.Bonuses(), "22\n");
        std::vector<std::string> announced;
        Record<BonusAccumulatorsUpdatedEvent>(board, announced);
        ResetBonusQuantitiesIfSwapAndFirstPassCommand(board.locator).Execute();
        EXPECT_EQ(board.Bonuses(), c.cleared ? "00\n" : "22\n");
        // Clearing announces both cells in one event; when the counters stay, no event is sent.
        EXPECT_EQ(announced, c.cleared ? std::vector<std::string>{"0,0 1,0"} : std::vector<std::string>{});
    }
}

// Covers the conditions for super growth, the limit of five crops and the random order. Each row
// plays a list of moves on one board, so effects that last from one move to the next show up as
// well.
TEST(BonusQuantity, SuperGrowthRaisesUpToFiveRandomCropsInHeroMode)
{
    const struct
    {
        const char* name;
        const char* board;
        // The command runs once per entry. Two swaps raise the crops twice, while a booster move
        // after another move raises nothing more.
        std::vector<PlayerMoveEvent::EType> moves;
        bool heroMode;
        int movesLeft;
        std::string bonuses;
        // Cells appear in the order they were drawn, not in board order, and there is one string
        // per announcement. When no crop qualifies an empty announcement is still made; when a
        // condition fails there is none.
        std::vector<std::string> announced;
        // Index of the first candidate drawn. With 5 on the six-crop board, the last crop at 1,1
        // comes first, followed by 0,0 and 2,0 as zeros take the front of what is left. Rows that
        // omit it draw from the front at once.
        unsigned int firstDraw = 0;
    } cases[] = {
        // Three apples qualify; the carrots are no target and are drawn and dropped.
        {"three of the target", "abab\nba..\n", {PlayerMoveEvent::SWAP}, true, 5, "1010\n01..\n", {"0,0 2,0 1,1"}},
        {"drawn in the level's random order",
         "abab\nba..\n",
         {PlayerMoveEvent::SWAP},
         true,
         5,
         "1010\n01..\n",
         {"1,1 0,0 2,0"},
         5},
        {"every swap raises again",
         "abab\nba..\n",
         {PlayerMoveEvent::SWAP, PlayerMoveEvent::SWAP},
         true,
         5,
         "2020\n02..\n",
         {"0,0 2,0 1,1", "0,0 2,0 1,1"}},
        {"at most five", "aaaa\naaa.\n", {PlayerMoveEvent::SWAP}, true, 5, "1111\n100.\n", {"0,0 1,0 2,0 3,0 0,1"}},
        {"the first booster move only",
         "ab..\n....\n",
         {PlayerMoveEvent::BOOSTER, PlayerMoveEvent::BOOSTER},
         true,
         5,
         "10..\n....\n",
         {"0,0"}},
        {"a booster move after a swap",
         "ab..\n....\n",
         {PlayerMoveEvent::SWAP, PlayerMoveEvent::BOOSTER},
         true,
         5,
         "10..\n....\n",
         {"0,0"}},
        {"a refused swap", "ab..\n....\n", {PlayerMoveEvent::REFUSED_SWAP}, true, 5, "00..\n....\n", {}},
        {"outside hero mode", "ab..\n....\n", {PlayerMoveEvent::SWAP}, false, 5, "00..\n....\n", {}},
        {"no move left", "ab..\n....\n", {PlayerMoveEvent::SWAP}, true, 0, "00..\n....\n", {}},
        {"no crop qualifies", "bb..\n....\n", {PlayerMoveEvent::SWAP}, true, 5, "00..\n....\n", {""}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameBoard board(c.board);
        board.level.AddItemTarget(GameBoard::APPLE, 10);
        board.locator
            .RegisterSingleton<GenericSwitcher::IItemTargetProgressModel, GenericSwitcher::ItemTargetProgressModel>();
        board.locator.RegisterSingleton<GrowthRateModel, GrowthRateModel>();
        board.locator.RegisterSingleton<GenericSwitcher::IGameRules, GrellClassicGameRules>();
        board.locator.RegisterSingleton<IHeroModeModel, HeroModeModel>();
        board.Moves().Reset();
        // Moves are only taken away here, so a row can ask for no more than the number the reset
        // provides.
        while (board.Moves().GetNumberOfMovesLeft() > c.movesLeft)
            board.Moves().DecreaseNumberOfMovesLeft();
        if (c.heroMode)
            board.locator.Resolve<IHeroModeModel>()->SetInHeroMode();
        std::vector<std::string> announced;
        Record<BonusAccumulatorsUpdatedForSuperGrowthEvent>(board, announced);
        for (PlayerMoveEvent::EType move : c.moves)
        {
            // The first candidate left, after the case's first draw, so the draws are easy to follow.
            board.random.script.assign(10, 0u);
            // Ten draws are enough for these boards, which hold at most seven crops; crops that do
            // not qualify use up a draw too.
            board.random.script.front() = c.firstDraw;
            board.Moves().SetCurrentMoveType(move);
            AddBonusQuantitiesIfInSuperGrowthModeCommand(board.locator,
                                                         AllPassesDoneEvent(AllPassesDoneEvent::ALL_PASSES_DONE))
                .Execute();
            board.random.script.clear();
        }
        // The grid shows the sum over all moves: two swaps leave 2 on each apple, while the
        // announcements stay separate.
        EXPECT_EQ(board.Bonuses(), c.bonuses);
        EXPECT_EQ(announced, c.announced);
    }
}

// A collected crop counts 1 plus its bonus, and only if its kind is a target.
TEST(BonusQuantity, CollectedCropsCountTheirItemValueTowardsTheirTargets)
{
    GameBoard board("abc\n");
    board.level.AddItemTarget(GameBoard::APPLE, 10);
    board.level.AddItemTarget(GameBoard::CARROT, 10);
    board.locator
        .RegisterSingleton<GenericSwitcher::IItemTargetProgressModel, GenericSwitcher::ItemTargetProgressModel>();
    GenericSwitcher::IItemTargetProgressModel& progress =
        *board.locator.Resolve<GenericSwitcher::IItemTargetProgressModel>();
    progress.Reset();
    // Only the apple gets a bonus, so it must count 3 (1 + 2) and the plain carrot 1.
    board.CropAt(0, 0)->GetBonusQuantityComponent()->IncreaseBonusQuantity(2);
    UpdateItemTargetProgressHelper helper(board.level, progress);
    for (unsigned int column = 0; column < 3; ++column)
        helper.IncreaseProgressWithBoardObject(board.Board().GetBoardObjectsAtTilePosition(column, 0)[0]);
    // A fountain has no item value: it would count 1, were it a target.
    helper.IncreaseProgressWithBoardObject(board.Put(GameBoard::FOUNTAIN, 0, 0));
    EXPECT_EQ(progress.GetItemTargetProgressAmount(GameBoard::APPLE), 3);
    EXPECT_EQ(progress.GetItemTargetProgressAmount(GameBoard::CARROT), 1);
    // The third crop and the fountain are no targets, so passing them in must not create further
    // entries.
    EXPECT_EQ(progress.GetItemTargetProgresses().GetSize(), 2);
}

// Three equal crops in a row keep the passes going. The checkered board has no such row, and in
// the last one a gap separates the two equal crops.
TEST(BonusQuantity, PassesGoOnWhileTheBoardHoldsAMatch)
{
    const struct
    {
        const char* board;
        bool terminate;
    } cases[] = {{"aaa\nbcb\n", false}, {"aba\nbab\n", true}, {"a.a\n...\n", true}};
    for (const auto& c : cases)
    {
        GameBoard board(c.board);
        board.locator.RegisterSingleton<GenericSwitcher::IPassTerminator, PassTerminator>();
        EXPECT_EQ(board.locator.Resolve<GenericSwitcher::IPassTerminator>()->ShouldTerminatePass(), c.terminate)
            << c.board;
    }
    // Without any registered service the terminator ends the pass, so a missing board cannot keep
    // the passes running.
    Robotlegs::ServiceLocator empty;
    EXPECT_TRUE(PassTerminator(empty).ShouldTerminatePass());
}
