/*
 * Plays boosters on small text boards and checks what happens in which order. BoosterMove connects
 * the dispatcher to the select, tile and use commands, and its listeners and the test effects
 * write into one shared journal. A test dispatches the events a player's actions would cause, lets
 * the command manager run until the moves are over, and compares the journal and the moves left.
 * PlayerMovesModel has to be reset before a test that counts on the level's 20 moves; without that
 * it stands at 0.
 */
#include "genericswitcher/controller/command/UseBoosterCommand.h"

#include "coretest/LogCapture.h"
#include "genericswitcher/controller/command/SelectBoosterCommand.h"
#include "genericswitcher/controller/command/SelectBoosterEffectTileCommand.h"
#include "genericswitcher/controller/command/UseBoostersThatShouldBeUsedInstantlyCommand.h"
#include "genericswitcher/effect/IInstantBoosterEffect.h"
#include "genericswitcher/effect/ISelectableBoosterEffect.h"
#include "genericswitcher/event/BoardObjectsShuffledEvent.h"
#include "genericswitcher/event/BoosterEffectTileClickedEvent.h"
#include "genericswitcher/event/BoosterSelectEvent.h"
#include "genericswitcher/event/BoosterUsedEvent.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/GameTurnEvent.h"
#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/event/UseBoosterEvent.h"
#include "genericswitcher/model/IPassTerminator.h"
#include "genericswitcher/model/PlayerMovesModel.h"
#include "genericswitcher/model/SwitcherBooster.h"
#include "genericswitcher/model/SwitcherBoosterDTO.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "genericswitcher/model/SwitcherStartupParameters.h"
#include "robotlegs/AsyncCommandManager.h"
#include "wexmoorswitchertest/TextBoard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace GenericSwitcher;

namespace
{
// Takes one cell and removes the piece standing there.
class DigEffect : public ISelectableBoosterEffect
{
public:
    // Keeps references, so board and journal must outlive the effect; both are members of the
    // BoosterMove whose mapping creates it.
    explicit DigEffect(TextBoard& board, std::vector<std::string>& journal) : board(board), journal(journal) {}

