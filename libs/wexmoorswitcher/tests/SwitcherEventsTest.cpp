/*
 * Checks the event classes on their own, without a running game: that their type constants differ,
 * that they answer correctly about their contents, and that a dispatcher hands those contents to
 * listeners. Listeners are registered by type and receive a plain Flash::Event, which they cast to
 * the class belonging to that type. The type constant is therefore what links the sender's class
 * to the receiver's cast. The last test walks the linked chain of game results, whose entries also
 * travel as payload in level events.
 */
#include "genericswitcher/event/AwardedCollectionScoreEvent.h"
#include "genericswitcher/event/BoardCreationFailedEvent.h"
#include "genericswitcher/event/BoardObjectSelectEvent.h"
#include "genericswitcher/event/BoardObjectsCollectedEvent.h"
#include "genericswitcher/event/BoardObjectsCreatedEvent.h"
#include "genericswitcher/event/BoardObjectsRemovedEvent.h"
#include "genericswitcher/event/BoardObjectsShuffledEvent.h"
#include "genericswitcher/event/BoardObjectsTransformedEvent.h"
#include "genericswitcher/event/BoosterEffectTileClickedEvent.h"
#include "genericswitcher/event/BoosterSelectEvent.h"
#include "genericswitcher/event/BoosterUsedEvent.h"
#include "genericswitcher/event/BoostersChangedEvent.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "genericswitcher/event/DestructiblesLostHealthEvent.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/GameStatesModelEvent.h"
#include "genericswitcher/event/GameTurnEvent.h"
#include "genericswitcher/event/GravitationalObjectsDroppedEvent.h"
#include "genericswitcher/event/ItemTargetProgressUpdatedEvent.h"
#include "genericswitcher/event/MatchScoreAddedEvent.h"
#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/event/PassPhaseEvent.h"
#include "genericswitcher/event/PassProcessorEvent.h"
#include "genericswitcher/event/PlaybackQueueEvent.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/event/PlayerActivityEvent.h"
#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/event/PlayerMovesChangedEvent.h"
#include "genericswitcher/event/ResizeEvent.h"
#include "genericswitcher/event/ScoreUpdatedEvent.h"
#include "genericswitcher/event/SetSeedEvent.h"
#include "genericswitcher/event/SwapEvent.h"
#include "genericswitcher/event/SwappableClickedEvent.h"
#include "genericswitcher/event/SwappableDraggedEvent.h"
#include "genericswitcher/event/SwappableSelectEvent.h"
#include "genericswitcher/event/SwitcherEvent.h"
#include "genericswitcher/event/UseBoosterEvent.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace GenericSwitcher;

