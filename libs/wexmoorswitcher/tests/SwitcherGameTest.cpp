/*
 * Plays whole games on real boards and checks their events, scores, boards and endings. A test
 * calls Start and Prepare on a game with a fixed seed, then makes moves through hints, direct
 * swaps or taps. PlayHints collects the cells and boards of a full run so that it can be replayed,
 * and ExpectedScore listens alongside to work out the points independently. Where the order of
 * events matters, the recorded list is cleared after Prepare, so that it describes a single move.
 */
#include "genericswitcher/event/BoardObjectsShuffledEvent.h"
#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/event/SwapEvent.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "genericswitcher/model/IGameFailureResults.h"
#include "genericswitcher/model/MatchPatternsModel.h"
#include "genericswitcher/model/matcher/Match.h"
#include "wexmoorswitchertest/SwitcherTestGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace GenericSwitcher;

namespace
{
// The figures expected for level 5, 25 moves and 4022 points, hold for this seed. Another seed
// gives other boards, so they would have to be worked out again.
const unsigned int FIRST_SEED = 20240611;

std::string PlayableGameLevel(int turns, const char* itemTargets = "[{\"type\": 1, \"amount\": 999}]")
{
    // The default target of 999 items is far more than the few moves played on these levels can
    // collect. The games therefore go on until their moves run out instead of being won early.
    return SwitcherTestGame::LevelText(
        {"SSSSSSSS", "........", "........", "........", "........", "........", "........", "........"}, turns,
        itemTargets);
}

// The score each match should earn, worked out apart from the commands: the pattern's score
// times a multiplier that starts at 1 for each move and grows by 0.1 with each match.
class ExpectedScore
{
public:
    // Create it after Start, since it resolves a model, and before the first match, or points are
    // missed. Its listeners capture this and are not removed here, so the object must stay where
    // it is and live as long as events are dispatched.
    explicit ExpectedScore(SwitcherTestGame& game) : total(0), multiplier(1.0f)
    {
        MatchPatternsModel* patterns = game.Resolve<MatchPatternsModel>();
        game.dispatcher.AddEventListener(PlayerMoveEvent::STARTED, [this](const Flash::Event&) { multiplier = 1.0f; });
        game.dispatcher.AddEventListener(
            MatchedEvent::MATCHED,
            [this, patterns](const Flash::Event& event)
            {
                for (const SP<Match>& match : static_cast<const MatchedEvent&>(event).GetMatches())
                {
                    // Each match is rounded down on its own before it is added. A pattern worth 25
                    // matched three times in one move earns 25, then 27 from 27.5, then 30,
                    // together 82.
                    total += static_cast<unsigned int>(
                        floorf(static_cast<float>(patterns->GetScoreForMatch(*match)) * multiplier));
                    // The multiplier grows after the match has been counted, so the first match of
                    // a move is worth its plain score. Growth stops at 10.
                    multiplier = std::min(10.0f, multiplier + 0.1f);
                }
            });
    }

    unsigned int total;

private:
    float multiplier;
};

struct SPlayed
{
    // Four numbers per move: column and row of the first piece, then column and row of the second.
    // Move n starts at index 4 * n.
    std::vector<unsigned int> swaps;
    // Holds one entry more than there are moves: boards[0] is the prepared board and boards[n + 1]
    // the one after move n.
    std::vector<std::string> boards;
    unsigned int score = 0;
    int moves = 0;
    bool won = false;
};

// Plays the hint of every turn until the level ends.
SPlayed PlayHints(SwitcherTestGame& game)
{
    SPlayed played;
    played.boards.push_back(game.BoardText());
    // Either way of ending stops the loop, and the limit of 200 moves keeps a level that never
    // ends from hanging the test.
    while (game.gamesEnding == 0 && game.gamesEnded == 0 && played.moves < 200)
    {
        // A hint that could not be played is not counted as a move and adds no board.
        if (!game.PlayHint(&played.swaps))
            break;
        ++played.moves;
        played.boards.push_back(game.BoardText());
    }
    played.score = game.Score();
    played.won = game.context->rules.HasMetAllRequirementsForLevel();
    return played;
}
} // namespace