    bool IsInstantEffect() const override { return false; }
    void Apply(unsigned int boosterId) override
    {
        journal.push_back("dig " + std::to_string(boosterId) + " at " + std::to_string(cell.GetColumn()) + "," +
                          std::to_string(cell.GetRow()));
        // The piece is looked up when the effect is applied and not when the cell is chosen, so
        // whatever stands there at that moment is removed.
        board.Board().RemoveBoardObject(board.MatchableAt(cell.GetColumn(), cell.GetRow()));
    }
    void Cancel() override { chosen = false; }
    // A cell without a matchable piece is no valid choice, so Apply has something to remove.
    bool IsSelectedTileCoordinatesValid(const TileCoordinates& tile, unsigned int) const override
    {
        return !board.MatchableAt(tile.GetColumn(), tile.GetRow()).IsNull();
    }
    // One cell is enough: setting chosen makes NeedsMoreTileCoordinates answer false, and with
    // that the booster can be used.
    void AddSelectedTileCoordinates(const TileCoordinates& tile) override
    {
        cell = tile;
        chosen = true;
    }
    bool NeedsMoreTileCoordinates() const override { return !chosen; }
    void UpdateView(Robotlegs::View&) override {}

private:
    TextBoard& board;
    std::vector<std::string>& journal;
    // Has a meaning just while chosen is true.
    TileCoordinates cell;
    bool chosen = false;
};

// Its only trace is the journal line, which leaves the board as it was. It does not override
// HasSomethingToActOn, and the tests show that it counts as having work.
class NoteEffect : public IInstantBoosterEffect
{
public:
    explicit NoteEffect(std::vector<std::string>& journal) : journal(journal) {}
    void Apply(unsigned int boosterId) override { journal.push_back("instant " + std::to_string(boosterId)); }

private:
    std::vector<std::string>& journal;
};

// Finds nothing on the board to act on.
class IdleEffect : public NoteEffect
{
public:
    using NoteEffect::NoteEffect;
    bool HasSomethingToActOn() const override { return false; }
};

// Lets a pass end as soon as the board holds no match, so a move without matches can come to its
// end.
class NoMatchesLeft : public IPassTerminator
{
public:
    explicit NoMatchesLeft(TextBoard& board) : board(board) {}
    bool ShouldTerminatePass() override { return !board.Board().HasMatches(); }

private:
    TextBoard& board;
};

// A level with the boosters, the moves and the passes of a move, and the move engine's
// listeners for selecting, tapping and using boosters.
class BoosterMove
{
public:
    // The mappings and listeners capture this or references to members, so the object must stay
    // where it was built. The board comes first because the terminator keeps a reference to it.
    explicit BoosterMove(const char* text) : board(text), terminator(board)
    {
        board.level.AddSpawnable(1, 100);
        board.level.AddSpawnable(2, 100);
        board.locator.RegisterSingleton<SwitcherBoostersModel, SwitcherBoostersModel>();
        board.locator.RegisterSingleton<PlayerMovesModel, PlayerMovesModel>();
        // Registered by address: the terminator and the command manager remain members of this
        // object and are not owned by the locator.
        board.locator.RegisterUnmanagedSingleton<IPassTerminator, NoMatchesLeft>(&terminator);
        board.locator.RegisterUnmanagedSingleton<Robotlegs::AsyncCommandManager, Robotlegs::AsyncCommandManager>(
            &commands);
        board.Board();
        // The key is made from the same name that Add passes in the booster's data, and the
        // factory gives a new effect on each call. The mappings must exist before Add, which hands
        // them to the booster.
        effects.AddTypeMapping(SwitcherBooster::KeyOf("Dig"),
                               [this]() { return SP<IBoosterEffect>(new DigEffect(board, journal)); });
        effects.AddTypeMapping(SwitcherBooster::KeyOf("Note"),
                               [this]() { return SP<IBoosterEffect>(new NoteEffect(journal)); });
        effects.AddTypeMapping(SwitcherBooster::KeyOf("Idle"),
                               [this]() { return SP<IBoosterEffect>(new IdleEffect(journal)); });

        Flash::EventDispatcher& dispatcher = board.dispatcher;
        Robotlegs::ServiceLocator& locator = board.locator;
        // Selecting and tapping are temporaries that do their work inside the dispatch, so their
        // results can be checked right after it.
        dispatcher.AddEventListener(
            BoosterSelectEvent::SELECTED_IN_VIEW, [&locator](const Flash::Event& event)
            { SelectBoosterCommand(locator, static_cast<const BoosterSelectEvent&>(event)).Execute(); });
        dispatcher.AddEventListener(BoosterEffectTileClickedEvent::TILE_CLICKED,
                                    [&locator](const Flash::Event& event) {
                                        SelectBoosterEffectTileCommand(
                                            locator, static_cast<const BoosterEffectTileClickedEvent&>(event))
                                            .Execute();
                                    });
        // Using a booster goes through the command manager instead, because the move lasts longer
        // than the dispatch and is carried on by Update.
        dispatcher.AddEventListener(
            UseBoosterEvent::USE_BOOSTER,
            [this, &locator](const Flash::Event& event) {
                commands.CreateCommand<UseBoosterCommand>(locator, static_cast<const UseBoosterEvent&>(event))
                    ->Execute();
            });
        dispatcher.AddEventListener(
            PlayerMoveEvent::STARTED,
            [this](const Flash::Event& event)
            {
                // Writes down the moves left at the moment of the start, which shows that the cost
                // is taken before STARTED is sent. The 2 in the expected lines is the moveType of
                // a booster's move.
                journal.push_back("started " + std::to_string(static_cast<const PlayerMoveEvent&>(event).moveType) +
                                  " with " + std::to_string(Moves().GetNumberOfMovesLeft()) + " moves");
            });
        dispatcher.AddEventListener(
            PlayerMoveEvent::ENDING, [this](const Flash::Event& event)
            { journal.push_back("ending " + std::to_string(static_cast<const PlayerMoveEvent&>(event).moveType)); });
        dispatcher.AddEventListener(
            BoosterUsedEvent::BOOSTER_USED, [this](const Flash::Event& event)
            { journal.push_back("used " + std::to_string(static_cast<const BoosterUsedEvent&>(event).boosterId)); });
        dispatcher.AddEventListener(
            BoosterUsedEvent::BOOSTER_REFUSED, [this](const Flash::Event& event)
            { journal.push_back("refused " + std::to_string(static_cast<const BoosterUsedEvent&>(event).boosterId)); });
        dispatcher.AddEventListener(BoardObjectsShuffledEvent::SHUFFLED,
                                    [this](const Flash::Event&) { journal.push_back("shuffled"); });
        // A failed shuffle writes the same entry as a successful one: the tests check that a
        // shuffle took place before the end, not how it turned out.
        dispatcher.AddEventListener(BoardObjectsShuffledEvent::SHUFFLE_FAILED,
                                    [this](const Flash::Event&) { journal.push_back("shuffled"); });
    }