// Several classes use the same member name, such as CHANGED, UPDATED or COMPLETE, so their values
// must still differ. If two types were equal, a listener could be handed an event of another class
// and its static_cast would be wrong. The table is kept by hand, so a new constant is covered once
// it is added here.
TEST(SwitcherEvents, EveryTypeConstantIsDistinct)
{
    const CStringId* types[] = {
        &GameEvent::PREPARE_GAME,
        &GameEvent::GAME_PREPARED,
        &GameEvent::GAME_STARTED,
        &GameEvent::GAME_ENDING,
        &GameEvent::GAME_ENDED,
        &GameTurnEvent::NEW_TURN,
        &SwitcherEvent::LEVEL_COMPLETED,
        &SwitcherEvent::LEVEL_FAILED,
        &PlayerMoveEvent::STARTED,
        &PlayerMoveEvent::ENDING,
        &PlayerMoveEvent::ENDED,
        &PlayerMovesChangedEvent::CHANGED,
        &ScoreUpdatedEvent::UPDATED,
        &SetSeedEvent::SET_SEED,
        &MatchScoreAddedEvent::MATCH_SCORE_ADDED,
        &MatchedEvent::MATCHED,
        &BoardObjectsCollectedEvent::COLLECTED,
        &BoardObjectsRemovedEvent::REMOVED,
        &BoardObjectsCreatedEvent::CREATED_IN_POSITION,
        &BoardObjectsCreatedEvent::CREATED_OUT_OF_POSITION,
        &BoardObjectsShuffledEvent::SHUFFLED,
        &BoardObjectsShuffledEvent::SHUFFLE_FAILED,
        &BoardObjectsTransformedEvent::TRANSFORMED,
        &GravitationalObjectsDroppedEvent::DROPPED,
        &DestructiblesLostHealthEvent::LOST_HEALTH,
        &AwardedCollectionScoreEvent::COLLECTION,
        &ItemTargetProgressUpdatedEvent::UPDATED,
        &BoardCreationFailedEvent::BOARD_CREATION_FAILED,
        &SwapEvent::TRY_SWAP,
        &SwapEvent::SWAPPED,
        &SwapEvent::SWAP_VALID,
        &SwapEvent::SWAP_INVALID,
        &SwapEvent::END_SWAP,
        &SwappableClickedEvent::CLICKED,
        &SwappableDraggedEvent::DRAGGED,
        &SwappableSelectEvent::SELECTED,
        &SwappableSelectEvent::UNSELECTED,
        &BoardObjectSelectEvent::UNSELECTED,
        &PassPhaseEvent::PASS_START,
        &PassPhaseEvent::PRE_MATCH,
        &PassPhaseEvent::POST_MATCH,
        &PassPhaseEvent::PRE_DROP,
        &PassProcessorEvent::COMPLETE,
        &UseBoosterEvent::USE_BOOSTER,
        &BoosterSelectEvent::SELECTED_IN_VIEW,
        &BoosterSelectEvent::UNSELECTED_IN_VIEW,
        &BoosterSelectEvent::SELECTED_IN_MODEL,
        &BoosterSelectEvent::UNSELECTED_IN_MODEL,
        &BoosterEffectTileClickedEvent::TILE_CLICKED,
        &BoosterUsedEvent::BOOSTER_USED,
        &BoostersChangedEvent::CHANGED,
        &GameStatesModelEvent::STATE_RECOVERED,
        &GameStatesModelEvent::RECOVER_AVAILABLE,
        &GameStatesModelEvent::RECOVER_UNAVAILABLE,
        &PlayerActivityEvent::PLAYER_INACTIVE,
        &ResizeEvent::RESIZE,
        &PlaybackQueueEvent::PLAYBACK_STARTED,
        &PlaybackQueueEvent::PLAYBACK_ENDED,
        &PlaybackStepEvent::COMPLETE,
        &PlaybackStepEvent::COMPLETE_AND_DESTROY,
        &PlaybackStepEvent::DESTROY,
        &ConnectionStateChangedEvent::CHANGED,
    };
    std::set<unsigned int> ids;
    for (const CStringId* type : types)
    {
        // A null constant has to be refused separately, because a single one would still count as
        // one distinct id in the set.
        EXPECT_FALSE(type->IsNull());
        ids.insert(type->GetId());
    }
    // A set drops duplicates, so two constants sharing an id would leave it one entry smaller than
    // the table. The sizes then differ, although the message does not say which constants collide.
    EXPECT_EQ(ids.size(), sizeof(types) / sizeof(types[0]));
}

TEST(SwitcherEvents, DragDirectionsAnswerOnlyToTheirOwnTest)
{
    const struct
    {
        SwappableDraggedEvent::EDirection direction;
        bool left, right, up, down;
    } cases[] = {
        {SwappableDraggedEvent::LEFT, true, false, false, false},
        {SwappableDraggedEvent::RIGHT, false, true, false, false},
        {SwappableDraggedEvent::UP, false, false, true, false},
        {SwappableDraggedEvent::DOWN, false, false, false, true},
    };
    for (const auto& c : cases)
    {
        const SwappableDraggedEvent event(c.direction);
        // The addresses are compared, not the values: GetType must return a reference to the
        // DRAGGED constant itself. Returning a reference to an equal copy would fail here.
        EXPECT_EQ(&event.GetType(), &SwappableDraggedEvent::DRAGGED);
        // All four answers are checked for every direction, so a test that also accepted a second
        // direction would be noticed.
        EXPECT_EQ(event.IsLeft(), c.left) << c.direction;
        EXPECT_EQ(event.IsRight(), c.right) << c.direction;
        EXPECT_EQ(event.IsUp(), c.up) << c.direction;
        EXPECT_EQ(event.IsDown(), c.down) << c.direction;
    }
}