TEST(SwitcherGame, AShippedLevelIsPlayedFromItsFirstSeedToItsEnd)
{
    // Level 1 is the lesson level, won by the swaps its lessons point to; level 5 is won by hints.
    SwitcherTestGame game(SwitcherTestGame::ReadResource("levels/level5.json"), FIRST_SEED);
    game.Start();
    ExpectedScore expected(game);
    game.Prepare();
    const SPlayed played = PlayHints(game);

    EXPECT_EQ(game.gamesEnding, 1);
    EXPECT_EQ(game.gamesEnded, 0);
    EXPECT_TRUE(played.won);
    EXPECT_EQ(played.moves, 25);
    EXPECT_EQ(game.MovesLeft(), 25 - played.moves);
    // The first check compares the score with the independent sum, the second pins the whole run:
    // a change in the boards or the choice of hints would shift both sums together and show up
    // only in the fixed number.
    EXPECT_EQ(played.score, expected.total);
    EXPECT_EQ(played.score, 4022u);
    // Preparation starts one turn and each move except the last starts another: 1 + 24 = 25, the
    // same as the number of moves.
    EXPECT_EQ(game.newTurns, played.moves);
    for (const SP<ItemTargetProgress>& progress : game.Resolve<IItemTargetProgressModel>()->GetItemTargetProgresses())
        EXPECT_TRUE(progress->HasBeenHit());
}

TEST(SwitcherGame, TheSameFirstSeedAndSwapsReplayTheSameBoards)
{
    SPlayed first;
    {
        SwitcherTestGame game(SwitcherTestGame::ReadResource("levels/level5.json"), FIRST_SEED);
        game.Start();
        game.Prepare();
        first = PlayHints(game);
    }
    ASSERT_GT(first.moves, 3);

    SwitcherTestGame replay(SwitcherTestGame::ReadResource("levels/level5.json"), FIRST_SEED);
    replay.Start();
    replay.Prepare();
    ASSERT_EQ(replay.BoardText(), first.boards[0]);
    for (int move = 0; move < first.moves; ++move)
    {
        const unsigned int* cells = &first.swaps[4 * move];
        ASSERT_TRUE(replay.Swap(cells[0], cells[1], cells[2], cells[3])) << "move " << move;
        // Comparing after every swap stops the replay at the first move that differs, where the
        // cause is easiest to find.
        ASSERT_EQ(replay.BoardText(), first.boards[move + 1]) << "move " << move;
    }
    EXPECT_EQ(replay.Score(), first.score);
    EXPECT_EQ(replay.gamesEnding, 1);

    SwitcherTestGame other(SwitcherTestGame::ReadResource("levels/level5.json"), FIRST_SEED + 1);
    other.Start();
    other.Prepare();
    EXPECT_NE(other.BoardText(), first.boards[0]);
}