    PlayerMovesModel& Moves() { return *board.locator.Resolve<PlayerMovesModel>(); }
    SwitcherBoostersModel& Boosters() { return *board.locator.Resolve<SwitcherBoostersModel>(); }

    // A second effect name is optional; with two names a single use applies both effects in turn.
    void Add(unsigned int id, bool costsMove, const char* effect, const char* second = nullptr)
    {
        CVector<CString> names;
        names.PushBack(CString(effect));
        if (second != nullptr)
            names.PushBack(CString(second));
        Boosters().AddBooster(SP<SwitcherBooster>(
            new SwitcherBooster(SwitcherBoosterDTO(id, 1, costsMove, names, false, CString("")), effects)));
    }

    void Dispatch(const Flash::Event& event) { board.dispatcher.DispatchEvent(event); }

    // Frames until every move has ended; false when one never does.
    bool RunMoves()
    {
        // The limit turns a move that never ends into a failed test instead of a hang. The count
        // is checked before each update, so with no running command the answer is true without a
        // single frame.
        for (int frame = 0; frame < 1000; ++frame)
        {
            if (commands.GetNumRunningCommands() == 0)
                return true;
            commands.Update();
        }
        return false;
    }

    // Declared before the terminator, which is built from it; members are built in the order of
    // their declaration.
    TextBoard board;
    NoMatchesLeft terminator;
    Robotlegs::AsyncCommandManager commands;
    SwitcherBooster::EffectMapping effects;
    std::vector<std::string> journal;
};

// A checkerboard has no three alike in a line, yet it has swaps that make one: exchanging the
// second piece of the top row with the one below gives "aaab". So no match and no shuffle disturbs
// a test that uses it.
const char* const PLAYABLE = "abab\n"
                             "baba\n"
                             "abab\n"
                             "baba\n";
} // namespace

// Selecting does not use the booster yet; the tap on a cell completes its input and starts the
// move.
TEST(UseBoosterCommand, ASelectedBoosterFedACellIsUsedAsAMoveThatCostsOne)
{
    BoosterMove move(PLAYABLE);
    move.Add(5, true, "Dig");
    move.Moves().Reset();
    move.Dispatch(BoosterSelectEvent(BoosterSelectEvent::SELECTED_IN_VIEW, 5));
    move.Dispatch(BoosterEffectTileClickedEvent(BoosterEffectTileClickedEvent::TILE_CLICKED, TileCoordinates(2, 0)));
    // The dispatch has already started the move, applied the effect and reported the booster as
    // used; what remains for the frames is the end of the move.
    EXPECT_EQ(move.commands.GetNumRunningCommands(), 1);
    // 20 moves less the one paid gives the 19 in the first entry.
    EXPECT_EQ(move.journal, (std::vector<std::string>{"started 2 with 19 moves", "dig 5 at 2,0", "used 5"}));
    // The selection and its effects are cleared with the use, so another tap would not feed the
    // same booster again.
    EXPECT_TRUE(move.Boosters().GetSelectedBooster().IsNull());
    EXPECT_EQ(move.Boosters().selectableEffects.GetSize(), 0);

    ASSERT_TRUE(move.RunMoves());
    EXPECT_EQ(move.journal.back(), "ending 2");
    EXPECT_EQ(move.board.TypesAt(2, 0), std::vector<unsigned int>{});
    EXPECT_EQ(move.Moves().GetNumberOfMovesLeft(), 19);
}

