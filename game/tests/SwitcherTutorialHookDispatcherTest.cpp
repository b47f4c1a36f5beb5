// Tutorial hooks raised by the level, as the shell receives them.

#include "switcher/model/tutorial/SwitcherTutorialHookDispatcher.h"

#include "gametest/TestLevelHost.h"
#include "genericswitcher/event/BoosterSelectEvent.h"
#include "genericswitcher/event/BoosterUsedEvent.h"
#include "genericswitcher/event/GameOverDialogClosedEvent.h"
#include "genericswitcher/event/SwapEvent.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/PossibleSwapsModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "switcher/event/RetryButtonClickedEvent.h"
#include "switcher/event/TileCoordinatesSelectEvent.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The value is preset to 0xffffffff, so a parameter that was not sent reads back as that number;
// the tile cases below use this to show that their hook has no levelId.
unsigned int Parameter(const TutorialParameters& parameters, const char* name)
{
    unsigned int value = 0xffffffffu;
    parameters.GetParameter(name, value);
    return value;
}

// Taps the first possible swap of the turn and waits for the move to end.
void PlayValidSwap(TestLevelHost& host)
{
    // The count is taken before the swap because the host keeps the hooks of earlier moves. On a
    // second call it is 1, and the wait below ends at 2, not on the hook already there.
    const size_t movesEnded = host.Hooks(TutorialHooks::MOVE_ENDED).size();
    // Fetched anew for each move, since the one before changed the board. The list is indexed
    // unchecked, so the board must offer a swap when this is called.
    const SP<GenericSwitcher::PossibleSwap> swap =
        host.Resolve<GenericSwitcher::PossibleSwapsModel>().GetPossibleSwaps()[0];
    host.Swap(swap);
    // A failed ASSERT leaves only this helper, which is why it returns void; the calling test goes
    // on and fails again at its own counts.
    ASSERT_TRUE(
        host.RunUntil([&host, movesEnded]() { return host.Hooks(TutorialHooks::MOVE_ENDED).size() > movesEnded; }));
}

// Taps two neighbours whose swap matches nothing; the level swaps them back at once.
void PlayRefusedSwap(TestLevelHost& host)
{
    GenericSwitcher::IBoardModel& board = host.Resolve<GenericSwitcher::IBoardModel>();
    for (unsigned int row = 0; row < 8; ++row)
    {
        // Only neighbours within a row are tried: stopping at column + 1 < 8 makes the last pair 6
        // and 7, so the right-hand tile stays on the board.
        for (unsigned int column = 0; column + 1 < 8; ++column)
        {
            const SP<GenericSwitcher::SwappableFacet> first = board.GetSwappableAtTilePosition(column, row);
            const SP<GenericSwitcher::SwappableFacet> second = board.GetSwappableAtTilePosition(column + 1, row);
            // A tile may have no swappable, so both are checked before the board is asked about
            // them.
            if (first && second && !board.WouldSwapResultInMatches(first, second))
            {
                host.Swap(column, row, column + 1, row);
                // One frame instead of a wait for MOVE_ENDED: a refused swap raises no such hook,
                // so the wait used for a valid swap would not be met.
                host.Frame();
                return;
            }
        }
    }
    FAIL() << "no pair of neighbours swaps without a match";
}
} // namespace

