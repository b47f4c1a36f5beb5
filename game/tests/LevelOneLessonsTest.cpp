// The lesson level as a new player meets it: the shell's tutorials listen to the level as they do
// in the game (level 2 still locked), so that its lessons seed the level's random numbers.

#include "gametest/FakeShellModule.h"
#include "gametest/MakeVector.h"
#include "gametest/TestLevelHost.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/GameTurnEvent.h"
#include "genericswitcher/event/SwitcherEvent.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/ItemTargetProgress.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/PossibleSwapsModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "shell/GrellSwitcherCommunicator.h"
#include "shell/ICommunicator.h"
#include "shell/ISwitcherCommunicator.h"
#include "shell/controller/CreateTutorialsCommand.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"
#include "shell/model/LevelsModel.h"
#include "shell/model/Tutorial/TutorialModel.h"
#include "shell/model/Tutorial/TutorialProgressionMediator.h"
#include "switcher/event/EndGameSwipeEvent.h"
#include "switcher/event/GoalSwipeFinishedEvent.h"
#include "switcher/util/GrellSwitcherLevelFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Two neighbouring cells, each as column and row. Comparison depends on the direction: {3, 2, 3,
// 3} and {3, 3, 3, 2} are the same swap on the board but not equal here, which is why OpenSwaps
// puts the cells in a fixed order.
struct SMove
{
    unsigned int column;
    unsigned int row;
    unsigned int otherColumn;
    unsigned int otherRow;

    bool operator==(const SMove& other) const
    {
        return column == other.column && row == other.row && otherColumn == other.otherColumn &&
               otherRow == other.otherRow;
    }
};

// The swap the first lesson frames: the piece in row 2 of column 3 and the carrot below it.
const SMove FRAMED_SWAP = {3, 2, 3, 3};

std::string Describe(const std::vector<SMove>& moves)
{
    std::string text;
    for (const SMove& move : moves)
        text += "(" + std::to_string(move.column) + ", " + std::to_string(move.row) + ") with (" +
                std::to_string(move.otherColumn) + ", " + std::to_string(move.otherRow) + "); ";
    return text.empty() ? "no move" : text;
}

// Hands the lessons' seed to the level the host runs, as the shell's board communicator does.
class HostBoard : public ICommunicator, public ISwitcherCommunicator
{
public:
    // Looks the host up in the locator, so SetUp registers the host before it asks for this
    // communicator.
    explicit HostBoard(Robotlegs::ServiceLocator& locator) : host(*locator.Resolve<HeadlessLevelHost>()) {}
    // Takes on no communication, yet IsListening answers true, so the board counts as listening
    // without having one.
    bool WantsToListenTo(const SP<Communication>&) const override { return false; }
    void ListenTo(const SP<Communication>&) override {}
    bool IsListening() override { return true; }
    void StopListening() override {}
    // Asks the host for its communicator at the moment of the call, because the fixture has the
    // level built anew for every game.
    void SetSeed(unsigned int seed) override { host.Communicator().SetSeed(seed); }

private:
    // Borrowed from the fixture, which must keep the host alive for as long as this board is used.
    HeadlessLevelHost& host;
};

// How one game went, as far as it was played.
struct SGame
{
    // Stays false if the play stopped at an open turn or ran out of frames. The completed flag and
    // the stars mean something only once this is true.
    bool ended = false;
    bool completed = false;
    unsigned int stars = 0;
    // Summed over all item targets, and filled in only when the play did not stop at an open turn.
    int collected = 0;
    // The swaps open at the turn after the moves played, while the game goes on.
    std::vector<SMove> open;
    // The crops by type, a row a line.
    std::string board;
};

class LevelOneLessons : public testing::Test
{
protected:
    void SetUp() override
    {
        Robotlegs::ServiceLocator& shell = host.ShellLocator();
        // The unmanaged registrations hand over addresses of fixture members, which the locator
        // must not delete. TearDown clears the locator while those members still exist.
        shell.RegisterUnmanagedSingleton<HeadlessLevelHost, HeadlessLevelHost>(&host);
        shell.RegisterUnmanagedSingleton<IDerarService, FakeDerarService>(&derar);
        shell.RegisterUnmanagedSingleton<ILevelsModel, LevelsModel>(&levels);
        shell.RegisterSingleton<CommunicatorsModel, CommunicatorsModel>();
        shell.RegisterSingleton<TutorialModel, TutorialModel>();
        shell.RegisterSingleton<TutorialProgressionMediator, TutorialProgressionMediator>();
        shell.Resolve<CommunicatorsModel>()->EnsureCommunicator<HostBoard>();
        // Gives level 1 as unlocked and level 2 as locked. The levels are added before the
        // tutorials are created, so that the command finds them in this state.
        for (unsigned int id = 1; id <= 2; ++id)
        {
            // This local hides the fixture's member of the same name. The member is filled by the
            // Read at the end of SetUp.
            SP<Level> level(new Level(id));
            level->SetIsLocked(id > 1);
            levels.AddLevel(level);
        }
        CreateTutorialsCommand(shell).Execute();
        const std::string path = std::string(GRELL_RES_DIR) + "/levels/level1.json";
        // A fatal failure in SetUp keeps the test body from running, so Play can count on a level
        // being there.
        ASSERT_TRUE(GrellSwitcherLevelFile::Read(path.c_str(), 1, ShippedThresholds(), level));
    }

