/*
 * Checks how the context wires a game together and how events carry it from startup through
 * preparation, turns and the end of a move to shutdown. Most tests build a game from a level text
 * and a seed, call Start, which makes the models available to Resolve, and then Prepare, which
 * fills the board and begins the first turn. After that they dispatch events or play hints and
 * read the models and counters. Listeners added after Start run behind the context's own, which
 * affects the order they record. The seed sources and the restoring of a saved seed are covered as
 * well.
 */
#include "genericswitcher/controller/SwitcherContext.h"

#include "genericswitcher/event/BoardObjectsCreatedEvent.h"
#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/event/PassPhaseEvent.h"
#include "genericswitcher/event/SetSeedEvent.h"
#include "genericswitcher/event/SwapEvent.h"
#include "genericswitcher/model/ClockSeedSource.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "genericswitcher/model/GameStatesModel.h"
#include "genericswitcher/model/IGameFailureResults.h"
#include "genericswitcher/model/RandomNumbersModel.h"
#include "genericswitcher/model/ReplaySeedSource.h"
#include "genericswitcher/model/generator/DropDownGameModeConfiguration.h"
#include "genericswitcher/model/generator/DropDownGameModeRandomBoardGenerator.h"
#include "robotlegs/ContextEvent.h"
#include "wexmoorswitchertest/JsonTestDocument.h"
#include "wexmoorswitchertest/SwitcherTestGame.h"
#include "wexmoorswitchertest/TestEntityKinds.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace GenericSwitcher;

namespace
{
// Three rows of crops over spawners; the generator fills the rest of the board.
std::string PlayableLevel(int turns = 20)
{
    return SwitcherTestGame::LevelText(
        {"SSSSSSSS", "........", "........", "........", "........", "........", "........", "........"}, turns);
}

// One row that has no swap making a match, however it is arranged.
std::string UnplayableLevel() { return SwitcherTestGame::LevelText({"abcdabcd"}); }

std::string LevelInMode(const char* mode)
{
    // The mode is changed by replacing the first quoted "classic" in the level text. The text has
    // to contain it: otherwise find returns npos and replace throws std::out_of_range.
    std::string text = PlayableLevel();
    const std::string classic = "\"classic\"";
    text.replace(text.find(classic), classic.size(), std::string("\"") + mode + "\"");
    return text;
}
} // namespace

TEST(SwitcherContext, StartupMapsTheViewsAndAnnouncesOnceAfterTheRootView)
{
    SwitcherTestGame game(PlayableLevel(), 5);
    std::vector<std::string> callsAtStartup;
    int startups = 0;
    // The listener is added before Start so that it hears the event, and it copies the call list
    // at that moment. Calls made later in the startup then cannot hide a wrong order.
    game.dispatcher.AddEventListener(Robotlegs::ContextEvent::STARTUP,
                                     [&](const Flash::Event&)
                                     {
                                         ++startups;
                                         callsAtStartup = game.context->calls;
                                     });
    game.Start();
    EXPECT_EQ(startups, 1);
    EXPECT_EQ(callsAtStartup, (std::vector<std::string>{"MapViewMediators", "AddRootView"}));
    EXPECT_NE(game.context->GetPlaybackQueue(), nullptr);
    EXPECT_NE(game.context->GetTimelineManager(), nullptr);
    EXPECT_NE(game.context->GetAsyncCommandManager(), nullptr);
}

TEST(SwitcherContext, BoardGeneratorFollowsTheLibraryGameMode)
{
    const struct
    {
        const char* mode;
        bool dropDown;
    } cases[] = {{"classic", false}, {"clear_items", false}, {"drop_down", true}};
    for (const auto& c : cases)
    {
        SwitcherTestGame game(LevelInMode(c.mode), 5);
        game.Start();
        IBoardGenerator* generator = game.Resolve<IBoardGenerator>();
        ASSERT_NE(generator, nullptr) << c.mode;
        // The resolved pointer has the interface type, so the concrete class shows through
        // dynamic_cast. The two checks together demand exactly one of the two generators:
        // drop_down must give the first and not the second, the other modes the reverse.
        EXPECT_EQ(dynamic_cast<DropDownGameModeRandomBoardGenerator*>(generator) != nullptr, c.dropDown) << c.mode;
        EXPECT_EQ(dynamic_cast<SimpleRandomBoardGenerator*>(generator) != nullptr, !c.dropDown) << c.mode;
    }
}

