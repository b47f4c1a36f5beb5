/*
 * Tests how a level is judged, ended and scored, mostly from tables of cases. Each test builds a
 * GameTestContext, and the rules tests give it star thresholds, targets and progress. Where rules
 * are looked up, the classic or boss class is registered as IGameRules in the context's locator
 * first, and the test or the command under test then works through that locator. Outcomes are read
 * as result names, as counted events or as the score multiplier.
 */
#include "gametest/GameTestLevel.h"
#include "genericswitcher/controller/command/AddScoreFromMatchesCommand.h"
#include "genericswitcher/controller/command/ResetScoreMultiplierCommand.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/MatchScoreAddedEvent.h"
#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "genericswitcher/model/MatchPatternsModel.h"
#include "genericswitcher/model/ScoreModel.h"
#include "genericswitcher/model/matcher/Match.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/controller/HandleGameEndingCommand.h"
#include "switcher/controller/NotifyOfGameEndedCommand.h"
#include "switcher/event/EndGameSwipeEvent.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "switcher/model/GrowthRateModel.h"
#include "switcher/model/SwitcherAttemptsModel.h"
#include "switcher/model/rule/GrellBossGameRules.h"
#include "switcher/model/rule/GrellClassicGameRules.h"
#include "switcher/model/rule/GrellScoreBalancing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using GenericSwitcher::GameResultEnum;

namespace
{
// Picks which rules class a case registers; the tests branch on CLASSIC and treat the other value
// as boss.
enum EMode
{
    CLASSIC,
    BOSS,
};

// One level situation and the verdict expected for it. The entries of targets and progress belong
// together by index, so both lists must have the same length. The results are compared in order,
// so a level that fails for two reasons must list them as the rules report them: uncollected
// before not enough stars.
struct SRulesCase
{
    const char* name;
    EMode mode;
    std::vector<unsigned int> targets;
    std::vector<int> progress;
    int movesLeft;
    bool moveAvailable;
    bool requirementsMet;
    std::vector<std::string> results;
};

// Results are compared by these names, so renaming a result in the enum fails the tests even if
// the logic is unchanged.
const char* const SUCCESS = "finished_success";
const char* const UNCOLLECTED = "finished_failure_reason_uncollected_ingredients";
const char* const NOT_ENOUGH_STARS = "finished_failure_reason_not_enough_stars";

// Thresholds 50, 80, 95 on the growth rate.
const SRulesCase RULES_CASES[] = {
    {"classic, all reached with moves left", CLASSIC, {10, 10}, {10, 10}, 3, true, true, {SUCCESS}},
    {"classic, all reached without moves", CLASSIC, {10, 10}, {10, 10}, 0, false, true, {SUCCESS}},
    {"classic, missed with moves left", CLASSIC, {10, 10}, {10, 5}, 3, true, false, {UNCOLLECTED}},
    {"classic, missed and no star", CLASSIC, {10, 10}, {2, 2}, 0, false, false, {UNCOLLECTED, NOT_ENOUGH_STARS}},
    {"classic, all reached at 99 for a total of 194", CLASSIC, {100, 94}, {100, 94}, 0, false, true, {SUCCESS}},
    {"boss, grown to 100 with moves left", BOSS, {10, 10}, {10, 10}, 3, false, true, {SUCCESS}},
    {"boss, grown past 100", BOSS, {10, 10}, {10, 15}, 3, false, true, {SUCCESS}},
    // The match bonus can carry one target past the total while another is short.
    {"boss, grown past 100 with a target short", BOSS, {10, 10}, {5, 20}, 3, true, false, {UNCOLLECTED}},
    {"boss, out of moves with a target short", BOSS, {10, 10}, {9, 30}, 0, false, false, {UNCOLLECTED}},
    {"boss, 99 because the total is 97", BOSS, {50, 47}, {50, 47}, 0, false, false, {UNCOLLECTED}},
    {"boss, 99 with moves left", BOSS, {50, 47}, {50, 47}, 2, true, false, {UNCOLLECTED}},
    {"boss, half grown", BOSS, {10, 10}, {10, 0}, 4, true, false, {UNCOLLECTED}},
};

// Turns results into their names, keeping the order, so that a mismatch prints readable text
// instead of pointers.
std::vector<std::string> NamesOf(const CVector<SP<GameResultEnum>>& results)
{
    std::vector<std::string> names;
    for (const SP<GameResultEnum>& result : results)
        names.push_back(result->GetName());
    return names;
}

// Resets the counter and then spends moves one at a time until movesLeft remain. It can only go
// down from the count that Reset gives, so a case asking for more moves than that would silently
// run with fewer.
void SetMovesLeft(GenericSwitcher::PlayerMovesModel& moves, int movesLeft)
{
    moves.Reset();
    while (moves.GetNumberOfMovesLeft() > movesLeft)
        moves.DecreaseNumberOfMovesLeft();
}
} // namespace