TEST(UseBoosterCommand, WhatAMoveCostsDependsOnTheSelectedBooster)
{
    // A move is paid when the booster is selected, costs a move and at least one is left: 20
    // becomes 19, and 0 stays 0 instead of going below. In the last row the cost is set but not
    // charged, because nothing was selected.
    const struct
    {
        const char* name;
        bool costsMove;
        bool select;
        int movesBefore;
        int movesAfter;
    } cases[] = {
        {"selected, costs a move", true, true, 20, 19},
        {"selected, free", false, true, 20, 20},
        {"selected, costs a move but none is left", true, true, 0, 0},
        {"used without selection", true, false, 20, 20},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        BoosterMove move(PLAYABLE);
        move.Add(5, c.costsMove, "Dig");
        move.Moves().Reset();
        // Reset gives 20, and the model is counted down from there; for a start of 20 the loop
        // does not run.
        while (move.Moves().GetNumberOfMovesLeft() > c.movesBefore)
            move.Moves().DecreaseNumberOfMovesLeft();
        if (c.select)
        {
            move.Dispatch(BoosterSelectEvent(BoosterSelectEvent::SELECTED_IN_VIEW, 5));
            move.Dispatch(
                BoosterEffectTileClickedEvent(BoosterEffectTileClickedEvent::TILE_CLICKED, TileCoordinates(0, 0)));
        }
        else
        {
            // Skips the selection, so the command finds no selected booster to charge for.
            move.Dispatch(UseBoosterEvent(UseBoosterEvent::USE_BOOSTER, 5, true));
        }
        ASSERT_TRUE(move.RunMoves());
        EXPECT_EQ(move.Moves().GetNumberOfMovesLeft(), c.movesAfter);
        EXPECT_EQ(move.journal.back(), "ending 2");
    }
}

// The list holds 7, 42, 6, 8, and the boosters run in that order rather than in the order they
// were added. Each is marked as costing a move, but none is selected, so each move starts with 20.
TEST(UseBoosterCommand, InstantBoostersChosenBeforeTheLevelRunOneAfterAnother)
{
    BoosterMove move(PLAYABLE);
    move.Add(6, true, "Note");
    move.Add(7, true, "Note");
    move.Add(8, true, "Note");
    move.Moves().Reset();
    // The inner parentheses are needed: without them the line would declare a function instead of
    // a variable. The level is a null pointer.
    SwitcherStartupParameters parameters((SP<SwitcherLevelDTO>()));
    // 42 is not offered: it is passed over without a move.
    for (unsigned int id : {7u, 42u, 6u, 8u})
        parameters.GetBoostersToUseInstantly().PushBack(id);
    // The command receives just the locator and the event, so the parameters have to be registered
    // before it is created.
    move.board.locator.RegisterUnmanagedSingleton<SwitcherStartupParameters, SwitcherStartupParameters>(&parameters);
    move.commands
        .CreateCommand<UseBoostersThatShouldBeUsedInstantlyCommand>(move.board.locator,
                                                                    GameEvent(GameEvent::GAME_STARTED))
        ->Execute();
    // Stops at the ENDING entry, so the test can look at the state before ENDED is sent. It reads
    // the last entry at once, so the journal must not be empty when it is called; the first
    // booster's start has seen to that.
    const auto runUntilTheMoveEnds = [&move]()
    {
        for (int frame = 0; frame < 1000 && move.journal.back() != "ending 2"; ++frame)
            move.commands.Update();
        return move.journal.back() == "ending 2";
    };
    // Stands in for the end of a move, which follows its ENDING.
    const auto endTheMove = [&move]()
    { move.Dispatch(PlayerMoveEvent(PlayerMoveEvent::ENDED, PlayerMoveEvent::BOOSTER)); };

    // The game's first turn begins while the first booster's move runs; the next waits.
    move.Dispatch(GameTurnEvent(GameTurnEvent::NEW_TURN));
    // Still the entries of 7 alone: a new turn does not start the next booster while a move is
    // running.
    EXPECT_EQ(move.journal, (std::vector<std::string>{"started 2 with 20 moves", "instant 7", "used 7"}));
    ASSERT_TRUE(runUntilTheMoveEnds());
    // Three entries plus the ending. The next booster has not begun, because it waits for ENDED
    // and not for ENDING.
    EXPECT_EQ(move.journal.size(), 4u);
    endTheMove();
    ASSERT_TRUE(runUntilTheMoveEnds());
    endTheMove();
    ASSERT_TRUE(runUntilTheMoveEnds());
    endTheMove();
    EXPECT_EQ(move.journal, (std::vector<std::string>{"started 2 with 20 moves", "instant 7", "used 7", "ending 2",
                                                      "started 2 with 20 moves", "instant 6", "used 6", "ending 2",
                                                      "started 2 with 20 moves", "instant 8", "used 8", "ending 2"}));
    // After the last booster nothing may remain running in the manager.
    EXPECT_TRUE(move.RunMoves());
}

