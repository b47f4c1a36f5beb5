// Levels played end to end through the module, as the shell sees them.

#include "boss/model/BossDifficultySelectionEnum.h"
#include "gametest/TestLevelHost.h"
#include "genericswitcher/event/BoardObjectsShuffledEvent.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/GameTurnEvent.h"
#include "genericswitcher/event/SwitcherEvent.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "shared/event/TutorialHookEvent.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/level/GameModeConfigurations.h"
#include "switcher/event/EndGameSwipeEvent.h"
#include "switcher/event/HeroModeEvent.h"
#include "switcher/model/GrellBossSwitcherGameModeConfigurationDTO.h"
#include "switcher/model/IHeroModeModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

namespace
{
// The tests rely on apples at 0,7 and 1,7 and one at 2,6: swapping 2,6 with 2,7 makes a row of
// three at the bottom. A test that replaces row 6 or row 7 has to keep these apples.
const std::vector<std::string> APPLE_BOARD = TestLevelHost::AppleBoard();

const unsigned int FOUNTAIN = 705;

// The reference leads into the recorded event, so it holds only as long as that event does.
const CStringId& Hook(const HeadlessLevelHost::SShellEvent& received) { return received.hook; }

// Plays one swap and waits until its move is over. Hooks pile up through the whole level, so their
// number is taken before the swap and one more is awaited; false means that the run gave up first.
bool PlayMove(TestLevelHost& host, unsigned int column, unsigned int row, unsigned int otherColumn,
              unsigned int otherRow)
{
    const size_t ended = host.Hooks(TutorialHooks::MOVE_ENDED).size();
    host.Swap(column, row, otherColumn, otherRow);
    return host.RunUntil([&host, ended]() { return host.Hooks(TutorialHooks::MOVE_ENDED).size() > ended; });
}

// The types standing in the cell, sorted.
std::vector<unsigned int> TypesAt(TestLevelHost& host, unsigned int column, unsigned int row)
{
    std::vector<unsigned int> types;
    for (const SP<GenericSwitcher::BoardObjectFacet>& object :
         host.Resolve<GenericSwitcher::IBoardModel>().GetBoardObjectsAtTilePosition(column, row))
        types.push_back(object->GetTypeId());
    // Sorting makes the result independent of the order in which the cell holds its objects, so
    // whole lists can be compared.
    std::sort(types.begin(), types.end());
    return types;
}
} // namespace

// The only turn both uses up the moves and brings the three apples needed. The result of a won
// level reaches the shell before the MOVE_ENDED hook, while the failed level in the next test ends
// its move first.
TEST(SwitcherModuleFlow, WonLevelReportsCompletedToTheShellBetweenTheMoveHooks)
{
    TestLevelHost host;
    host.Start(TestLevelHost::MakeLevel(4, 1, {{1, 3}}, APPLE_BOARD));
    host.Swap(2, 6, 2, 7);
    ASSERT_TRUE(host.RunUntilShellReceives(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED));

    const std::vector<CStringId> expected = {TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED,
                                             GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED,
                                             TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED};
    EXPECT_EQ(expected, host.ShellEventTypes());
    ASSERT_EQ(3u, host.ShellEvents().size());
    EXPECT_EQ(TutorialHooks::SWAPPED, Hook(host.ShellEvents()[0]));
    EXPECT_EQ(TutorialHooks::MOVE_ENDED, Hook(host.ShellEvents()[2]));
    const HeadlessLevelHost::SShellEvent& result = host.ShellEvents()[1];
    EXPECT_EQ(4u, result.levelId);
    // The score follows the share of the target that was reached: 3 of 3 apples give 100, while 3
    // of 6 give 50 and 3 of 4 give 75 in the tests below.
    EXPECT_EQ(100u, result.score);
    EXPECT_EQ(3u, result.stars);
    EXPECT_TRUE(result.result == GenericSwitcher::GameResultEnum::FINISHED_SUCCESS);
}