    void TearDown() override
    {
        // The running level is stopped first; only then is the shell's locator emptied of the
        // services it may use.
        host.Stop();
        host.ShellLocator().Reset();
    }

    // Level 1's star thresholds as the game's backend data gives them.
    static CVector<unsigned int> ShippedThresholds()
    {
        // Searches the text instead of parsing it: the first "1": [ behind "starlevel" is taken as
        // the row of level 1. If "starlevel" is absent, the inner find gives npos, the outer
        // search from there gives npos as well, and the failure below is reported.
        std::ifstream file(std::string(GRELL_RES_DIR) + "/derar_init_data/omniverse.json");
        std::stringstream text;
        text << file.rdbuf();
        const std::string world = text.str();
        const size_t at = world.find("\"1\": [", world.find("\"starlevel\""));
        unsigned int thresholds[3] = {0, 0, 0};
        if (at == std::string::npos ||
            std::sscanf(world.c_str() + at, "\"1\": [%u, %u, %u]", &thresholds[0], &thresholds[1], &thresholds[2]) != 3)
            ADD_FAILURE() << "no star thresholds of level 1 in the backend data";
        // ADD_FAILURE does not leave the function, so after a failed lookup the thresholds still
        // come back, holding 0 wherever no number was read.
        return MakeVector<unsigned int>({thresholds[0], thresholds[1], thresholds[2]});
    }

    // One character per tile: the type id as a digit for 1 to 9, a dot for anything else. If a
    // tile holds several such objects, the last one listed is shown.
    std::string Board()
    {
        std::string text;
        GenericSwitcher::IBoardModel& board = host.Resolve<GenericSwitcher::IBoardModel>();
        for (unsigned int row = 0; row < board.GetNumberOfRows(); ++row)
        {
            for (unsigned int column = 0; column < board.GetNumberOfColumns(); ++column)
            {
                char cell = '.';
                for (const SP<GenericSwitcher::BoardObjectFacet>& object :
                     board.GetBoardObjectsAtTilePosition(column, row))
                {
                    if (object->GetTypeId() >= 1 && object->GetTypeId() <= 9)
                        cell = static_cast<char>('0' + object->GetTypeId());
                }
                text += cell;
            }
            text += "\n";
        }
        return text;
    }

    // Each swap once, however the board lists it.
    std::vector<SMove> OpenSwaps()
    {
        std::vector<SMove> open;
        for (const SP<GenericSwitcher::PossibleSwap>& swap :
             host.Resolve<GenericSwitcher::PossibleSwapsModel>().GetPossibleSwaps())
        {
            const GenericSwitcher::TileCoordinates from = swap->GetSwappable()->GetTileCoordinates();
            const GenericSwitcher::TileCoordinates to = swap->GetNeighbour()->GetTileCoordinates();
            // Puts the upper cell first, or the left one within a row. A swap listed as (3, 3)
            // with (3, 2) becomes {3, 2, 3, 3}, so it equals its mirrored entry and can be
            // compared with FRAMED_SWAP.
            const bool ordered =
                from.GetRow() < to.GetRow() || (from.GetRow() == to.GetRow() && from.GetColumn() < to.GetColumn());
            const SMove move = ordered ? SMove{from.GetColumn(), from.GetRow(), to.GetColumn(), to.GetRow()}
                                       : SMove{to.GetColumn(), to.GetRow(), from.GetColumn(), from.GetRow()};
            bool listed = false;
            for (const SMove& known : open)
                listed = listed || known == move;
            if (!listed)
                open.push_back(move);
        }
        return open;
    }