TEST(SwitcherContext, ADropDownLevelBringsItsCollectibleInEveryConfiguredNumberOfSwaps)
{
    const unsigned int COLLECTIBLE = 608;
    std::string text = SwitcherTestGame::LevelText(
        {"SSSSSSSS", "........", "........", "........", "........", "........", "........", "........"}, 20,
        "[{\"type\": 608, \"amount\": 5}]",
        "[{\"type\": 1, \"weight\": 1}, {\"type\": 2, \"weight\": 1}, {\"type\": 3, \"weight\": 1}, "
        "{\"type\": 4, \"weight\": 1}, {\"type\": 608, \"weight\": 1}]");
    const std::string classic = "\"classic\"";
    text.replace(text.find(classic), classic.size(), "\"drop_down\"");
    // No collectible comes for being under the limit of 0: the countdown brings one every second
    // swap.
    SwitcherTestGame game(text, 5,
                          [](const GameModeEnum&, const Json::CJsonNode*) {
                              return SP<const ISwitcherGameModeConfiguration>(new DropDownGameModeConfiguration(0, 2));
                          });
    game.Start();
    TestEntityKinds kinds;
    ASSERT_TRUE(
        kinds.Add(COLLECTIBLE, R"({"instanceId": {}, "tileCoordinates": {}, "collectible": {}, "gravity": {}})"));
    // The description goes in after Start, when the model can be resolved, and before Prepare, so
    // that the collectible's type is known by the time the board is generated.
    game.Resolve<EntityDescriptionsModel>()->AddEntityDescription(
        kinds.model.GetEntityDescriptionByEntityId(COLLECTIBLE));
    game.Prepare();

    auto collectibles = [&game]()
    {
        int count = 0;
        for (const SP<BoardObjectFacet>& object : game.Resolve<IBoardModel>()->GetBoardObjects())
            count += object->GetTypeId() == COLLECTIBLE ? 1 : 0;
        return count;
    };
    // The first count is taken before any move, so counts[n] is the total on the board after n
    // moves. With one collectible every second swap, moves 1 to 4 give 0, 1, 1 and 2, which makes
    // {0, 0, 1, 1, 2} with the starting count.
    std::vector<int> counts{collectibles()};
    for (int move = 0; move < 4; ++move)
    {
        ASSERT_TRUE(game.PlayHint()) << move;
        counts.push_back(collectibles());
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 1, 1, 2}));
}

TEST(SwitcherContext, ShutdownKeepsTheListenersUnmappingAndDestructionRemoveThem)
{
    SwitcherTestGame game(PlayableLevel(), 5);
    game.Start();
    int shutdowns = 0;
    game.Count(Robotlegs::ContextEvent::SHUTDOWN, shutdowns);
    game.context->Shutdown();
    EXPECT_EQ(shutdowns, 1);
    // Shutdown announces itself but leaves the listeners in place. UnmapEvents is the step that
    // takes them away.
    EXPECT_TRUE(game.dispatcher.HasEventListener(GameEvent::PREPARE_GAME));
    game.context->UnmapEvents();
    EXPECT_FALSE(game.dispatcher.HasEventListener(GameEvent::PREPARE_GAME));
    EXPECT_FALSE(game.dispatcher.HasEventListener(SwapEvent::TRY_SWAP));

    SwitcherTestGame other(PlayableLevel(), 5);
    other.Start();
    // Destroying the context without Shutdown or UnmapEvents has to remove its listeners too. The
    // dispatcher belongs to the test game and lives on, so a listener left behind could be called
    // for a context that is gone.
    other.context.reset();
    for (const CStringId& type : {GameEvent::PREPARE_GAME, SetSeedEvent::SET_SEED, MatchedEvent::MATCHED,
                                  PlayerMoveEvent::ENDING, PassPhaseEvent::PRE_DROP})
        EXPECT_FALSE(other.dispatcher.HasEventListener(type));
}