TEST(GameRules, EachModeDecidesMovesAndRequirementsFromTheGrowthRateAndTheTargets)
{
    for (const SRulesCase& c : RULES_CASES)
    {
        SCOPED_TRACE(c.name);
        // A new context for each case, so neither the registered rules nor the progress carry over
        // from the case before.
        GameTestContext context;
        context.SetThresholds({50, 80, 95});
        context.SetTargets(c.targets, c.progress);
        SetMovesLeft(context.Moves(), c.movesLeft);
        if (c.mode == CLASSIC)
            context.locator.RegisterSingleton<GenericSwitcher::IGameRules, GrellClassicGameRules>();
        else
            context.locator.RegisterSingleton<GenericSwitcher::IGameRules, GrellBossGameRules>();
        const GenericSwitcher::IGameRules& rules = *context.locator.Resolve<GenericSwitcher::IGameRules>();
        // In the boss cases a win also takes away the moves: {10, 10} of {10, 10} with 3 left
        // expects none available. The classic case with the same numbers still lets the player
        // move.
        EXPECT_EQ(rules.IsMoveAvailable(), c.moveAvailable);
        // A win means exactly one result, and that one is success. The same expectation is then
        // checked against HasMetAllRequirementsForLevel, so the two ways of asking the rules
        // cannot drift apart.
        EXPECT_EQ(rules.GetGameResults().GetSize() == 1 &&
                      rules.GetGameResults()[0] == GameResultEnum::FINISHED_SUCCESS,
                  c.requirementsMet);
        EXPECT_EQ(rules.HasMetAllRequirementsForLevel(), c.requirementsMet);
        EXPECT_EQ(NamesOf(rules.GetGameResults()), c.results);
        if (c.mode == BOSS)
        {
            // The boss's meter shows it beaten exactly when the rules give the win.
            CVector<unsigned int> amounts;
            CVector<int> progress;
            for (size_t i = 0; i < c.targets.size(); ++i)
            {
                amounts.PushBack(c.targets[i]);
                progress.PushBack(c.progress[i]);
            }
            // The share must be 100 only for a win. With progress {5, 20} on targets {10, 10} the
            // sum is 25 of 20, yet the first target is short, so the meter must stay off 100
            // although the growth is past it.
            EXPECT_EQ(c.requirementsMet, GrowthRateModel::CalculateBossBeatenShare(
                                             amounts, progress, context.Growth().GetGrowthRate()) == 100u);
        }
    }
}