// The game ends while the first of two boosters is still in its move. That move is finished, but
// the second never starts.
TEST(UseBoosterCommand, InstantBoostersLeftWhenTheGameEndsStayUnused)
{
    BoosterMove move(PLAYABLE);
    move.Add(6, true, "Note");
    move.Add(7, true, "Note");
    SwitcherStartupParameters parameters((SP<SwitcherLevelDTO>()));
    parameters.GetBoostersToUseInstantly().PushBack(7);
    parameters.GetBoostersToUseInstantly().PushBack(6);
    move.board.locator.RegisterUnmanagedSingleton<SwitcherStartupParameters, SwitcherStartupParameters>(&parameters);
    move.commands
        .CreateCommand<UseBoostersThatShouldBeUsedInstantlyCommand>(move.board.locator,
                                                                    GameEvent(GameEvent::GAME_STARTED))
        ->Execute();
    move.Dispatch(GameEvent(GameEvent::GAME_ENDING));
    ASSERT_TRUE(move.RunMoves());
    // This event would otherwise bring on booster 6, so the check below means something just after
    // it has been sent.
    move.Dispatch(PlayerMoveEvent(PlayerMoveEvent::ENDED, PlayerMoveEvent::BOOSTER));
    // The moves model was not reset in this test, hence the 0 moves.
    EXPECT_EQ(move.journal, (std::vector<std::string>{"started 2 with 0 moves", "instant 7", "used 7", "ending 2"}));
}

TEST(UseBoosterCommand, ABoardLeftWithoutAPossibleSwapIsShuffledBeforeTheMoveEnds)
{
    // With two rows and two columns no line of three can ever form, so the board has no possible
    // swap from the start, and the effect does not change that.
    BoosterMove move("ab\n"
                     "ba\n");
    move.Add(6, false, "Note");
    move.Dispatch(UseBoosterEvent(UseBoosterEvent::USE_BOOSTER, 6, true));
    ASSERT_TRUE(move.RunMoves());
    // Guards the access to the entry before the last one.
    ASSERT_GE(move.journal.size(), 2u);
    // The shuffle has to be part of the move, directly before its end.
    EXPECT_EQ(move.journal[move.journal.size() - 2], "shuffled");
    EXPECT_EQ(move.journal.back(), "ending 2");
}

// An unknown id leaves a message that names it and nothing else: no start, no use, and not even a
// refusal in the journal.
TEST(UseBoosterCommand, ABoosterTheLevelDoesNotOfferIsLoggedAndUsesNothing)
{
    BoosterMove move(PLAYABLE);
    move.Moves().Reset();
    LogCapture log;
    move.Dispatch(UseBoosterEvent(UseBoosterEvent::USE_BOOSTER, 42, true));
    EXPECT_TRUE(log.Contains("42"));
    ASSERT_TRUE(move.RunMoves());
    EXPECT_TRUE(move.journal.empty());
    EXPECT_EQ(move.Moves().GetNumberOfMovesLeft(), 20);
}

// An instant booster none of whose effects finds anything on the board is refused: no move, no
// effect, not used up; one effect with something to do is enough for the booster to be used.
TEST(UseBoosterCommand, AnInstantBoosterWithNothingToActOnIsRefusedAndKept)
{
    // When one effect has work, both are applied, the idle one included, which is why "instant 7"
    // appears twice in the last row.
    const struct
    {
        const char* name;
        const char* first;
        const char* second;
        std::vector<std::string> journal;
    } cases[] = {
        {"nothing to act on", "Idle", nullptr, {"refused 7"}},
        {"two effects, both idle", "Idle", "Idle", {"refused 7"}},
        {"one of two effects has work",
         "Idle",
         "Note",
         {"started 2 with 20 moves", "instant 7", "instant 7", "used 7", "ending 2"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        BoosterMove move(PLAYABLE);
        move.Add(7, true, c.first, c.second);
        move.Moves().Reset();
        // Selecting is enough to use the booster, since neither effect asks for a cell.
        move.Dispatch(BoosterSelectEvent(BoosterSelectEvent::SELECTED_IN_VIEW, 7));
        ASSERT_TRUE(move.RunMoves());
        EXPECT_EQ(move.journal, c.journal);
        // Holds for each row, also for the one in which the booster is used, although it is marked
        // as costing a move.
        EXPECT_EQ(move.Moves().GetNumberOfMovesLeft(), 20);
    }
}