// Running out of moves does not report the failure by itself. The offer holds it back, so no
// LEVEL_FAILED may be counted while the offer is open, and the result comes after both hooks.
TEST(SwitcherModuleFlow, FailedLevelOffersExtraMovesAndReportsFailedWhenTheOfferIsDeclined)
{
    TestLevelHost host;
    host.Start(TestLevelHost::MakeLevel(4, 1, {{1, 6}}, APPLE_BOARD));
    int offers = 0;
    host.LevelDispatcher().AddEventListener(EndGameSwipeEvent::SHOW_END_GAME_SWIPE,
                                            [&offers](const Flash::Event&) { ++offers; });
    host.Swap(2, 6, 2, 7);
    ASSERT_TRUE(host.RunUntil([&offers]() { return offers > 0; }));
    EXPECT_EQ(0, host.Count(GenericSwitcher::SwitcherEvent::LEVEL_FAILED));

    // The extra-moves offer ends the game when the player turns it down.
    host.LevelDispatcher().DispatchEvent(GenericSwitcher::GameEvent(GenericSwitcher::GameEvent::GAME_ENDED));

    const std::vector<CStringId> expected = {TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED,
                                             TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED,
                                             GenericSwitcher::SwitcherEvent::LEVEL_FAILED};
    EXPECT_EQ(expected, host.ShellEventTypes());
    ASSERT_EQ(3u, host.ShellEvents().size());
    EXPECT_EQ(TutorialHooks::SWAPPED, Hook(host.ShellEvents()[0]));
    EXPECT_EQ(TutorialHooks::MOVE_ENDED, Hook(host.ShellEvents()[1]));
    const HeadlessLevelHost::SShellEvent& result = host.ShellEvents()[2];
    EXPECT_EQ(4u, result.levelId);
    EXPECT_EQ(50u, result.score);
    EXPECT_EQ(1u, result.stars);
    EXPECT_TRUE(result.result == GenericSwitcher::GameResultEnum::FINISHED_FAILURE_REASON_UNCOLLECTED_INGREDIENTS);
}