TEST(SwitcherGame, AValidSwapUsesAMoveAndRunsThePassesOverFrames)
{
    SwitcherTestGame game(PlayableGameLevel(10), FIRST_SEED);
    std::vector<CStringId> order;
    // Recording is set up before Start, so the recorder hears an event ahead of the context's
    // listeners. An event dispatched while another is handled is then listed after it, as NEW_TURN
    // is after ENDED.
    game.RecordTypes({PlayerMoveEvent::STARTED, SwapEvent::SWAP_VALID, SwapEvent::SWAPPED, MatchedEvent::MATCHED,
                      SwapEvent::END_SWAP, PlayerMoveEvent::ENDING, PlayerMoveEvent::ENDED, GameTurnEvent::NEW_TURN},
                     order);
    game.Start();
    game.Prepare();
    order.clear();
    const std::string before = game.BoardText();
    const SP<PossibleSwap> hint = game.Resolve<PossibleSwapsModel>()->GetHint();
    ASSERT_FALSE(hint.IsNull());
    const TileCoordinates from = hint->GetSwappable()->GetTileCoordinates();
    const TileCoordinates to = hint->GetNeighbour()->GetTileCoordinates();
    // The first tap selects the piece and the second, on its neighbour, asks for the swap.
    game.Tap(from.GetColumn(), from.GetRow());
    game.Tap(to.GetColumn(), to.GetRow());
    // The swap itself happens at once; its passes wait for the frames.
    EXPECT_EQ(order, (std::vector<CStringId>{PlayerMoveEvent::STARTED, SwapEvent::SWAP_VALID, SwapEvent::SWAPPED}));
    EXPECT_EQ(game.MovesLeft(), 9);
    game.Frame();
    EXPECT_EQ(order.size(), 3u);
    ASSERT_TRUE(game.UpdateUntilMovesEnded(1));
    // Cascades can add further matches in the middle, so only the two ends are compared. With at
    // least eight entries, the first four and the last four exist and do not overlap.
    ASSERT_GE(order.size(), 8u);
    EXPECT_EQ(std::vector<CStringId>(order.begin(), order.begin() + 4),
              (std::vector<CStringId>{PlayerMoveEvent::STARTED, SwapEvent::SWAP_VALID, SwapEvent::SWAPPED,
                                      MatchedEvent::MATCHED}));
    EXPECT_EQ(std::vector<CStringId>(order.end() - 4, order.end()),
              (std::vector<CStringId>{SwapEvent::END_SWAP, PlayerMoveEvent::ENDING, PlayerMoveEvent::ENDED,
                                      GameTurnEvent::NEW_TURN}));
    EXPECT_EQ(game.MovesLeft(), 9);
    EXPECT_GT(game.Score(), 0u);
    EXPECT_NE(game.BoardText(), before);
    EXPECT_EQ(game.Resolve<PlayerMovesModel>()->GetCurrentMoveType(), PlayerMoveEvent::SWAP);
    EXPECT_FLOAT_EQ(game.Resolve<ScoreModel>()->GetCurrentScoreMultiplier(), 1.0f);
    EXPECT_EQ(game.context->GetAsyncCommandManager()->GetNumRunningCommands(), 0);
}

TEST(SwitcherGame, ARefusedSwapUsesNoMoveAndSwapsThereAndBack)
{
    SwitcherTestGame game(PlayableGameLevel(10), FIRST_SEED);
    std::vector<CStringId> order;
    game.RecordTypes({PlayerMoveEvent::STARTED, SwapEvent::SWAP_INVALID, SwapEvent::SWAPPED, PlayerMoveEvent::ENDING,
                      GameTurnEvent::NEW_TURN},
                     order);
    game.Start();
    game.Prepare();
    order.clear();
    IBoardModel* board = game.Resolve<IBoardModel>();
    unsigned int column = 0;
    // Searches row 4 for the first neighbouring pair whose swap makes no match. The bound is
    // tested first, so the board is never asked for column 8; if all seven pairs would match,
    // column ends at 7 and the assertion below stops the test.
    while (column + 1 < 8 && board->WouldSwapResultInMatches(board->GetSwappableAtTilePosition(column, 4),
                                                             board->GetSwappableAtTilePosition(column + 1, 4)))
        ++column;
    ASSERT_LT(column + 1, 8u);
    std::vector<int> types;
    game.dispatcher.AddEventListener(PlayerMoveEvent::STARTED, [&types](const Flash::Event& e)
                                     { types.push_back(static_cast<const PlayerMoveEvent&>(e).moveType); });
    const std::string before = game.BoardText();

    ASSERT_TRUE(game.Swap(column, 4, column + 1, 4));
    // The second SWAPPED is the way back. A new turn still follows, although the move cost nothing
    // and the board is unchanged.
    EXPECT_EQ(order, (std::vector<CStringId>{PlayerMoveEvent::STARTED, SwapEvent::SWAP_INVALID, SwapEvent::SWAPPED,
                                             SwapEvent::SWAPPED, PlayerMoveEvent::ENDING, GameTurnEvent::NEW_TURN}));
    EXPECT_EQ(types, (std::vector<int>{PlayerMoveEvent::REFUSED_SWAP}));
    EXPECT_EQ(game.MovesLeft(), 10);
    EXPECT_EQ(game.BoardText(), before);
    EXPECT_EQ(game.Score(), 0u);
}