    // Plays the moves from the level's start, one a turn, up to the next turn or the level's end.
    SGame Play(const std::vector<SMove>& moves)
    {
        SGame game;
        // The listeners merely raise these flags. The frame loop acts on them afterwards, so no
        // swap is made from inside a dispatch of the level.
        bool turnReady = false;
        bool goalSwipe = false;
        bool extraMovesOffered = false;
        // Builds the level afresh, which lets a longer list of moves be replayed from the start
        // with nothing to undo. The order matters: the dispatcher is fetched after Build, and the
        // listeners are attached before Startup so that they miss no early event.
        host.Build(level, 1);
        Flash::IEventDispatcher& dispatcher = host.LevelDispatcher();
        dispatcher.AddEventListener(GenericSwitcher::GameEvent::GAME_STARTED,
                                    [&goalSwipe](const Flash::Event&) { goalSwipe = true; });
        dispatcher.AddEventListener(GenericSwitcher::GameTurnEvent::NEW_TURN,
                                    [&turnReady](const Flash::Event&) { turnReady = true; });
        dispatcher.AddEventListener(EndGameSwipeEvent::SHOW_END_GAME_SWIPE,
                                    [&extraMovesOffered](const Flash::Event&) { extraMovesOffered = true; });
        host.Startup();
        size_t played = 0;
        // The limit ends a game that neither finishes nor offers another turn. Such a game returns
        // with ended false and no open swaps, and the test then fails on completed.
        for (int frame = 0; frame < 6000; ++frame)
        {
            if (host.Count(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED) > 0 ||
                host.Count(GenericSwitcher::SwitcherEvent::LEVEL_FAILED) > 0)
                break;
            // The level waits for word that its opening swipe is over; the loop sends it in place
            // of a view.
            if (goalSwipe)
            {
                goalSwipe = false;
                dispatcher.DispatchEvent(GoalSwipeFinishedEvent(GoalSwipeFinishedEvent::FINISHED));
            }
            // Turns the offer down by ending the game. The continue goes back to the check for the
            // level's end before another frame is run.
            if (extraMovesOffered)
            {
                extraMovesOffered = false;
                dispatcher.DispatchEvent(GenericSwitcher::GameEvent(GenericSwitcher::GameEvent::GAME_ENDED));
                continue;
            }
            // The flag is lowered before the swap so that the next turn can raise it again. With
            // two moves, turns one and two play them and turn three returns the position; with
            // none, the first turn returns the opening swaps.
            if (turnReady)
            {
                turnReady = false;
                if (played == moves.size())
                {
                    game.open = OpenSwaps();
                    game.board = Board();
                    return game;
                }
                const SMove& move = moves[played++];
                host.Swap(move.column, move.row, move.otherColumn, move.otherRow);
            }
            host.Frame();
        }
        // The result is read from what the shell received, since that event carries the stars. If
        // several such events were recorded, the last one counts.
        for (const HeadlessLevelHost::SShellEvent& received : host.ShellEvents())
        {
            if (received.type == GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED ||
                received.type == GenericSwitcher::SwitcherEvent::LEVEL_FAILED)
            {
                game.ended = true;
                game.completed = received.type == GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED;
                game.stars = received.stars;
            }
        }
        for (const SP<GenericSwitcher::ItemTargetProgress>& target :
             host.Resolve<GenericSwitcher::IItemTargetProgressModel>().GetItemTargetProgresses())
            game.collected += target->GetProgressAmount();
        game.board = Board();
        return game;
    }

    // Every game that the swaps open at each turn lead to, each played to its end.
    void PlayEverySwap(const std::vector<SMove>& moves, std::vector<std::pair<std::vector<SMove>, SGame>>& ends)
    {
        // Walks the tree of games depth first. The moves so far are replayed from the start, then
        // every open swap is appended in turn: if the empty list opens a and b, {a} and {b} are
        // played next, each with all that follows from it.
        const SGame game = Play(moves);
        // A position without swaps is recorded even if the level has not ended. Dropping it would
        // hide a stuck game from the test's check on completed.
        if (game.ended || game.open.empty())
        {
            ends.emplace_back(moves, game);
            return;
        }
        for (const SMove& move : game.open)
        {
            // Copied for each branch, so a move tried here does not stay in the list for its
            // siblings.
            std::vector<SMove> next = moves;
            next.push_back(move);
            PlayEverySwap(next, ends);
        }
    }

    // Members are destroyed in reverse order, so derar and levels go before the host whose shell
    // locator points to them. That is why TearDown resets the locator explicitly.
    TestLevelHost host;
    FakeDerarService derar;
    LevelsModel levels;
    SP<GrellSwitcherLevelDTO> level;
};
} // namespace

// Whatever the player swaps at each turn, with or without the lessons' advice, the level ends won;
// the swaps the lessons lead to, the framed one first, earn all three stars.
TEST_F(LevelOneLessons, EverySwapOpenAtAnyTurnWinsAndTheLessonsPlayEarnsThreeStars)
{
    std::vector<std::pair<std::vector<SMove>, SGame>> ends;
    PlayEverySwap({}, ends);
    int framedFirst = 0;
    for (const std::pair<std::vector<SMove>, SGame>& end : ends)
    {
        const SGame& game = end.second;
        // On a failure this prints the moves that led here, the amount collected and the final
        // board, enough to replay the one game out of many.
        SCOPED_TRACE(Describe(end.first) + "collected " + std::to_string(game.collected) + "\n" + game.board);
        EXPECT_TRUE(game.completed);
        // The list is empty if the level ended or got stuck before the first swap, so it is
        // checked before its first entry is read.
        if (!end.first.empty() && end.first[0] == FRAMED_SWAP)
        {
            ++framedFirst;
            EXPECT_EQ(game.stars, 3u);
        }
    }
    // Without this check the star expectation would pass unnoticed when no game began with the
    // framed swap.
    EXPECT_GT(framedFirst, 0) << "the framed swap is not open at the level's start";
}