// The targets alone decide whether a failed shuffle ends the level as won or failed. Swapping
// columns 2 and 3 turns "aabacbcd" into "aaabcbcd"; the apples go and "bcbcd" is left, with no
// more than two of a kind, so no order of them makes a row of three.
TEST(SwitcherModuleFlow, ALevelWhoseRequirementsAreMetEndsWonWhenTheShuffleAfterAMoveFails)
{
    // One row of cells and nothing to refill it: the last swap leaves pieces that no arrangement
    // makes playable, so the shuffle after it fails.
    const std::string ROW = "aabacbcd";
    // The apples' match leaves "bccdc", whose swap of the last two cells matches the carrots.
    const std::string TWO_MOVES = "aabaccdc";
    using SSwap = std::array<unsigned int, 4>;
    struct SCase
    {
        const char* name;
        unsigned int levelId;
        unsigned int turns;
        const GenericSwitcher::GameModeEnum* mode;
        std::string row;
        // All but the last are played to the end of their move; the last is the one whose shuffle
        // fails.
        std::vector<SSwap> swaps;
        unsigned int apples;
        bool won;
        // A met target gives 100, and the boss case adds 5 for each of the two moves left, 110 in
        // all. The missed target stays at 3 of 4 apples, which is 75.
        unsigned int score;
        unsigned int stars;
        // In the hero mode case the first swap brings all three apples on level 4 with four moves
        // left, so the second swap is already played in hero mode.
        bool heroMode;
    };
    const SCase cases[] = {
        {"level 1 with moves left",
         1,
         3,
         &GrellGameModeEnum::GRELL_CLASSIC,
         ROW,
         {{2, 7, 3, 7}},
         3,
         true,
         100,
         3,
         false},
        {"the level's last move", 4, 1, &GrellGameModeEnum::GRELL_CLASSIC, ROW, {{2, 7, 3, 7}}, 3, true, 100, 3, false},
        {"in hero mode",
         4,
         5,
         &GrellGameModeEnum::GRELL_CLASSIC,
         TWO_MOVES,
         {{2, 7, 3, 7}, {6, 7, 7, 7}},
         3,
         true,
         100,
         3,
         true},
        {"a boss beaten with two moves left",
         4,
         3,
         &GrellGameModeEnum::GRELL_BOSS,
         ROW,
         {{2, 7, 3, 7}},
         3,
         true,
         100 + 2 * 5,
         3,
         false},
        {"a target missed", 4, 3, &GrellGameModeEnum::GRELL_CLASSIC, ROW, {{2, 7, 3, 7}}, 4, false, 75, 2, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Seven rows without cells leave row 7 as the only playable one, so nothing can fall in
        // from above.
        std::vector<std::string> board(7, "########");
        board.push_back(c.row);
        TestLevelHost host;
        host.Start(TestLevelHost::MakeLevel(c.levelId, c.turns, {{1, c.apples}}, board, c.mode));
        // Counted from before the first swap, so a shuffle that failed after an earlier move would
        // show up as well.
        int failedShuffles = 0;
        host.LevelDispatcher().AddEventListener(GenericSwitcher::BoardObjectsShuffledEvent::SHUFFLE_FAILED,
                                                [&failedShuffles](const Flash::Event&) { ++failedShuffles; });
        for (size_t i = 0; i + 1 < c.swaps.size(); ++i)
            ASSERT_TRUE(PlayMove(host, c.swaps[i][0], c.swaps[i][1], c.swaps[i][2], c.swaps[i][3]));
        const SSwap& last = c.swaps.back();
        // Not played through PlayMove, because the level ends with this move. The wait accepts
        // either result, so a wrong one is named by the checks below instead of running into the
        // limit.
        host.Swap(last[0], last[1], last[2], last[3]);
        ASSERT_TRUE(host.RunUntil(
            [&host]()
            {
                return host.Count(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED) +
                           host.Count(GenericSwitcher::SwitcherEvent::LEVEL_FAILED) >
                       0;
            }));
        // Runs on for a while after the result, so that a second result event would break the
        // counts of exactly one.
        host.RunUntil([]() { return false; }, 60);

        EXPECT_EQ(1, failedShuffles);
        EXPECT_EQ(c.heroMode, host.Resolve<IHeroModeModel>().IsInHeroMode());
        EXPECT_EQ(c.won ? 1 : 0, host.Count(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED));
        EXPECT_EQ(c.won ? 0 : 1, host.Count(GenericSwitcher::SwitcherEvent::LEVEL_FAILED));
        // The shell also receives hooks, so the loop passes over everything but the result event
        // before it compares the score.
        for (const HeadlessLevelHost::SShellEvent& received : host.ShellEvents())
        {
            if (received.type != GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED &&
                received.type != GenericSwitcher::SwitcherEvent::LEVEL_FAILED)
                continue;
            EXPECT_EQ(c.score, received.score);
            EXPECT_EQ(c.stars, received.stars);
            EXPECT_TRUE(received.result ==
                        (c.won ? GenericSwitcher::GameResultEnum::FINISHED_SUCCESS
                               : GenericSwitcher::GameResultEnum::FINISHED_FAILURE_REASON_SHUFFLE_FAILED));
        }
    }
}

// The move costs one turn, so 3 turns leave two and 1 turn leaves none. The first and third cases
// differ only in the level, the first and last only in the turns, which shows that both conditions
// count.
TEST(SwitcherModuleFlow, HeroModeStartsWhenEveryTargetIsReachedWithMovesLeftFromLevelFourOn)
{
    struct SCase
    {
        unsigned int levelId;
        unsigned int turns;
        bool heroMode;
    };
    const SCase cases[] = {
        {4, 3, true},
        {12, 2, true},
        // Levels 1 to 3 have no hero mode.
        {3, 3, false},
        // The last move reached the targets: nothing is left to play.
        {4, 1, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "level " << c.levelId << ", turns " << c.turns);
        TestLevelHost host;
        host.Start(TestLevelHost::MakeLevel(c.levelId, c.turns, {{1, 3}}, APPLE_BOARD));
        int turns = 0;
        host.LevelDispatcher().AddEventListener(GenericSwitcher::GameTurnEvent::NEW_TURN,
                                                [&turns](const Flash::Event&) { ++turns; });
        host.Swap(2, 6, 2, 7);
        ASSERT_TRUE(host.RunUntil([&host]() { return host.Hooks(TutorialHooks::MOVE_ENDED).size() > 0; }));

        EXPECT_EQ(c.heroMode, host.Resolve<IHeroModeModel>().IsInHeroMode());
        EXPECT_EQ(c.heroMode ? 1 : 0, host.Count(HeroModeEvent::HERO_MODE_STARTED));
        if (c.heroMode)
        {
            // The shell hears of hero mode between the two hooks of the move and gets no result
            // yet.
            const std::vector<CStringId> expected = {TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED,
                                                     HeroModeEvent::HERO_MODE_STARTED,
                                                     TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED};
            EXPECT_EQ(expected, host.ShellEventTypes());
            // The level goes on in hero mode.
            EXPECT_EQ(1, turns);
        }
    }
}

// The bonus belongs to the match and not to its pieces: three apples count 3 + 5 = 8 and four
// count 4 + 5 = 9, where a bonus for each apple would give 18 and 24. The target of 20 lies above
// all expected values.
TEST(SwitcherModuleFlow, EachMatchOfATargetInABossLevelAddsTheMatchBonusOnce)
{
    struct SCase
    {
        const char* name;
        std::string bottomRow;
        unsigned int matchBonus;
        int progress;
    };
    // The apple at (2, 6) swaps down into the bottom row.
    const SCase cases[] = {
        {"three apples and the bonus", "aacdefbc", 5, 3 + 5},
        {"four apples are one match with one bonus", "aacaefbc", 5, 4 + 5},
        {"a boss level without a bonus", "aacdefbc", 0, 3},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> board = APPLE_BOARD;
        // Each row keeps column 2 free of apples so that the one from 2,6 completes the match. In
        // "aacaefbc" it closes the gap between columns 1 and 3, and four apples go at once.
        board[7] = c.bottomRow;
        TestLevelHost host;
        host.Start(TestLevelHost::MakeLevel(
            4, 5, {{1, 20}}, board, &GrellGameModeEnum::GRELL_BOSS, {50, 75, 100}, {},
            SP<const GenericSwitcher::ISwitcherGameModeConfiguration>(
                new GrellBossSwitcherGameModeConfigurationDTO(c.matchBonus, CVector<unsigned int>()))));
        ASSERT_TRUE(PlayMove(host, 2, 6, 2, 7));
        EXPECT_EQ(c.progress, host.Resolve<GenericSwitcher::IItemTargetProgressModel>().GetItemTargetProgressAmount(1));
    }
}

// The shipped boss level's difficulties, the free hard one, medium and the dearest, easy: one
// match of three apples counts the more towards its target, the more the difficulty costs.
TEST(SwitcherModuleFlow, TheShippedBossCountsAMatchTheMoreTheDearerItsDifficulty)
{
    std::ifstream file((std::string(GRELL_RES_DIR) + "/levels/level4.json"), std::ios::binary);
    // The extra brackets around the first iterator keep this a variable; without them the line
    // would declare a function.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Json::CJsonParser parser;
    ASSERT_TRUE(Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size())));
    const Json::CJsonNode* configuration = parser.GetRoot()->GetObjectValue("gameModeConfiguration");
    // The node is dereferenced below, so the test has to stop here if the level has no such entry.
    ASSERT_NE(configuration, nullptr);
    BossGameModeConfigurationDTO boss;
    ASSERT_TRUE(boss.FromJsonObject(*configuration));
    // One entry for each difficulty in the order of the loop, hard, medium, easy; the comparisons
    // at the end rely on these positions.
    std::vector<int> progress;
    for (const BossDifficultySelectionEnum* difficulty :
         {&BossDifficultySelectionEnum::HARD, &BossDifficultySelectionEnum::MEDIUM, &BossDifficultySelectionEnum::EASY})
    {
        SCOPED_TRACE(difficulty->GetName());
        // Stays 0 if no entry has this difficulty, and the match then counts its three apples
        // alone.
        unsigned int matchBonus = 0;
        for (const SP<BossLevelSoftCurrencyInfoDTO>& info : boss.GetInfos())
        {
            if (info->GetDifficulty() == difficulty)
                matchBonus = info->GetMultiplier();
        }
        std::vector<std::string> board = APPLE_BOARD;
        board[7] = "aacdefbc";
        TestLevelHost host;
        host.Start(TestLevelHost::MakeLevel(
            4, 5, {{1, 20}}, board, &GrellGameModeEnum::GRELL_BOSS, {50, 75, 100}, {},
            SP<const GenericSwitcher::ISwitcherGameModeConfiguration>(
                new GrellBossSwitcherGameModeConfigurationDTO(matchBonus, CVector<unsigned int>()))));
        ASSERT_TRUE(PlayMove(host, 2, 6, 2, 7));
        progress.push_back(host.Resolve<GenericSwitcher::IItemTargetProgressModel>().GetItemTargetProgressAmount(1));
    }
    ASSERT_EQ(progress.size(), 3u);
    // The comparison is strict, so two difficulties with the same multiplier fail as well.
    EXPECT_LT(progress[0], progress[1]) << "hard counts no less than medium";
    EXPECT_LT(progress[1], progress[2]) << "medium counts no less than easy";
}