// Puts each event straight on the level's dispatcher, so no move or dialog has to be played to
// raise it, then checks which hook arrives and exactly which parameters it has.
TEST(SwitcherTutorialHookDispatcher, LevelEventsBecomeHooksWithTheirParameters)
{
    // Each of these may be a lesson's step: each says whether the player made it.
    struct SCase
    {
        const char* name;
        std::shared_ptr<Flash::Event> event;
        const CStringId* hook;
        // Whether the hook names its level; false for the two tile cases.
        bool levelId;
        // 0 stands for no boosterId parameter at all, so a case cannot expect a booster whose id
        // is 0.
        unsigned int boosterId;
        // 1 when the player made the step, 0 when the game did; it is expected on every hook here.
        unsigned int player;
    };
    // Empty swappables are enough for the swap event, since its hook is expected to carry only
    // levelId and player.
    const SP<GenericSwitcher::SwappableFacet> none;
    const SCase cases[] = {
        {"valid swap", std::make_shared<GenericSwitcher::SwapEvent>(GenericSwitcher::SwapEvent::SWAP_VALID, none, none),
         &TutorialHooks::SWAPPED, true, 0, 1},
        {"booster selected",
         std::make_shared<GenericSwitcher::BoosterSelectEvent>(GenericSwitcher::BoosterSelectEvent::SELECTED_IN_VIEW,
                                                               8),
         &TutorialHooks::BOOSTER_SELECTED, true, 8, 1},
        {"booster used by the player",
         std::make_shared<GenericSwitcher::BoosterUsedEvent>(GenericSwitcher::BoosterUsedEvent::BOOSTER_USED, 9, true),
         &TutorialHooks::BOOSTER_USED, true, 9, 1},
        // Bought before the level, or delivered by a purchase: the game's own.
        {"booster used by the game",
         std::make_shared<GenericSwitcher::BoosterUsedEvent>(GenericSwitcher::BoosterUsedEvent::BOOSTER_USED, 9, false),
         &TutorialHooks::BOOSTER_USED, true, 9, 0},
        // The two game-over hooks go crosswise; the shell's tutorials treat them alike.
        {"dialog closed",
         std::make_shared<GenericSwitcher::GameOverDialogClosedEvent>(
             GenericSwitcher::GameOverDialogClosedEvent::CLOSED),
         &TutorialHooks::GAME_OVER_DIALOG_RETRY, true, 0, 1},
        {"retry button", std::make_shared<RetryButtonClickedEvent>(RetryButtonClickedEvent::RETRY_BUTTON_CLICKED),
         &TutorialHooks::GAME_OVER_DIALOG_CLOSED, true, 0, 1},
        {"tile selected",
         std::make_shared<TileCoordinatesSelectEvent>(
             TileCoordinatesSelectEvent::TILE_SELECTED,
             SP<GenericSwitcher::TileCoordinates>(new GenericSwitcher::TileCoordinates(1, 1))),
         &TutorialHooks::BOARD_TILE_SELECTED, false, 0, 1},
        {"tile proposed by the game",
         std::make_shared<TileCoordinatesSelectEvent>(
             TileCoordinatesSelectEvent::TILE_SELECTED,
             SP<GenericSwitcher::TileCoordinates>(new GenericSwitcher::TileCoordinates(1, 1)), false),
         &TutorialHooks::BOARD_TILE_SELECTED, false, 0, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new host for each case: two hooks appear in two cases each, and the single hook
        // expected below must come from this event alone.
        TestLevelHost host;
        host.Start(TestLevelHost::MakeLevel(6, 10, {{1, 3}}, TestLevelHost::AppleBoard()));
        host.LevelDispatcher().DispatchEvent(*c.event);
        const std::vector<HeadlessLevelHost::SShellEvent> hooks = host.Hooks(*c.hook);
        ASSERT_EQ(1u, hooks.size());
        EXPECT_EQ(c.levelId ? 6u : 0xffffffffu, Parameter(hooks[0].parameters, "levelId"));
        // The size rules out parameters nobody expected: a booster hook has levelId, boosterId and
        // player, 1 + 1 + 1 = 3, a swap has 2 and a tile only player, 1.
        EXPECT_EQ((c.levelId ? 1 : 0) + (c.boosterId != 0 ? 1 : 0) + 1, hooks[0].parameters.GetSize());
        EXPECT_EQ(c.player, Parameter(hooks[0].parameters, "player"));
        if (c.boosterId != 0)
        {
            EXPECT_EQ(c.boosterId, Parameter(hooks[0].parameters, "boosterId"));
        }
    }
}

TEST(SwitcherTutorialHookDispatcher, MoveEndedCountsOnlyValidSwaps)
{
    TestLevelHost host;
    host.Start(TestLevelHost::MakeLevel(6, 10, {{1, 30}}, TestLevelHost::AppleBoard()));
    PlayValidSwap(host);
    // Refused between valid swaps, not after them, so that counting it would show in the numbers:
    // the moves would then read 1, 3, 4 instead of 1, 2, 3.
    PlayRefusedSwap(host);
    PlayValidSwap(host);
    PlayValidSwap(host);

    const std::vector<HeadlessLevelHost::SShellEvent> movesEnded = host.Hooks(TutorialHooks::MOVE_ENDED);
    ASSERT_EQ(3u, movesEnded.size());
    for (unsigned int move = 1; move <= 3; ++move)
    {
        // Moves are numbered from 1 and the recorded hooks from 0, hence the index move - 1.
        EXPECT_EQ(move, Parameter(movesEnded[move - 1].parameters, "move"));
        EXPECT_EQ(6u, Parameter(movesEnded[move - 1].parameters, "levelId"));
    }
    // Four swaps were tapped, but the refused one raises no SWAPPED hook either.
    EXPECT_EQ(3u, host.Hooks(TutorialHooks::SWAPPED).size());
}

TEST(SwitcherTutorialHookDispatcher, AnAnimationStepsHookCarriesTheLevelIdBesidesItsOwn)
{
    TestLevelHost host;
    host.Start(TestLevelHost::MakeLevel(6, 10, {{1, 3}}, TestLevelHost::AppleBoard()));
    TutorialParameters parameters;
    // The type is spelled out because Parameter reads an unsigned int, while a bare 2 would be an
    // int.
    parameters.SetParameter<unsigned int>("turn", 2);
    // Called on the level's own dispatcher, without an event, with parameters that hold only the
    // turn; the levelId checked below must therefore be added on the way to the shell.
    host.Resolve<SwitcherTutorialHookDispatcher>().HandlePlaybackStepHook(TutorialHooks::NEW_TURN, parameters);

    const std::vector<HeadlessLevelHost::SShellEvent> hooks = host.Hooks(TutorialHooks::NEW_TURN);
    ASSERT_EQ(1u, hooks.size());
    EXPECT_EQ(2u, Parameter(hooks[0].parameters, "turn"));
    EXPECT_EQ(6u, Parameter(hooks[0].parameters, "levelId"));
}