// What the shell hears at the end: a quit or a failed shuffle of a level whose requirements are
// met wins it (leaving in hero mode, in a boss level the rules end it at once anyway); any
// failure of a level short of them stands.
TEST(GameRules, AQuitOrAFailedShuffleAfterTheRequirementsWereMetEndsTheLevelWon)
{
    const SP<GameResultEnum>& quit = GameResultEnum::FINISHED_FAILURE_REASON_QUIT;
    const SP<GameResultEnum>& shuffle = GameResultEnum::FINISHED_FAILURE_REASON_SHUFFLE_FAILED;
    const SP<GameResultEnum>& creation = GameResultEnum::FINISHED_FAILURE_REASON_BOARD_CREATION_FAILED;
    // Here the targets are fixed at {10, 10}. The failures are what was reported when the level
    // ended, and result is the one name that the level must finally carry.
    const struct
    {
        const char* name;
        EMode mode;
        std::vector<int> progress;
        std::vector<SP<GameResultEnum>> failures;
        std::string result;
    } cases[] = {
        {"classic met, quit", CLASSIC, {10, 10}, {quit}, SUCCESS},
        {"classic met, shuffle failed", CLASSIC, {10, 10}, {shuffle}, SUCCESS},
        {"classic met, no failure", CLASSIC, {10, 10}, {}, SUCCESS},
        {"classic met, board not made", CLASSIC, {10, 10}, {creation}, "finished_failure_reason_board_creation_failed"},
        {"classic short, quit", CLASSIC, {10, 5}, {quit}, "finished_failure_reason_quit"},
        {"boss beaten, quit", BOSS, {10, 15}, {quit}, SUCCESS},
        {"boss short, quit", BOSS, {5, 20}, {quit}, "finished_failure_reason_quit"},
        {"boss short, no failure", BOSS, {5, 20}, {}, UNCOLLECTED},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameTestContext context;
        context.SetThresholds({50, 80, 95});
        context.SetTargets({10, 10}, c.progress);
        if (c.mode == CLASSIC)
            context.locator.RegisterSingleton<GenericSwitcher::IGameRules, GrellClassicGameRules>();
        else
            context.locator.RegisterSingleton<GenericSwitcher::IGameRules, GrellBossGameRules>();
        // The table holds standard vectors, while GetLevelResult takes a CVector, so the failures
        // are copied over. An empty list stands for an end without a reported failure.
        CVector<SP<GameResultEnum>> failures;
        for (const SP<GameResultEnum>& failure : c.failures)
            failures.PushBack(failure);
        // The result is decided from the rules and the failures together. With {10, 10} reached a
        // quit turns into success, but a failed board creation keeps its own name; with {10, 5}
        // the quit stands.
        const SP<GameResultEnum> result =
            NotifyOfGameEndedCommand::GetLevelResult(*context.locator.Resolve<GenericSwitcher::IGameRules>(), failures);
        ASSERT_FALSE(result.IsNull());
        EXPECT_EQ(c.result, result->GetName());
    }
}

TEST(GameRules, ClassicLevelWithTargetsHitButNoStarIsNotWon)
{
    GameTestContext context;
    // A threshold of 101 is not reached by collecting 10 of 10, so the target is hit while no star
    // is earned. This isolates the star requirement: the result list holds that reason alone.
    context.SetThresholds({101});
    context.SetTargets({10}, {10});
    GrellClassicGameRules rules(context.locator);
    EXPECT_FALSE(rules.HasMetAllRequirementsForLevel());
    EXPECT_EQ(NamesOf(rules.GetGameResults()), std::vector<std::string>{NOT_ENOUGH_STARS});
}

TEST(GameRules, GameEndingEndsAWonLevelAndOffersMovesOtherwise)
{
    // The two cases differ by a single collected piece: 10 of 10 ends the level, 9 of 10 leads to
    // the offer of more moves.
    const struct
    {
        std::vector<int> progress;
        bool ended;
    } cases[] = {{{10}, true}, {{9}, false}};
    for (const auto& c : cases)
    {
        GameTestContext context;
        context.SetThresholds({10});
        context.SetTargets({10}, c.progress);
        context.locator.RegisterSingleton<GenericSwitcher::IGameRules, GrellClassicGameRules>();
        context.locator.RegisterSingleton<SwitcherAttemptsModel, SwitcherAttemptsModel>();
        int ended = 0;
        int offered = 0;
        // Both counters are attached before the command runs, because it sends its event during
        // Execute. Checking both shows that one outcome also excludes the other.
        context.Count(GenericSwitcher::GameEvent::GAME_ENDED, ended);
        context.Count(EndGameSwipeEvent::SHOW_END_GAME_SWIPE, offered);
        HandleGameEndingCommand(context.locator).Execute();
        EXPECT_EQ(ended, c.ended ? 1 : 0);
        EXPECT_EQ(offered, c.ended ? 0 : 1);
    }
}