// The change needs the grumpy crop and the fountain in one cell. One pair stands together from the
// start; the other meets only when the crop falls, so both moments are covered.
TEST(SwitcherModuleFlow, GrumpyCropsOnAFountainTurnIntoTheirCropAtTheStartAndAfterAMove)
{
    // A grumpy sun on a fountain from the start; a grumpy onion above the fountain under the
    // bottom-left apple, which falls onto it when the bottom row's apples match.
    std::vector<std::string> board = APPLE_BOARD;
    // The E in column 7 lands on the fountain at 7,3. In row 6 the D takes column 0, above the
    // second fountain, and the apple stays in column 2 because the swap needs it.
    board[3] = "cdefbcdE";
    board[6] = "Deabcdef";
    TestLevelHost host;
    host.Start(TestLevelHost::MakeLevel(4, 5, {{1, 20}}, board, &GrellGameModeEnum::GRELL_CLASSIC, {50, 75, 100},
                                        {{7, 3, FOUNTAIN, true}, {0, 7, FOUNTAIN, true}}));
    // The crop has already changed when Start returns, before any move: it is an ordinary 5, and
    // the fountain is still under it.
    EXPECT_EQ((std::vector<unsigned int>{5, FOUNTAIN}), TypesAt(host, 7, 3));
    EXPECT_EQ((std::vector<unsigned int>{1, FOUNTAIN}), TypesAt(host, 0, 7));

    ASSERT_TRUE(PlayMove(host, 2, 6, 2, 7));
    // The match empties 0,7, the D falls in from 0,6 and becomes an ordinary 4 before the move
    // ends, and the fountain stays.
    EXPECT_EQ((std::vector<unsigned int>{4, FOUNTAIN}), TypesAt(host, 0, 7));
}