TEST(SwitcherEvents, BackendConnectionStatesFoldIntoTheLevels)
{
    // Backend values 2 to 8 move down by one, so 2 gives 1 and 8 gives 7, while 1 jumps to 9. Zero
    // stays 0, and the values outside that range, tried here with 9, 100 and -1, fall back to 0 as
    // well.
    const struct
    {
        int backend;
        int level;
    } cases[] = {{0, 0}, {1, 9}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {8, 7}, {9, 0}, {100, 0}, {-1, 0}};
    for (const auto& c : cases)
    {
        // The numbers are cast to the backend's enum so that values beyond the mapped ones can be
        // passed in too. The argument's type selects the constructor that translates.
        const ConnectionStateChangedEvent event(ConnectionStateChangedEvent::CHANGED,
                                                static_cast<Derar::EConnectionState>(c.backend));
        EXPECT_EQ(static_cast<int>(event.state), c.level) << c.backend;
    }
    // A state already given in the game's own enum is stored as it is, without going through the
    // mapping above.
    const ConnectionStateChangedEvent direct(ConnectionStateChangedEvent::CHANGED, CONNECTION_STATE_NO_NETWORK);
    EXPECT_EQ(direct.state, CONNECTION_STATE_NO_NETWORK);
}

TEST(SwitcherEvents, PayloadsReachListeners)
{
    Flash::EventDispatcher dispatcher;
    unsigned int levelId = 0;
    const GameResultEnum* result = nullptr;
    dispatcher.AddEventListener(SwitcherEvent::LEVEL_FAILED,
                                [&](const Flash::Event& event)
                                {
                                    // The cast relies on the type this listener was registered
                                    // for. The event is a temporary that dies with the dispatch
                                    // statement, so the listener copies what it needs instead of
                                    // keeping a reference to it.
                                    const SwitcherEvent& failed = static_cast<const SwitcherEvent&>(event);
                                    levelId = failed.levelId;
                                    // Keeping a raw pointer works because the static constant in
                                    // GameResultEnum shares ownership of the result, which
                                    // therefore outlives the event.
                                    result = failed.result.Get();
                                });
    dispatcher.DispatchEvent(
        SwitcherEvent(SwitcherEvent::LEVEL_FAILED, 12, 3400, 0, GameResultEnum::FINISHED_FAILURE_REASON_QUIT));
    // The values can be read straight after DispatchEvent because listeners run during that call.
    EXPECT_EQ(levelId, 12u);
    EXPECT_EQ(result, GameResultEnum::FINISHED_FAILURE_REASON_QUIT.Get());

    TileCoordinates tapped;
    dispatcher.AddEventListener(BoosterEffectTileClickedEvent::TILE_CLICKED, [&](const Flash::Event& event)
                                { tapped = static_cast<const BoosterEffectTileClickedEvent&>(event).tile; });
    // The two coordinates differ, so an event that exchanged them on the way would not pass.
    dispatcher.DispatchEvent(
        BoosterEffectTileClickedEvent(BoosterEffectTileClickedEvent::TILE_CLICKED, TileCoordinates(3, 5)));
    EXPECT_EQ(tapped, TileCoordinates(3, 5));
}

TEST(GameResults, AreChainedNewestFirstWithTheirNames)
{
    std::vector<std::string> names;
    // The chain is followed from its head until GetNext returns null, so no separate count of
    // results exists to be kept up to date.
    for (const GameResultEnum* result = GameResultEnum::GetFirst(); result != nullptr; result = result->GetNext())
        names.push_back(result->GetName());
    // The comparison fixes the names, their order and their number. Adding, renaming or reordering
    // a result therefore needs a change to this list as well.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "finished_failure_reason_uncleared_items", "finished_failure_reason_quit",
                         "finished_failure_reason_board_creation_failed", "finished_failure_reason_shuffle_failed",
                         "finished_failure_reason_not_enough_stars", "finished_failure_reason_uncollected_ingredients",
                         "finished_failure_reason_low_score", "finished_success"}));
}