TEST(SwitcherContext, PreparationSeedsResetsAndFillsTheBoardThenStartsTheFirstTurn)
{
    SwitcherTestGame game(PlayableLevel(12), 77);
    game.Start();
    // Recording begins after Start, so the list holds what Prepare causes and nothing from the
    // startup.
    std::vector<CStringId> order;
    game.RecordTypes({SetSeedEvent::SET_SEED, BoardObjectsCreatedEvent::CREATED_IN_POSITION, GameEvent::GAME_STARTED,
                      GameTurnEvent::NEW_TURN},
                     order);
    game.Prepare();
    // The turn's own listeners (its seed among them) run before those added later.
    EXPECT_EQ(order,
              (std::vector<CStringId>{SetSeedEvent::SET_SEED, BoardObjectsCreatedEvent::CREATED_IN_POSITION,
                                      GameEvent::GAME_STARTED, SetSeedEvent::SET_SEED, GameTurnEvent::NEW_TURN}));
    EXPECT_EQ(game.MovesLeft(), 12);
    EXPECT_EQ(game.Score(), 0u);
    // The level text has eight rows of eight cells, and 8 * 8 = 64, so this count leaves no cell
    // without a swappable.
    EXPECT_EQ(game.Resolve<IBoardModel>()->GetSwappables().GetSize(), 64);
    EXPECT_FALSE(game.Resolve<PossibleSwapsModel>()->GetHint().IsNull());
}

TEST(SwitcherContext, AGamePreparedTwiceIsPreparedOnce)
{
    SwitcherTestGame game(PlayableLevel(), 5);
    game.Start();
    int seeds = 0;
    int boards = 0;
    game.Count(SetSeedEvent::SET_SEED, seeds);
    game.Count(BoardObjectsCreatedEvent::CREATED_IN_POSITION, boards);
    game.Prepare();
    const std::string board = game.BoardText();
    // The capture starts after the first Prepare, so the message it finds comes from the second.
    // The other checks show that the second call changed nothing: the counters and the board text
    // stay as they were.
    LogCapture log;
    game.Prepare();
    EXPECT_EQ(boards, 1);
    EXPECT_EQ(game.gamesStarted, 1);
    // One seed for the preparation, one for the first turn.
    EXPECT_EQ(seeds, 2);
    EXPECT_EQ(game.newTurns, 1);
    EXPECT_EQ(game.BoardText(), board);
    EXPECT_TRUE(log.Contains("prepared already"));
}

TEST(SwitcherContext, ABoardThatCannotBeMadeEndsTheGameBeforeItStarts)
{
    // The level's single row holds a, b, c and d twice each. A match needs three of a kind, so no
    // arrangement could give one.
    SwitcherTestGame game(UnplayableLevel(), 5);
    game.Start();
    LogCapture log(CLog::LEVEL_ERROR);
    game.Prepare();
    const CVector<SP<GameResultEnum>> results = game.Resolve<IGameFailureResults>()->GetGameFailureResults();
    ASSERT_EQ(results.GetSize(), 1);
    // Results are shared constants, so comparing the raw pointers tests for the very same object.
    EXPECT_EQ(results[0].Get(), GameResultEnum::FINISHED_FAILURE_REASON_BOARD_CREATION_FAILED.Get());
    EXPECT_EQ(game.gamesEnded, 1);
    EXPECT_EQ(game.gamesStarted, 0);
    EXPECT_EQ(game.newTurns, 0);
}

TEST(SwitcherContext, AMoveEndsWithAWholeNewTurnBeforeTheMultiplierIsReset)
{
    SwitcherTestGame game(PlayableLevel(), 5);
    game.Start();
    game.Prepare();
    ScoreModel* score = game.Resolve<ScoreModel>();
    score->SetCurrentScoreMultiplier(2.5f);
    float multiplierInTurn = 0.0f;
    // The new turn is dispatched from inside the handling of ENDED, so this listener reads the
    // multiplier while the move is still being finished. It must see 2.5 there; the reset to 1
    // shows only after the outer dispatch has returned.
    game.dispatcher.AddEventListener(GameTurnEvent::NEW_TURN, [&](const Flash::Event&)
                                     { multiplierInTurn = score->GetCurrentScoreMultiplier(); });
    game.dispatcher.DispatchEvent(PlayerMoveEvent(PlayerMoveEvent::ENDED, PlayerMoveEvent::SWAP));
    // One turn comes from Prepare and the second from the move that ended.
    EXPECT_EQ(game.newTurns, 2);
    EXPECT_EQ(game.gamesEnding, 0);
    EXPECT_FLOAT_EQ(multiplierInTurn, 2.5f);
    EXPECT_FLOAT_EQ(score->GetCurrentScoreMultiplier(), 1.0f);
}

