// The order of a move's events on the level's dispatcher, as the board module plays it: a change
// in the order of the listeners that raise them shows here.

#include "gametest/TestLevelHost.h"
#include "genericswitcher/event/GameTurnEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The events a move raises, by the names their types are made from.
const char* const MOVE_EVENTS[] = {"GenericSwitcher::SwappableClickedEvent::CLICKED",
                                   "GenericSwitcher::SwappableSelectEvent::SELECTED",
                                   "GenericSwitcher::SwappableSelectEvent::UNSELECTED",
                                   "GenericSwitcher::SwapEvent::TRY_SWAP",
                                   "GenericSwitcher::SwapEvent::SWAP_VALID",
                                   "GenericSwitcher::SwapEvent::SWAP_INVALID",
                                   "GenericSwitcher::SwapEvent::SWAPPED",
                                   "GenericSwitcher::SwapEvent::END_SWAP",
                                   "GenericSwitcher::PlayerMovesChangedEvent::CHANGED",
                                   "GenericSwitcher::PlayerMoveEvent::STARTED",
                                   "GenericSwitcher::PlayerMoveEvent::ENDING",
                                   "GenericSwitcher::PlayerMoveEvent::ENDED",
                                   "GenericSwitcher::PassPhaseEvent::PASS_START",
                                   "GenericSwitcher::PassPhaseEvent::PRE_MATCH",
                                   "GenericSwitcher::PassPhaseEvent::POST_MATCH",
                                   "GenericSwitcher::PassPhaseEvent::PRE_DROP",
                                   "GenericSwitcher::MatchedEvent::MATCHED",
                                   "GenericSwitcher::ScoreUpdatedEvent::UPDATED",
                                   "GenericSwitcher::MatchScoreAddedEvent::MATCH_SCORE_ADDED",
                                   "BonusAccumulatorsUpdatedEvent::BONUS_QUANTITY_CHANGED",
                                   "GenericSwitcher::BoardObjectsCollectedEvent::COLLECTED",
                                   "GenericSwitcher::AwardedCollectionScoreEvent::COLLECTION",
                                   "GenericSwitcher::ItemTargetProgressUpdatedEvent::UPDATED",
                                   "GrowthRateUpdatedEvent::UPDATED",
                                   "GenericSwitcher::BoardObjectsRemovedEvent::REMOVED",
                                   "GenericSwitcher::BoardObjectsCreatedEvent::CREATED_IN_POSITION",
                                   "GenericSwitcher::GravitationalObjectsDroppedEvent::DROPPED",
                                   "StealEvent::STEALS_DONE",
                                   "AllPassesDoneEvent::ALL_PASSES_DONE",
                                   "BoardSettledEvent::BOARD_SETTLED",
                                   "HeroModeEvent::HERO_MODE_STARTED",
                                   "GenericSwitcher::GameTurnEvent::NEW_TURN",
                                   "GenericSwitcher::SetSeedEvent::SET_SEED"};