TEST(GameRules, GameModesAreFoundByExactNameWithTheLibrarysAsFallback)
{
    // The last four ids must find nothing: a capital letter, a trailing blank, an empty string and
    // a null pointer. The two library modes show that ids unknown to the game's enum are still
    // looked up in the generic one.
    const struct
    {
        const char* id;
        const GenericSwitcher::GameModeEnum* mode;
    } cases[] = {
        {"grell_classic", &GrellGameModeEnum::GRELL_CLASSIC},
        {"grell_boss", &GrellGameModeEnum::GRELL_BOSS},
        {"grell_collection", &GrellGameModeEnum::GRELL_COLLECTION},
        {"classic", &GenericSwitcher::GameModeEnum::CLASSIC},
        {"drop_down", &GenericSwitcher::GameModeEnum::DROP_DOWN},
        {"Grell_boss", nullptr},
        {"grell_boss ", nullptr},
        {"", nullptr},
        {nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id != nullptr ? c.id : "(null)");
        // Compares addresses, not contents: the lookup must return the shared constant itself,
        // since other code tells modes apart by pointer.
        EXPECT_EQ(GrellGameModeEnum::GetGameModeById(c.id), c.mode);
    }
    EXPECT_EQ(GrellGameModeEnum::GRELL_BOSS.GetId(), CStringId("grell_boss"));
}

TEST(GameRules, ScoreMultiplierStartsAtOneAndGrowsByATenthUpToTen)
{
    GameTestContext context;
    context.locator.RegisterSingleton<GenericSwitcher::IScoreBalancing, GrellScoreBalancing>();
    context.locator.RegisterSingleton<GenericSwitcher::ScoreModel, GenericSwitcher::ScoreModel>();
    context.locator.RegisterSingleton<GenericSwitcher::MatchPatternsModel, GenericSwitcher::MatchPatternsModel>();
    GenericSwitcher::ScoreModel& score = *context.locator.Resolve<GenericSwitcher::ScoreModel>();
    // The first entry is the multiplier before any match, and the listener adds one entry per
    // scored match, so index i holds the value after i matches.
    std::vector<float> multipliers{score.GetCurrentScoreMultiplier()};
    context.dispatcher.AddEventListener(GenericSwitcher::MatchScoreAddedEvent::MATCH_SCORE_ADDED,
                                        [&](const Flash::Event&)
                                        { multipliers.push_back(score.GetCurrentScoreMultiplier()); });

    // A move of a hundred matches: each raises the multiplier the next one scores with.
    CVector<SP<GenericSwitcher::Match>> matches;
    // The matches hold no pieces, since only their number matters to the multiplier.
    for (int i = 0; i < 100; ++i)
        matches.PushBack(SP<GenericSwitcher::Match>(new GenericSwitcher::Match(
            CVector<SP<GenericSwitcher::MatchableFacet>>(), SP<GenericSwitcher::MatchableFacet>())));
    GenericSwitcher::AddScoreFromMatchesCommand(
        context.locator, GenericSwitcher::MatchedEvent(GenericSwitcher::MatchedEvent::MATCHED, matches))
        .Execute();
    ASSERT_EQ(multipliers.size(), 101u);
    // Index 1 expects 1.1, index 90 reaches 10.0, and indices 91 to 100 stay there. The tolerance
    // covers the rounding of a tenth in floating point.
    for (size_t i = 0; i < multipliers.size(); ++i)
        EXPECT_NEAR(multipliers[i], std::min(1.0f + 0.1f * static_cast<float>(i), 10.0f), 1e-3f) << i;
    // At the cap the value must be exactly 10, without the tolerance used above.
    EXPECT_EQ(multipliers.back(), 10.0f);

    // The next move starts at one again.
    GenericSwitcher::ResetScoreMultiplierCommand(context.locator).Execute();
    EXPECT_EQ(score.GetCurrentScoreMultiplier(), 1.0f);
}