TEST(SwitcherContext, AMoveWithoutAMoveToFollowEndsTheGame)
{
    SwitcherTestGame game(PlayableLevel(), 5);
    game.Start();
    game.Prepare();
    // Adding the negated count brings the moves to zero, here 20 - 20 = 0. The ended move then
    // leads to the end of the game, and the turn count stays at the 1 from Prepare.
    game.Resolve<PlayerMovesModel>()->AddNumberOfMovesLeft(-game.MovesLeft());
    game.dispatcher.DispatchEvent(PlayerMoveEvent(PlayerMoveEvent::ENDED, PlayerMoveEvent::SWAP));
    EXPECT_EQ(game.gamesEnding, 1);
    EXPECT_EQ(game.newTurns, 1);
}

TEST(SwitcherContext, MoveStartsRecordTheMoveType)
{
    SwitcherTestGame game(PlayableLevel(), 5);
    game.Start();
    game.Prepare();
    // The moves are started one after another without ending, so each start must overwrite the
    // type that the previous one recorded.
    for (PlayerMoveEvent::EType type : {PlayerMoveEvent::BOOSTER, PlayerMoveEvent::REFUSED_SWAP, PlayerMoveEvent::SWAP})
    {
        game.dispatcher.DispatchEvent(PlayerMoveEvent(PlayerMoveEvent::STARTED, type));
        EXPECT_EQ(game.Resolve<PlayerMovesModel>()->GetCurrentMoveType(), type);
    }
}

TEST(SeedSource, AReplayGivesItsFirstSeedThenTheSameSequence)
{
    ReplaySeedSource first(1234);
    ReplaySeedSource second(1234);
    // The first call returns the given seed itself. The later values are derived, and two sources
    // with the same start must agree on them.
    EXPECT_EQ(first.NextSeed(), 1234u);
    EXPECT_EQ(second.NextSeed(), 1234u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(first.NextSeed(), second.NextSeed());
    ReplaySeedSource third(1234);
    ReplaySeedSource other(1235);
    // The first values, 1234 and 1235, differ by construction, so they are skipped and the
    // comparison falls on the first derived ones.
    third.NextSeed();
    other.NextSeed();
    EXPECT_NE(third.NextSeed(), other.NextSeed());
}

TEST(SeedSource, TheClockGivesWholeSecondsSince1970)
{
    // The seed is bracketed by two readings of the clock. Both bounds are inclusive because all
    // three readings can fall within the same second.
    const unsigned int before = static_cast<unsigned int>(std::time(nullptr));
    const unsigned int seed = ClockSeedSource().NextSeed();
    const unsigned int after = static_cast<unsigned int>(std::time(nullptr));
    EXPECT_GE(seed, before);
    EXPECT_LE(seed, after);
}

TEST(SwitcherContext, AfterARestoredStateEveryTurnTakesItsSeedAgain)
{
    SwitcherTestGame game(PlayableLevel(), 5);
    game.Start();
    game.Prepare();
    const JsonTestDocument saved(R"({"gameStates": [{"RandomNumbersModel": {"seed": 4242}}]})");
    ASSERT_NE(saved.Root(), nullptr);
    game.Resolve<GameStatesModel>()->FromJsonObject(*saved.Root());
    int seeds = 0;
    game.Count(SetSeedEvent::SET_SEED, seeds);
    RandomNumbersModel* random = game.Resolve<RandomNumbersModel>();
    for (int turn = 0; turn < 2; ++turn)
    {
        // The seed is spoiled before each turn, so finding 4242 afterwards proves that the turn
        // itself put it back. Two rounds show that the restored seed is not used up by the first
        // turn.
        random->SetSeed(1);
        game.dispatcher.DispatchEvent(GameTurnEvent(GameTurnEvent::NEW_TURN));
        EXPECT_EQ(random->GetSeed(), 4242u);
    }
    // Restoring works without a SET_SEED event, unlike a normal turn, which asks for a new seed
    // through one.
    EXPECT_EQ(seeds, 0);
}