TEST(SwitcherGame, AGameThatRunsOutOfMovesEndsAfterItsLastMove)
{
    SwitcherTestGame game(PlayableGameLevel(3), FIRST_SEED);
    game.Start();
    game.Prepare();
    for (int move = 0; move < 3; ++move)
    {
        // Checked before each move, so that a game ending too early is noticed at the move
        // concerned.
        EXPECT_EQ(game.gamesEnding, 0) << move;
        ASSERT_TRUE(game.PlayHint()) << move;
    }
    EXPECT_EQ(game.MovesLeft(), 0);
    EXPECT_EQ(game.gamesEnding, 1);
    // The first turn and the turns after the first two moves.
    EXPECT_EQ(game.newTurns, 3);
    EXPECT_FALSE(game.context->rules.HasMetAllRequirementsForLevel());
}

TEST(SwitcherGame, ABoardLeftWithoutASwapIsShuffledBeforeTheMoveEnds)
{
    // The swap leaves "cbcbc", which has no swap; a shuffle finds one.
    SwitcherTestGame game(SwitcherTestGame::LevelText({"aacabcbc"}), FIRST_SEED);
    std::vector<CStringId> order;
    game.RecordTypes({BoardObjectsShuffledEvent::SHUFFLED, BoardObjectsShuffledEvent::SHUFFLE_FAILED,
                      PlayerMoveEvent::ENDING, GameTurnEvent::NEW_TURN},
                     order);
    game.Start();
    game.Prepare();
    order.clear();
    // Exchanging columns 2 and 3 turns "aacabcbc" into "aaacbcbc", and the three a's are cleared.
    // The three c's and two b's left can be arranged as "ccbcb", for example, where one swap gives
    // "cccbb".
    ASSERT_TRUE(game.Swap(2, 0, 3, 0));
    EXPECT_EQ(order, (std::vector<CStringId>{BoardObjectsShuffledEvent::SHUFFLED, PlayerMoveEvent::ENDING,
                                             GameTurnEvent::NEW_TURN}));
    EXPECT_TRUE(game.Resolve<IBoardModel>()->HasPossibleSwaps());
    EXPECT_FALSE(game.Resolve<PossibleSwapsModel>()->GetHint().IsNull());
    EXPECT_EQ(game.Resolve<IGameFailureResults>()->GetGameFailureResults().GetSize(), 0);
}

TEST(SwitcherGame, AFailedShuffleEndsTheGameWithItsReasonAndNoFurtherTurn)
{
    // The swap leaves "bcbcd", which no arrangement makes playable.
    SwitcherTestGame game(SwitcherTestGame::LevelText({"aabacbcd"}), FIRST_SEED);
    std::vector<CStringId> order;
    game.RecordTypes({BoardObjectsShuffledEvent::SHUFFLE_FAILED, GameEvent::GAME_ENDED, PlayerMoveEvent::ENDING,
                      GameTurnEvent::NEW_TURN, GameEvent::GAME_ENDING},
                     order);
    game.Start();
    game.Prepare();
    order.clear();
    LogCapture quiet(CLog::LEVEL_ERROR);
    // The swap makes "aaabcbcd" and clears the a's. Two b's, two c's and one d remain, so no kind
    // has the three pieces a match needs.
    ASSERT_TRUE(game.Swap(2, 0, 3, 0));
    // The game is ended while the move is still running, so GAME_ENDED comes before the move's own
    // ENDING. Neither a new turn nor GAME_ENDING may follow.
    EXPECT_EQ(order, (std::vector<CStringId>{BoardObjectsShuffledEvent::SHUFFLE_FAILED, GameEvent::GAME_ENDED,
                                             PlayerMoveEvent::ENDING}));
    const CVector<SP<GameResultEnum>> results = game.Resolve<IGameFailureResults>()->GetGameFailureResults();
    ASSERT_EQ(results.GetSize(), 1);
    EXPECT_EQ(results[0].Get(), GameResultEnum::FINISHED_FAILURE_REASON_SHUFFLE_FAILED.Get());
    // The swap itself was valid, so it costs its move even though the shuffle after it failed.
    EXPECT_EQ(game.MovesLeft(), 19);
}