// Plays one swap on a new level and gives the events from the first tap to the next turn, in
// the order their dispatches begin: the recording listeners are mapped before the level's own.
std::vector<std::string> MoveEvents(unsigned int column, unsigned int row, unsigned int otherColumn,
                                    unsigned int otherRow)
{
    // Each call builds its own host, so the board and the listeners of one test do not reach the
    // next.
    TestLevelHost host;
    host.Build(TestLevelHost::MakeLevel(4, 10, {{1, 3}}, TestLevelHost::AppleBoard()));
    // The listeners below hold references to these two locals, so the dispatcher may raise the
    // recorded events only while this function runs.
    std::vector<std::string> events;
    bool newTurn = false;
    // One listener is added for each name, and an event whose name is not in MOVE_EVENTS goes
    // unrecorded. A new kind of event in a move therefore shows up in these tests only once its
    // name is added to that list.
    for (const char* name : MOVE_EVENTS)
    {
        const std::string type(name);
        // The listener keeps its own copy of the name, because type is gone at the end of this
        // pass of the loop, while events is shared by reference so that all listeners append to
        // one list. A misspelt name raises no error here: its listener would just not be called,
        // and the event would be missing from the result.
        host.LevelDispatcher().AddEventListener(CStringId(name),
                                                [&events, type](const Flash::Event&) { events.push_back(type); });
    }
    // This second listener for NEW_TURN only ends the wait. The expected lists have SET_SEED after
    // NEW_TURN, so RunUntil has to ask its condition again only after SET_SEED has been raised
    // too; stopping inside the NEW_TURN dispatch would lose that last entry.
    host.LevelDispatcher().AddEventListener(GenericSwitcher::GameTurnEvent::NEW_TURN,
                                            [&newTurn](const Flash::Event&) { newTurn = true; });
    // Startup has to come after the listeners above. Say a level listener for event A raises event
    // B while handling A: with the recorder called first the list reads A, B, but with the
    // recorder mapped after the level's listener it would read B, A.
    host.Startup();
    // Events raised while the level starts are no part of the move. The flag has to be reset as
    // well, since a NEW_TURN from the start would let RunUntil return at once, with the move still
    // being played.
    events.clear();
    newTurn = false;
    host.Swap(column, row, otherColumn, otherRow);
    // The ASSERT macros return without a value, so they cannot be used in a function that returns
    // the events; EXPECT is used instead. If the turn does not come, the events so far are still
    // returned, and the caller's comparison shows where the move stopped.
    EXPECT_TRUE(host.RunUntil([&newTurn]() { return newTurn; }));
    return events;
}
} // namespace

// The repeated entries are part of what is checked. Two taps give two CLICKED, and the second tap
// unselects the first piece before TRY_SWAP. The swap is played once, so there is one SWAPPED, and
// the single MATCHED means that the drop makes no further match. ItemTargetProgressUpdatedEvent
// and GrowthRateUpdatedEvent come in three pairs, as many as the apples matched. PRE_DROP comes
// twice, on either side of DROPPED, and END_SWAP waits until the second has been dealt with.
TEST(MoveEventOrder, AValidSwapMatchesDropsSettlesAndEndsBeforeTheNextTurn)
{
    // The apples at the bottom make a row of three, the last of the level's three apples:
    // hero mode starts once the board has settled, and the move ends after it.
    const std::vector<std::string> expected = {
        "GenericSwitcher::SwappableClickedEvent::CLICKED", "GenericSwitcher::SwappableSelectEvent::SELECTED",
        "GenericSwitcher::SwappableClickedEvent::CLICKED", "GenericSwitcher::SwappableSelectEvent::UNSELECTED",
        "GenericSwitcher::SwapEvent::TRY_SWAP", "GenericSwitcher::PlayerMovesChangedEvent::CHANGED",
        "GenericSwitcher::PlayerMoveEvent::STARTED", "GenericSwitcher::SwapEvent::SWAP_VALID",
        "GenericSwitcher::SwapEvent::SWAPPED", "GenericSwitcher::PassPhaseEvent::PASS_START",
        "GenericSwitcher::PassPhaseEvent::PRE_MATCH", "GenericSwitcher::MatchedEvent::MATCHED",
        "GenericSwitcher::ScoreUpdatedEvent::UPDATED", "GenericSwitcher::MatchScoreAddedEvent::MATCH_SCORE_ADDED",
        "BonusAccumulatorsUpdatedEvent::BONUS_QUANTITY_CHANGED",
        // The three's outline effect, with nothing to raise.
        "BonusAccumulatorsUpdatedEvent::BONUS_QUANTITY_CHANGED",
        "GenericSwitcher::BoardObjectsCollectedEvent::COLLECTED",
        "GenericSwitcher::AwardedCollectionScoreEvent::COLLECTION",
        "GenericSwitcher::ItemTargetProgressUpdatedEvent::UPDATED", "GrowthRateUpdatedEvent::UPDATED",
        "GenericSwitcher::ItemTargetProgressUpdatedEvent::UPDATED", "GrowthRateUpdatedEvent::UPDATED",
        "GenericSwitcher::ItemTargetProgressUpdatedEvent::UPDATED", "GrowthRateUpdatedEvent::UPDATED",
        "GenericSwitcher::BoardObjectsRemovedEvent::REMOVED", "GenericSwitcher::PassPhaseEvent::POST_MATCH",
        "GenericSwitcher::PassPhaseEvent::PRE_DROP", "GenericSwitcher::BoardObjectsCollectedEvent::COLLECTED",
        "GenericSwitcher::AwardedCollectionScoreEvent::COLLECTION",
        "GenericSwitcher::BoardObjectsRemovedEvent::REMOVED",
        "GenericSwitcher::GravitationalObjectsDroppedEvent::DROPPED", "GenericSwitcher::PassPhaseEvent::PRE_DROP",
        "GenericSwitcher::BoardObjectsCollectedEvent::COLLECTED",
        "GenericSwitcher::AwardedCollectionScoreEvent::COLLECTION",
        "GenericSwitcher::BoardObjectsRemovedEvent::REMOVED", "GenericSwitcher::SwapEvent::END_SWAP",
        "GenericSwitcher::PlayerMoveEvent::ENDING", "StealEvent::STEALS_DONE", "AllPassesDoneEvent::ALL_PASSES_DONE",
        "BoardSettledEvent::BOARD_SETTLED", "HeroModeEvent::HERO_MODE_STARTED",
        "GenericSwitcher::PlayerMoveEvent::ENDED", "GenericSwitcher::GameTurnEvent::NEW_TURN",
        "GenericSwitcher::SetSeedEvent::SET_SEED"};
    // The swap is between neighbours in column 2, rows 6 and 7. Comparing the whole lists makes a
    // missing, extra or moved event fail alike.
    EXPECT_EQ(expected, MoveEvents(2, 6, 2, 7));
}

