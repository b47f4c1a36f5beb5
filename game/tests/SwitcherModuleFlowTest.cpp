// Levels played end to end through the module, as the shell sees them.

#include "gametest/SwitcherModuleTestShell.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/GameTurnEvent.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "switcher/event/EndGameSwipeEvent.h"
#include "switcher/model/IHeroModeModel.h"

#include <gtest/gtest.h>

namespace
{
const std::vector<std::string> APPLE_BOARD = SwitcherModuleTestShell::AppleBoard();

const CStringId& Hook(const SwitcherModuleTestShell::SReceived& received) { return received.hook; }
} // namespace

TEST(SwitcherModuleFlow, WonLevelReportsCompletedToTheShellBetweenTheMoveHooks)
{
    SwitcherModuleTestShell shell;
    shell.Start(SwitcherModuleTestShell::MakeLevel(4, 1, {{1, 3}}, APPLE_BOARD));
    shell.Swap(2, 6, 2, 7);
    ASSERT_TRUE(shell.RunUntilShellReceives(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED));

    const std::vector<CStringId> expected = {TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED,
                                             GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED,
                                             TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED};
    EXPECT_EQ(expected, shell.ReceivedTypes());
    ASSERT_EQ(3u, shell.shellReceived.size());
    EXPECT_EQ(TutorialHooks::SWAPPED, Hook(shell.shellReceived[0]));
    EXPECT_EQ(TutorialHooks::MOVE_ENDED, Hook(shell.shellReceived[2]));
    const SwitcherModuleTestShell::SReceived& result = shell.shellReceived[1];
    EXPECT_EQ(4u, result.levelId);
    EXPECT_EQ(100u, result.score);
    EXPECT_EQ(3u, result.stars);
    EXPECT_TRUE(result.result == GenericSwitcher::GameResultEnum::FINISHED_SUCCESS);
}

TEST(SwitcherModuleFlow, FailedLevelOffersExtraMovesAndReportsFailedWhenTheOfferIsDeclined)
{
    SwitcherModuleTestShell shell;
    shell.Start(SwitcherModuleTestShell::MakeLevel(4, 1, {{1, 6}}, APPLE_BOARD));
    int offers = 0;
    shell.LevelDispatcher().AddEventListener(EndGameSwipeEvent::SHOW_END_GAME_SWIPE,
                                             [&offers](const Flash::Event&) { ++offers; });
    shell.Swap(2, 6, 2, 7);
    ASSERT_TRUE(shell.RunUntil([&offers]() { return offers > 0; }));
    EXPECT_EQ(0, shell.Count(GenericSwitcher::SwitcherEvent::LEVEL_FAILED));

    // The extra-moves offer ends the game when the player turns it down.
    shell.LevelDispatcher().DispatchEvent(GenericSwitcher::GameEvent(GenericSwitcher::GameEvent::GAME_ENDED));

    const std::vector<CStringId> expected = {TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED,
                                             TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED,
                                             GenericSwitcher::SwitcherEvent::LEVEL_FAILED};
    EXPECT_EQ(expected, shell.ReceivedTypes());
    ASSERT_EQ(3u, shell.shellReceived.size());
    EXPECT_EQ(TutorialHooks::SWAPPED, Hook(shell.shellReceived[0]));
    EXPECT_EQ(TutorialHooks::MOVE_ENDED, Hook(shell.shellReceived[1]));
    const SwitcherModuleTestShell::SReceived& result = shell.shellReceived[2];
    EXPECT_EQ(4u, result.levelId);
    EXPECT_EQ(50u, result.score);
    EXPECT_EQ(1u, result.stars);
    EXPECT_TRUE(result.result == GenericSwitcher::GameResultEnum::FINISHED_FAILURE_REASON_UNCOLLECTED_INGREDIENTS);
}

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
        SwitcherModuleTestShell shell;
        shell.Start(SwitcherModuleTestShell::MakeLevel(c.levelId, c.turns, {{1, 3}}, APPLE_BOARD));
        int turns = 0;
        shell.LevelDispatcher().AddEventListener(GenericSwitcher::GameTurnEvent::NEW_TURN,
                                                 [&turns](const Flash::Event&) { ++turns; });
        shell.Swap(2, 6, 2, 7);
        ASSERT_TRUE(shell.RunUntil([&shell]() { return shell.Hooks(TutorialHooks::MOVE_ENDED).size() > 0; }));

        EXPECT_EQ(c.heroMode, shell.Resolve<IHeroModeModel>().IsInHeroMode());
        EXPECT_EQ(c.heroMode ? 1 : 0, shell.Count(HeroModeEvent::HERO_MODE_STARTED));
        if (c.heroMode)
        {
            const std::vector<CStringId> expected = {TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED,
                                                     HeroModeEvent::HERO_MODE_STARTED,
                                                     TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED};
            EXPECT_EQ(expected, shell.ReceivedTypes());
            // The level goes on in hero mode.
            EXPECT_EQ(1, turns);
        }
    }
}