// SWAPPED comes twice for one TRY_SWAP: once for the swap and once for the way back.
// PlayerMovesChangedEvent and the pass events are absent, yet STARTED, ENDING, ENDED and NEW_TURN
// are all raised, so code that listens for the end of a move also runs after a refused swap.
TEST(MoveEventOrder, ARefusedSwapGoesBackAndEndsAsAMoveWithoutPasses)
{
    // The two top-left pieces make no row either way; no move is counted.
    const std::vector<std::string> expected = {"GenericSwitcher::SwappableClickedEvent::CLICKED",
                                               "GenericSwitcher::SwappableSelectEvent::SELECTED",
                                               "GenericSwitcher::SwappableClickedEvent::CLICKED",
                                               "GenericSwitcher::SwappableSelectEvent::UNSELECTED",
                                               "GenericSwitcher::SwapEvent::TRY_SWAP",
                                               "GenericSwitcher::PlayerMoveEvent::STARTED",
                                               "GenericSwitcher::SwapEvent::SWAP_INVALID",
                                               "GenericSwitcher::SwapEvent::SWAPPED",
                                               "GenericSwitcher::SwapEvent::SWAPPED",
                                               "GenericSwitcher::PlayerMoveEvent::ENDING",
                                               "StealEvent::STEALS_DONE",
                                               "AllPassesDoneEvent::ALL_PASSES_DONE",
                                               "BoardSettledEvent::BOARD_SETTLED",
                                               "GenericSwitcher::PlayerMoveEvent::ENDED",
                                               "GenericSwitcher::GameTurnEvent::NEW_TURN",
                                               "GenericSwitcher::SetSeedEvent::SET_SEED"};
    // Columns 0 and 1 of row 0 are side by side, so the swap is refused for want of a match, not
    // for distance.
    EXPECT_EQ(expected, MoveEvents(0, 0, 1, 0));
}
