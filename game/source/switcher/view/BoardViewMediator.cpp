/*
 * Turns board events from the game into playback steps, and touches on the board into events for
 * the game. OnRegister attaches the listeners once a board view is set; a handler then typically
 * reduces the objects in an event to instance ids, tiles and view facets and passes a step to
 * Queue, so pictures change in playback order, not when the model does. The touch mode, itself
 * switched by queued steps, decides what a touch means. The selection icon, hint wave, stage idles
 * and steal mark bypass the queue. OnRemove takes off the touch and monitor listeners.
 */
#include "switcher/view/BoardViewMediator.h"

#include "app/GorvaneSounds.h"
#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneObjectUtil.h"
#include "genericswitcher/entity/Entity.h"
#include "genericswitcher/event/BoardObjectSelectEvent.h"
#include "genericswitcher/event/BoardObjectsCreatedEvent.h"
#include "genericswitcher/event/BoardObjectsRemovedEvent.h"
#include "genericswitcher/event/BoardObjectsShuffledEvent.h"
#include "genericswitcher/event/BoardObjectsTransformedEvent.h"
#include "genericswitcher/event/BoosterEffectTileClickedEvent.h"
#include "genericswitcher/event/BoosterSelectEvent.h"
#include "genericswitcher/event/BoosterUsedEvent.h"
#include "genericswitcher/event/DestructiblesLostHealthEvent.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/GameTurnEvent.h"
#include "genericswitcher/event/GravitationalObjectsDroppedEvent.h"
#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/event/PlayerActivityEvent.h"
#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/event/ResizeEvent.h"
#include "genericswitcher/event/SwapEvent.h"
#include "genericswitcher/event/SwappableClickedEvent.h"
#include "genericswitcher/event/SwappableDraggedEvent.h"
#include "genericswitcher/event/SwappableSelectEvent.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/PossibleSwapsModel.h"
#include "genericswitcher/model/SwitcherBooster.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/DestructibleFacet.h"
#include "genericswitcher/model/facet/EmptySpaceViewFacet.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/GravityFacet.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/facet/RemovableFacet.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "genericswitcher/model/facet/ViewFacet.h"
#include "genericswitcher/model/matcher/Match.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "genericswitcher/view/playback/TimelineManager.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/TutorialEvent.h"
#include "shell/model/BoosterIdToNameMapping.h"
#include "shell/model/OnScreen.h"
#include "shell/model/ScreenLife.h"
#include "switcher/event/BonusAccumulatorsUpdatedEvent.h"
#include "switcher/event/PlayerSwapQueryEvent.h"
#include "switcher/event/StealEvent.h"
#include "switcher/event/TileCoordinatesSelectEvent.h"
#include "switcher/event/effect/AddBonusQuantityToHorizontalAndVerticalMatchEffectEvent.h"
#include "switcher/event/effect/AddBonusQuantityToOutlineWithLeavesMatchEffectEvent.h"
#include "switcher/event/effect/AddBonusQuantityToRandomItemTargetMatchEffectEvent.h"
#include "switcher/event/effect/AddChameleonBoosterEffectEvent.h"
#include "switcher/event/effect/BonusAccumulatorsUpdatedForChameleonMatchEffectEvent.h"
#include "switcher/event/effect/ChameleonBoosterEffectEvent.h"
#include "switcher/event/effect/CreateBoardObjectMatchEffectEvent.h"
#include "switcher/event/effect/SetSpawnedBoardObjectsFromFountEffectEvent.h"
#include "switcher/model/IHeroModeModel.h"
#include "switcher/model/component/ItemTargetViewComponent.h"
#include "switcher/model/component/StealComponentDescription.h"
#include "switcher/model/facet/BonusAccumulatorFacet.h"
#include "switcher/model/facet/ItemValueFacet.h"
#include "switcher/model/facet/StealFacet.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/InactivityMonitor.h"
#include "switcher/view/playback/step/AddBonusQuantityToAllOfSameTypeMatchPlaybackStep.h"
#include "switcher/view/playback/step/AddBonusQuantityToHorizontalAndVerticalMatchPlaybackStep.h"
#include "switcher/view/playback/step/AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep.h"
#include "switcher/view/playback/step/AddChameleonBoosterPlaybackStep.h"
#include "switcher/view/playback/step/ChameleonBoosterCrackEggPlaybackStep.h"
#include "switcher/view/playback/step/CreateBoardObjectMatchAndFlyToPlaybackStep.h"
#include "switcher/view/playback/step/CreateBoardObjectMatchPlaybackStep.h"
#include "switcher/view/playback/step/CreateBoardObjectsInPositionPlaybackStep.h"
#include "switcher/view/playback/step/CreateItemOutOfPositionPlaybackStep.h"
#include "switcher/view/playback/step/DropItemPlaybackStep.h"
#include "switcher/view/playback/step/FadeChameleonBoosterPlaybackStep.h"
#include "switcher/view/playback/step/FlashChameleonBoosterPlaybackStep.h"
#include "switcher/view/playback/step/KnockOutStealPlaybackStep.h"
#include "switcher/view/playback/step/LoseHealthPlaybackStep.h"
#include "switcher/view/playback/step/PlaySoundPlayBackStep.h"
#include "switcher/view/playback/step/RemoveBoardObjectsPlaybackStep.h"
#include "switcher/view/playback/step/SetSpawnedBoardObjectsFromFountPlaybackStep.h"
#include "switcher/view/playback/step/SetTouchModePlaybackStep.h"
#include "switcher/view/playback/step/ShuffleItemsPlaybackStep.h"
#include "switcher/view/playback/step/StartMonitoringForInactivityPlaybackStep.h"
#include "switcher/view/playback/step/StealPlaybackStep.h"
#include "switcher/view/playback/step/StopMonitoringForInactivityPlaybackStep.h"
#include "switcher/view/playback/step/SwapItemsPlaybackStep.h"
#include "switcher/view/playback/step/TransformBoardObjectsPlaybackstep.h"
#include "switcher/view/playback/step/TransformBoardObjectsReversePlaybackstep.h"
#include "switcher/view/playback/step/UpdateBonusQuantityDueToChameleonBoosterEffectEventPlaybackStep.h"
#include "switcher/view/playback/step/UpdateBonusQuantityPlaybackStep.h"
#include "wexmoorcommon/flash/TimerManager.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/sound/SoundService.h"
#include "wexmoorcommon/touch/CAppTouch.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace GenericSwitcher;

namespace
{
// Indexed by the match pass of the turn minus one. The first entry is not reached, because
// OnItemsMatched plays a chain sound from the second pass on. Both sound tables hold addresses, so
// filling them does not depend on the sound ids having been constructed first.
const CStringId* const CHAIN_SOUNDS[BoardViewMediator::CHAIN_SOUND_COUNT] = {
    &GorvaneSounds::Match_Chain_01, &GorvaneSounds::Match_Chain_02, &GorvaneSounds::Match_Chain_03,
    &GorvaneSounds::Match_Chain_04, &GorvaneSounds::Match_Chain_05, &GorvaneSounds::Match_Chain_06,
    &GorvaneSounds::Match_Chain_07, &GorvaneSounds::Match_Chain_08};

// By crop type id 1 to 6.
const CStringId* const HAPPY_SOUNDS[6][3] = {
    {&GorvaneSounds::Tuberky_Apple_Happy_01, &GorvaneSounds::Tuberky_Apple_Happy_02,
     &GorvaneSounds::Tuberky_Apple_Happy_03},
    {&GorvaneSounds::Tuberky_Carrot_Happy_01, &GorvaneSounds::Tuberky_Carrot_Happy_02,
     &GorvaneSounds::Tuberky_Carrot_Happy_03},
    {&GorvaneSounds::Tuberky_Onion_Happy_01, &GorvaneSounds::Tuberky_Onion_Happy_02,
     &GorvaneSounds::Tuberky_Onion_Happy_03},
    {&GorvaneSounds::Tuberky_Stawberry_Happy_01, &GorvaneSounds::Tuberky_Stawberry_Happy_02,
     &GorvaneSounds::Tuberky_Stawberry_Happy_03},
    {&GorvaneSounds::Tuberky_Sun_Happy_01, &GorvaneSounds::Tuberky_Sun_Happy_02, &GorvaneSounds::Tuberky_Sun_Happy_03},
    {&GorvaneSounds::Tuberky_Rain_Happy_01, &GorvaneSounds::Tuberky_Rain_Happy_02,
     &GorvaneSounds::Tuberky_Rain_Happy_03}};

const float HINT_DELAY_STEP_SECONDS = 0.15f;
// These two type ids select the rows of STAGE_IDLES; objects of other types get no stage idle in
// OnDestructiblesLostHealth.
const unsigned int GROWER_TYPE_ID = 701;
const unsigned int FOUNT_TYPE_ID = 710;
// Stored as the last down position once a drag has been used up. HandleDrag compares both
// components exactly, so the value must be stored unchanged.
const Math::CVector2f NO_DRAG(-1.0f, -1.0f);
// The plate under a lesson's text, in the lesson's overlay.
const CStringId LESSON_PLATE("lesson_plate");

// Looked up at each call and not cached, so a sound step gets the service that exists when the
// step is created.
WexmoorCommon::SoundService* Sounds() { return WexmoorCommon::SoundService::mInstance; }

// Drops objects without a view facet and keeps the order of the rest.
// OnBoardObjectsCreatedInPosition builds ids, tiles and view facets from this one filtered list;
// building them from the raw list would let an object without a picture shift the facets against
// the ids.
CVector<SP<BoardObjectFacet>> WithViewFacets(const CVector<SP<BoardObjectFacet>>& objects)
{
    CVector<SP<BoardObjectFacet>> result;
    for (const SP<BoardObjectFacet>& object : objects)
    {
        if (!FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, ViewFacet>(object).IsNull())
            result.PushBack(object);
    }
    return result;
}
} // namespace

// Replaceable source for the choice of happy sounds. OnItemsMatched scales the result by 2^31, so
// a replacement should spread its values over 0 to 2^31 - 1; a smaller range reaches fewer of the
// three variants.
std::function<int()> BoardViewMediator::randomSource = []() { return std::rand(); };

// Looks up the services but attaches no listener; that waits for OnRegister, when the view is
// known. A touch listener id of -1 and a monitor listener id of 0 both mean that nothing is
// attached.
BoardViewMediator::BoardViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator)
    , locator(locator)
    , assetManager(locator.Resolve<IAssetManager>())
    , coreSystems(locator.Resolve<ICoreSystems>())
    , playbackQueue(locator.Resolve<PlaybackQueue>())
    , boardModel(locator.Resolve<IBoardModel>())
    , possibleSwaps(locator.Resolve<PossibleSwapsModel>())
    , inactivityMonitor(locator.Resolve<InactivityMonitor>())
    , timelines(locator.Resolve<TimelineManager>())
    , level(locator.Resolve<ISwitcherLevel>())
    , boosterNames(locator.Resolve<BoosterIdToNameMapping>())
    , boosters(locator.Resolve<SwitcherBoostersModel>())
    , boardView(nullptr)
    , touchInput(nullptr)
    , touchListenerIds{-1, -1, -1}
    , monitorListenerId(0)
    , matchCounter(0)
    , onScreen(locator.Resolve<OnScreen>())
{
}

// The touch and monitor listeners capture this, so they must be gone before the object is. Calling
// OnRemove a second time is harmless, because it resets its ids and the input pointer.
BoardViewMediator::~BoardViewMediator() { OnRemove(); }

// A view of another type leaves boardView null, and OnRegister then attaches nothing.
void BoardViewMediator::OnSetDerivedView(Robotlegs::View* view) { boardView = dynamic_cast<BoardView*>(view); }

// Single way into the playback queue for the handlers below. They dereference timelines and
// boardView while building a step, so both must exist before this is called; the null check here
// covers just the queue itself.
void BoardViewMediator::Queue(PlaybackStep* step)
{
    const SP<PlaybackStep> held(step);
    // The observer sees a step before it is queued, and sees it even when there is no queue.
    if (queueObserver)
        queueObserver(*step);
    if (playbackQueue != nullptr)
        playbackQueue->QueuePlaybackStep(held);
}

// Attaches every listener of this mediator, or none if there is no board view. That early return
// is what lets the event handlers use boardView without checking it.
void BoardViewMediator::OnRegister()
{
    if (boardView == nullptr)
        return;
    // Touches are taken from the background of the board, not from single pieces, so a handler
    // gets a position and has to find the piece itself. Without an input component the board still
    // plays back events but takes no touches.
    touchInput = boardView->GetBackgroundView().GetSceneObject()->GetComponent<SceneObjectInput>();
    if (touchInput != nullptr)
    {
        // The ids are kept as signed numbers so that -1 can mark an empty slot. Slots 0, 1 and 2
        // are down, move and up, the order OnRemove relies on.
        touchListenerIds[0] = static_cast<long>(touchInput->AddEventListener(
            Flash::TouchEvent::DOWN, [this](const Flash::Event& event)
            { OnTouchDown(static_cast<const Flash::TouchEvent&>(event).GetTouch().position); }));
        touchListenerIds[1] = static_cast<long>(touchInput->AddEventListener(
            Flash::TouchEvent::MOVE_INSIDE, [this](const Flash::Event& event)
            { OnTouchMoved(static_cast<const Flash::TouchEvent&>(event).GetTouch().position); }));
        // Where the finger lifts does not matter, so OnTouchUp gets no position.
        touchListenerIds[2] = static_cast<long>(
            touchInput->AddEventListener(Flash::TouchEvent::UP, [this](const Flash::Event&) { OnTouchUp(); }));
    }

    // Uses the size carried by the event. The handlers for created objects make the same call with
    // the current screen size.
    AddViewListener(ResizeEvent::RESIZE,
                    [this](const Flash::Event& event)
                    {
                        if (coreSystems != nullptr)
                            boardView->UpdateScreenSize(*coreSystems,
                                                        static_cast<const ResizeEvent&>(event).GetScreenSize());
                    });
    AddContextListener(GameTurnEvent::NEW_TURN, [this](const Flash::Event&) { OnNewTurn(); });
    AddContextListener(PlayerMoveEvent::STARTED, [this](const Flash::Event&) { OnPlayerMoveStartedOrGameEnded(); });
    // The end of the game closes the board in the same way as the start of a move, hence the
    // shared handler.
    AddContextListener(GameEvent::GAME_ENDED, [this](const Flash::Event&) { OnPlayerMoveStartedOrGameEnded(); });
    ListenTo(SwappableSelectEvent::SELECTED, &BoardViewMediator::OnBoardObjectSelected);
    AddContextListener(SwappableSelectEvent::UNSELECTED, [this](const Flash::Event&) { OnBoardObjectUnselected(); });
    ListenTo(TileCoordinatesSelectEvent::TILE_SELECTED, &BoardViewMediator::OnTileCoordinatesSelected);
    ListenTo(TileCoordinatesSelectEvent::TILE_REFUSED, &BoardViewMediator::OnTileCoordinatesRefused);
    // A used booster takes its icon off the tile through the same handler as an unselected piece.
    AddContextListener(BoosterUsedEvent::BOOSTER_USED, [this](const Flash::Event&) { OnBoardObjectUnselected(); });
    // Two handlers of one event, in this order: the icon goes at once, the touch mode returns
    // in playback order.
    AddContextListener(BoosterSelectEvent::UNSELECTED_IN_MODEL,
                       [this](const Flash::Event&) { OnBoardObjectUnselected(); });
    // These handlers run synchronously and queue their steps as they go, so the order in which the
    // game dispatches its events is the order in which the steps enter the queue.
    ListenTo(SwapEvent::SWAPPED, &BoardViewMediator::OnItemsSwapped);
    ListenTo(BoardObjectsTransformedEvent::TRANSFORMED, &BoardViewMediator::OnBoardObjectsTransformed);
    ListenTo(MatchedEvent::MATCHED, &BoardViewMediator::OnItemsMatched);
    ListenTo(BoardObjectsRemovedEvent::REMOVED, &BoardViewMediator::OnBoardObjectsRemoved);
    ListenTo(BoardObjectsCreatedEvent::CREATED_OUT_OF_POSITION, &BoardViewMediator::OnBoardObjectsCreatedOutOfPosition);
    ListenTo(BoardObjectsCreatedEvent::CREATED_IN_POSITION, &BoardViewMediator::OnBoardObjectsCreatedInPosition);
    ListenTo(GravitationalObjectsDroppedEvent::DROPPED, &BoardViewMediator::OnGravitationalObjectsDropped);
    ListenTo(DestructiblesLostHealthEvent::LOST_HEALTH, &BoardViewMediator::OnDestructiblesLostHealth);
    ListenTo(BoardObjectsShuffledEvent::SHUFFLED, &BoardViewMediator::OnItemsShuffled);
    ListenTo(BonusAccumulatorsUpdatedEvent::BONUS_QUANTITY_CHANGED,
             &BoardViewMediator::OnBonusAccumulatorBonusQuantityChanged);
    AddContextListener(BoosterSelectEvent::SELECTED_IN_MODEL,
                       [this](const Flash::Event&) { OnBoosterSelectedInModel(); });
    AddContextListener(BoosterSelectEvent::UNSELECTED_IN_MODEL,
                       [this](const Flash::Event&) { OnBoosterUnselectedInModel(); });
    ListenTo(
        AddBonusQuantityToOutlineWithLeavesMatchEffectEvent::ADD_BONUS_QUANTITY_TO_OUTLINE_WITH_LEAVES_MATCH_EFFECT,
        &BoardViewMediator::OnAddBonusQuantityToOutlineWithLeavesMatchEffect);
    ListenTo(AddBonusQuantityToHorizontalAndVerticalMatchEffectEvent::
                 ADD_BONUS_QUANTITY_TO_HORIZONTAL_AND_VERTICAL_MATCH_EFFECT,
             &BoardViewMediator::OnAddBonusQuantityToHorizontalAndVerticalMatchEffect);
    ListenTo(AddBonusQuantityToRandomItemTargetMatchEffectEvent::ADD_BONUS_QUANTITY_TO_RANDOM_ITEMTARGET_MATCH_EFFECT,
             &BoardViewMediator::OnAddBonusQuantityToRandomItemTargetMatchEffect);
    // Both events arrive as StealEvent, but a theft and a knock-out have separate handlers.
    ListenTo(StealEvent::STEAL, &BoardViewMediator::OnSteal);
    ListenTo(StealEvent::KNOCKED_OUT, &BoardViewMediator::OnStealKnockedOut);
    ListenTo(CreateBoardObjectMatchEffectEvent::CREATE_BOARD_OBJECT_MATCH_EFFECT,
             &BoardViewMediator::OnCreateBoardObjectMatchEffect);
    ListenTo(BonusAccumulatorsUpdatedForChameleonMatchEffectEvent::BONUS_QUANTITY_CHANGED,
             &BoardViewMediator::OnBonusQuantityChangedDueToChameleon);
    ListenTo(ChameleonBoosterEffectEvent::CHAMELEON_BOOSTER_EFFECT_CRACK,
             &BoardViewMediator::OnChameleonBoosterEffectEggCracked);
    ListenTo(AddChameleonBoosterEffectEvent::ADD, &BoardViewMediator::OnAddChameleonBoosterEffect);
    ListenTo(SetSpawnedBoardObjectsFromFountEffectEvent::SET_SPAWNED_BOARD_OBJECTS_FROM_FOUNT_EFFECT,
             &BoardViewMediator::OnItemsSpawnedFromFount);
    // Inactivity is heard from two senders, the context here and the monitor itself further down;
    // both lead to the same hint.
    AddContextListener(PlayerActivityEvent::PLAYER_INACTIVE, [this](const Flash::Event&) { OnPlayerInactive(); });
    // Cannot go through ListenTo: OnPlayerSwapQuery is a const method, and a pointer to it does
    // not convert to the non-const handler type that ListenTo takes.
    AddContextListener(PlayerSwapQueryEvent::QUERY, [this](const Flash::Event& event) { OnPlayerSwapQuery(event); });
    // The monitor is a separate dispatcher, so its listener id is kept for OnRemove to take off.
    if (inactivityMonitor != nullptr)
        monitorListenerId = inactivityMonitor->AddEventListener(PlayerActivityEvent::PLAYER_INACTIVE,
                                                                [this](const Flash::Event&) { OnPlayerInactive(); });
}

// Binds an event type to a handler method of this class. The handlers cast the event to a concrete
// class without checking, so the type passed here must be one that is dispatched with the class
// the handler expects; a wrong pair compiles and gives undefined behaviour.
void BoardViewMediator::ListenTo(const CStringId& type, void (BoardViewMediator::*handler)(const Flash::Event&))
{
    AddContextListener(type, [this, handler](const Flash::Event& event) { (this->*handler)(event); });
}

// May run more than once, for instance on removal and again from the destructor. The first run
// clears the pointer and the ids, so later runs find nothing to do.
void BoardViewMediator::OnRemove()
{
    if (touchInput != nullptr)
    {
        // Must list the types in the order OnRegister filled touchListenerIds, because entry i is
        // removed under the type at index i.
        const CStringId* types[3] = {&Flash::TouchEvent::DOWN, &Flash::TouchEvent::MOVE_INSIDE, &Flash::TouchEvent::UP};
        for (int i = 0; i < 3; ++i)
        {
            if (touchListenerIds[i] >= 0)
                touchInput->RemoveEventListener(*types[i], static_cast<unsigned long>(touchListenerIds[i]));
            touchListenerIds[i] = -1;
        }
        touchInput = nullptr;
    }
    // A monitor listener id of 0 means OnRegister did not attach one, or an earlier call has
    // already taken it off.
    if (inactivityMonitor != nullptr && monitorListenerId != 0)
    {
        inactivityMonitor->RemoveEventListener(PlayerActivityEvent::PLAYER_INACTIVE, monitorListenerId);
        monitorListenerId = 0;
    }
}

// Goes from the touch position to the views there, from a view's id to the board object in the
// model, and from that to its swappable facet. The position is a touch position, not a tile
// number. The caller must have checked boardView and boardModel. Gives an empty pointer when
// nothing there can be swapped.
SP<SwappableFacet> BoardViewMediator::GetFirstSwappableAtTile(const Math::CVector2f& position) const
{
    CVector<SP<BoardObjectView>> views;
    boardView->GetBoardObjectViewsAtPosition(position, views);
    for (const SP<BoardObjectView>& view : views)
    {
        const SP<SwappableFacet> swappable = FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, SwappableFacet>(
            boardModel->GetBoardObjectByInstanceId(view->GetId()));
        // Views of objects that cannot be swapped are passed over, so one of them lying at the
        // same position does not hide a piece listed after it.
        if (!swappable.IsNull())
            return swappable;
    }
    return SP<SwappableFacet>();
}

// True when an object with an empty-space facet stands on the tile. A tile outside the board has
// no such object and gives false, which is how it gets through to the booster commands. Searches
// the objects of the whole board, so it suits single touches better than loops.
bool BoardViewMediator::IsEmptyTile(const TileCoordinates& tile) const
{
    const CVector<SP<EmptySpaceViewFacet>> spaces =
        FacetUtils::GetFacetsFromFacets<BoardObjectFacet, EmptySpaceViewFacet>(boardModel->GetBoardObjects());
    for (const SP<EmptySpaceViewFacet>& space : spaces)
    {
        if (space->GetTileCoordinates() == tile)
            return true;
    }
    return false;
}

// What a touch does depends on the touch mode at this moment. That mode changes through queued
// steps, so a touch during playback is judged by the last mode step that has run.
void BoardViewMediator::OnTouchDown(const Math::CVector2f& position)
{
    if (boardView == nullptr || boardModel == nullptr)
        return;
    switch (boardView->GetTouchMode())
    {
    case IBoardView::TOUCH_MODE_SWAP:
    {
        const SP<SwappableFacet> swappable = GetFirstSwappableAtTile(position);
        // A click still held from an earlier touch must not be sent by the drag of this one.
        waitingClick = SP<SwappableFacet>();
        // On a lesson's text the click is held back: HandleDrag sends it if the finger goes on to
        // drag the piece, and OnTouchUp drops it if the finger just lifts.
        if (!swappable.IsNull() && IsOnLessonText(position))
            waitingClick = swappable;
        else if (!swappable.IsNull())
            Dispatch(SwappableClickedEvent(SwappableClickedEvent::CLICKED, swappable));
        // Stored even when no piece was hit, so a drag that starts there still sends its
        // direction, without a click before it.
        boardView->SetLastDownPosition(position);
        break;
    }
    case IBoardView::TOUCH_MODE_BOOSTER_TILE:
    {
        // Tiles off the board go on: the booster commands judge them.
        const TileCoordinates tile = boardView->GetTileFromPosition(position);
        // A tap on an empty space inside the board is swallowed and leaves the booster selected.
        if (!IsEmptyTile(tile))
        {
            Dispatch(BoosterEffectTileClickedEvent(BoosterEffectTileClickedEvent::TILE_CLICKED, tile));
            boardView->SetLastDownPosition(position);
        }
        break;
    }
    // With touch off, a touch-down sends nothing and does not move the stored down position.
    default:
        break;
    }
}

// The mode is checked at each move, not just at touch-down, so a drag still under way when the
// board closes for input asks for no swap.
void BoardViewMediator::OnTouchMoved(const Math::CVector2f& position)
{
    if (boardView != nullptr && boardView->GetTouchMode() == IBoardView::TOUCH_MODE_SWAP)
        HandleDrag(position);
}

// Turns movement since touch-down into at most one swap direction. While the threshold has not
// been passed, the method returns without touching the stored down position, so a slow drag adds
// up over several moves instead of being measured from the previous one.
void BoardViewMediator::HandleDrag(const Math::CVector2f& position)
{
    const Math::CVector2f last = boardView->GetLastDownPosition();
    if (last.x == NO_DRAG.x && last.y == NO_DRAG.y)
        return;
    // Nothing while the finger stays on the tile where it went down.
    if (boardView->GetTileFromPosition(position) == boardView->GetTileFromPosition(last))
        return;
    // Touches come in window pixels: the threshold is a share of the tile as shown.
    const Math::CVector2f tile = boardView->GetShownTileSize();
    // Positive dy is reported as DOWN below, so y grows towards the bottom of the screen.
    const float dx = position.x - last.x;
    const float dy = position.y - last.y;
    // Horizontal first: a diagonal drag past the threshold both ways is horizontal.
    SwappableDraggedEvent::EDirection direction;
    // The comparison is strict: a drag exactly on the threshold does not count yet. As an example,
    // with a limit of 40 pixels both ways, dx = -50 and dy = 60 gives LEFT, because both
    // horizontal tests come before the vertical ones, while dx = 30 and dy = 60 gives DOWN.
    if (dx > DRAG_THRESHOLD_TILES * tile.x)
        direction = SwappableDraggedEvent::RIGHT;
    else if (dx < -DRAG_THRESHOLD_TILES * tile.x)
        direction = SwappableDraggedEvent::LEFT;
    else if (dy > DRAG_THRESHOLD_TILES * tile.y)
        direction = SwappableDraggedEvent::DOWN;
    else if (dy < -DRAG_THRESHOLD_TILES * tile.y)
        direction = SwappableDraggedEvent::UP;
    else
        return;
    // One drag asks for one swap; the next needs a new touch-down.
    boardView->SetLastDownPosition(NO_DRAG);
    // Listeners must hear of the picked piece before the direction, the same order as in an
    // ordinary touch, where the click has gone out at touch-down. The drag event itself names no
    // piece.
    DispatchWaitingClick();
    Dispatch(SwappableDraggedEvent(direction));
}

// Tells whether a touch lies on the text plate of a lesson being shown. It climbs from the board
// to the root of the scene, looks for the plate by its id and tests the position against the
// bounds of the plate. Position and world bounds are compared directly, so they must share one
// coordinate system.
bool BoardViewMediator::IsOnLessonText(const Math::CVector2f& position) const
{
    // The plate shown is the lesson standing, whatever other lessons began or ended meanwhile.
    if (boardView == nullptr || boardView->GetSceneObject() == nullptr)
        return false;
    // The overlay hangs in the same scene as the board, drawn through the same camera.
    CSceneObject* top = boardView->GetSceneObject();
    // The overlay is not below the board in the tree, so the search has to start from the common
    // root.
    while (top->GetParent() != nullptr)
        top = top->GetParent();
    CSceneObject* plate = CSceneObjectUtil::FindShown(top, LESSON_PLATE);
    // No plate shown means no lesson text in the way, and the touch is treated as an ordinary one.
    if (plate == nullptr)
        return false;
    const CAABB3D box = CSceneObjectUtil::GetWorldBoundRecursive(plate);
    // The edges belong to the plate and depth is ignored: for a box from 100 to 300 across and 40
    // to 90 down, the point (300, 90) is inside and (301, 90) is not.
    return position.x >= box.minX && position.x <= box.maxX && position.y >= box.minY && position.y <= box.maxY;
}

// Sends the click that OnTouchDown held back over a lesson's text; does nothing when no click is
// waiting.
void BoardViewMediator::DispatchWaitingClick()
{
    // The member is emptied before the dispatch, so a listener that leads back into this class
    // finds no waiting click and the same click cannot go out twice.
    const SP<SwappableFacet> clicked = waitingClick;
    waitingClick = SP<SwappableFacet>();
    if (!clicked.IsNull())
        Dispatch(SwappableClickedEvent(SwappableClickedEvent::CLICKED, clicked));
}

void BoardViewMediator::OnTouchUp()
{
    // A tap on a lesson's text is the lesson's: it picks no piece, whether it ended the lesson or
    // not (a piece picked under the text would make the next tap elsewhere a move).
    waitingClick = SP<SwappableFacet>();
    // Sent on every lift of the finger, whatever the touch mode and also after a drag. This is not
    // the SwappableSelectEvent that hides the selection icon, so the icon does not go by this line
    // alone.
    Dispatch(BoardObjectSelectEvent(BoardObjectSelectEvent::UNSELECTED, SP<BoardObjectFacet>()));
}

// The counter is reset right away, but monitoring and touch come back through the queue, behind
// whatever steps the last turn has left there.
void BoardViewMediator::OnNewTurn()
{
    // Reset at once: the new turn's first match must not count as a chain of the last turn.
    matchCounter = 0;
    Queue(new StartMonitoringForInactivityPlaybackStep(inactivityMonitor));
    // Queued and not set directly: opening the board at once would let the player swap pieces
    // whose pictures are still moving.
    Queue(new SetTouchModePlaybackStep(*timelines, *boardView, IBoardView::TOUCH_MODE_SWAP));
}

// Counterpart of OnNewTurn. The stop is queued as well, so it keeps its place after a start queued
// earlier; done directly, it could be undone when that earlier start step runs.
void BoardViewMediator::OnPlayerMoveStartedOrGameEnded()
{
    Queue(new StopMonitoringForInactivityPlaybackStep(inactivityMonitor));
    Queue(new SetTouchModePlaybackStep(*timelines, *boardView, IBoardView::TOUCH_MODE_NONE));
}

// Monitoring has to stop here because OnPlayerInactive does not look at the touch mode: with the
// monitor running, a swap hint could appear while the player is choosing a tile for the booster.
void BoardViewMediator::OnBoosterSelectedInModel()
{
    Queue(new StopMonitoringForInactivityPlaybackStep(inactivityMonitor));
    Queue(new SetTouchModePlaybackStep(*timelines, *boardView, IBoardView::TOUCH_MODE_BOOSTER_TILE));
}

// Reverses OnBoosterSelectedInModel. It goes back to swapping without remembering the earlier
// mode, which fits as long as boosters are chosen while the board waits for a move.
void BoardViewMediator::OnBoosterUnselectedInModel()
{
    Queue(new SetTouchModePlaybackStep(*timelines, *boardView, IBoardView::TOUCH_MODE_SWAP));
    Queue(new StartMonitoringForInactivityPlaybackStep(inactivityMonitor));
}

// Acts on the view at once and not through the queue, so the icon answers the touch without
// waiting for playback.
void BoardViewMediator::OnBoardObjectSelected(const Flash::Event& event)
{
    const SP<SwappableFacet>& swappable = static_cast<const SwappableSelectEvent&>(event).swappable;
    if (!swappable.IsNull())
        boardView->ShowSelectionIcon(swappable->GetInstanceId());
}

// Shared by three events: a piece unselected, a booster used and a booster unselected.
void BoardViewMediator::OnBoardObjectUnselected() { boardView->HideSelectionIcon(); }

// Marks the chosen tile with the icon of the selected booster. The event carries just the tile;
// the booster is read from the model, so nothing is shown if it has already been unselected there.
void BoardViewMediator::OnTileCoordinatesSelected(const Flash::Event& event)
{
    const TileCoordinatesSelectEvent& selected = static_cast<const TileCoordinatesSelectEvent&>(event);
    if (boosters == nullptr || boosters->GetSelectedBooster().IsNull() || selected.tileCoordinates.IsNull())
        return;
    // A missing name table does not stop the icon: the view then gets an empty name and not a null
    // pointer.
    const CString name =
        boosterNames != nullptr ? boosterNames->GetName(boosters->GetSelectedBooster()->GetTypeId()) : CString();
    boardView->ShowSelectionIcon(*selected.tileCoordinates, name.IsNull() ? "" : name.Get());
}

// Unlike the handler for a chosen tile, this needs no selected booster, as the refusal mark does
// not depend on which one it was.
void BoardViewMediator::OnTileCoordinatesRefused(const Flash::Event& event)
{
    const TileCoordinatesSelectEvent& refused = static_cast<const TileCoordinatesSelectEvent&>(event);
    if (!refused.tileCoordinates.IsNull())
        boardView->ShowRefusedTile(*refused.tileCoordinates);
}

// The step receives instance ids and not the facets. It may run well after this event, when the
// model has moved on, and an id still finds the matching view then.
void BoardViewMediator::OnItemsSwapped(const Flash::Event& event)
{
    const SwapEvent& swap = static_cast<const SwapEvent&>(event);
    if (swap.first.IsNull() || swap.second.IsNull())
        return;
    Queue(new SwapItemsPlaybackStep(*timelines, *boardView, swap.first->GetInstanceId(), swap.second->GetInstanceId()));
}

// Queues the sounds of one match pass: a chain sound if the turn is already cascading, then a
// happy sound for each match of a crop type.
void BoardViewMediator::OnItemsMatched(const Flash::Event& event)
{
    // One event per pass: the counter counts the cascade of the turn.
    ++matchCounter;
    // The first pass of a turn has no chain sound. Pass 2 reads entry 1, Match_Chain_02, and
    // passes beyond the table keep repeating its last entry, since the counter is capped before 1
    // is taken off. The cast gives std::min two arguments of the same type.
    if (matchCounter >= 2)
        Queue(new PlaySoundPlayBackStep(
            Sounds(), *CHAIN_SOUNDS[std::min(matchCounter, static_cast<unsigned int>(CHAIN_SOUND_COUNT)) - 1]));
    for (const SP<Match>& match : static_cast<const MatchedEvent&>(event).GetMatches())
    {
        // The first piece stands for the whole match, so a match without one has no type to choose
        // a sound by.
        if (match.IsNull() || match->GetMatchables().GetSize() == 0 || match->GetMatchables()[0].IsNull())
            continue;
        const unsigned int type = match->GetMatchables()[0]->GetTypeId();
        // The sound table has rows for types 1 to 6 alone; without this test another type would
        // read past it.
        if (type < 1 || type > 6)
            continue;
        // floor(r x 3 / 2^31) of the C generator: 0, 1 or 2.
        const long long variant =
            std::min(2LL, std::max(0LL, static_cast<long long>(randomSource()) * 3 / 2147483648LL));
        // A random value of 1500000000 times 3 is 4500000000, which divided by 2147483648 gives 2
        // in whole numbers: the third sound of the row. The product does not fit in 32 bits, hence
        // long long. The clamp keeps the index within the row even if a replaced source returns a
        // negative number. Type 1 reads row 0.
        Queue(new PlaySoundPlayBackStep(Sounds(), *HAPPY_SOUNDS[type - 1][variant]));
    }
}

// Splits the removed objects into those the level counts as item targets and the rest, because the
// two groups leave the board differently. The flag at the end of the step is false for targets and
// true for the others.
void BoardViewMediator::OnBoardObjectsRemoved(const Flash::Event& event)
{
    CVector<unsigned int> itemTargets;
    CVector<unsigned int> others;
    for (const SP<BoardObjectFacet>& object : static_cast<const BoardObjectsRemovedEvent&>(event).GetBoardObjects())
    {
        if (object.IsNull())
            continue;
        // Without a level there are no targets, and the objects go with the others.
        if (level != nullptr && level->HasItemTargetWithTypeId(object->GetTypeId()))
            itemTargets.PushBack(object->GetInstanceId());
        else
            others.PushBack(object->GetInstanceId());
    }
    // The item targets' views go at once; the level screen flies them to the targets.
    if (itemTargets.GetSize() > 0)
        Queue(new RemoveBoardObjectsPlaybackStep(*timelines, *boardView, itemTargets, false));
    // Queued after the targets' step. A group without members queues no step.
    if (others.GetSize() > 0)
        Queue(new RemoveBoardObjectsPlaybackStep(*timelines, *boardView, others, true));
}

// Queues one step per new piece, and gives each the size of the whole refill as its starting
// height. With three pieces bound for rows 0, 1 and 2, each starts three tiles higher, so they
// remain one tile apart.
void BoardViewMediator::OnBoardObjectsCreatedOutOfPosition(const Flash::Event& event)
{
    const CVector<SP<BoardObjectFacet>>& objects =
        static_cast<const BoardObjectsCreatedEvent&>(event).GetBoardObjects();
    // The pieces of one refill all start as many tiles above their own as there are pieces, so
    // they keep their spacing while they fall.
    for (const SP<BoardObjectFacet>& object : objects)
    {
        if (object.IsNull())
            continue;
        // The view facet may be empty here, as objects without a picture are not filtered out. The
        // height is the size of the full list, including entries skipped as null.
        Queue(new CreateItemOutOfPositionPlaybackStep(
            *timelines, *boardView, object->GetInstanceId(), object->GetTileCoordinates(),
            FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, ViewFacet>(object), objects.GetSize()));
    }
    // Runs at once and not in playback order, with the present size of the screen and not one from
    // an event.
    if (coreSystems != nullptr)
        boardView->UpdateScreenSize(*coreSystems, coreSystems->GetScreenSize());
}

// Places the batch through a single step, unlike the falling pieces, which get one each. Entry i
// of the ids, tiles and view facets must describe the same object, which is why they come from one
// filtered list.
void BoardViewMediator::OnBoardObjectsCreatedInPosition(const Flash::Event& event)
{
    const CVector<SP<BoardObjectFacet>> objects =
        WithViewFacets(static_cast<const BoardObjectsCreatedEvent&>(event).GetBoardObjects());
    CVector<unsigned int> ids;
    CVector<TileCoordinates> tiles;
    for (const SP<BoardObjectFacet>& object : objects)
    {
        ids.PushBack(object->GetInstanceId());
        tiles.PushBack(object->GetTileCoordinates());
    }
    Queue(new CreateBoardObjectsInPositionPlaybackStep(
        *timelines, *boardView, ids, tiles, FacetUtils::GetFacetsFromFacets<BoardObjectFacet, ViewFacet>(objects)));
    if (coreSystems != nullptr)
        boardView->UpdateScreenSize(*coreSystems, coreSystems->GetScreenSize());
}

// Queues one step per fallen piece, in the order of the event.
void BoardViewMediator::OnGravitationalObjectsDropped(const Flash::Event& event)
{
    const GravitationalObjectsDroppedEvent& dropped = static_cast<const GravitationalObjectsDroppedEvent&>(event);
    // The three lists run in parallel. Taking the shortest keeps the index valid in each of them:
    // with 5 pieces, 5 start tiles and 4 end tiles, the first 4 are dropped.
    const int count = std::min(dropped.GetGravitationalFacets().GetSize(),
                               std::min(dropped.GetFromTiles().GetSize(), dropped.GetDropTiles().GetSize()));
    for (int i = 0; i < count; ++i)
    {
        if (dropped.GetGravitationalFacets()[i].IsNull())
            continue;
        // Both tiles come from the event. By now the piece itself may stand for its new place
        // alone, and the step needs the start as well.
        Queue(new DropItemPlaybackStep(*timelines, *boardView, dropped.GetGravitationalFacets()[i]->GetInstanceId(),
                                       dropped.GetFromTiles()[i], dropped.GetDropTiles()[i]));
    }
}

// Reads the quantities now and stores them in the step as numbers, so playback shows the value
// that belongs to this event even if the model raises it again before the step runs.
void BoardViewMediator::OnBonusAccumulatorBonusQuantityChanged(const Flash::Event& event)
{
    CVector<std::pair<unsigned int, unsigned int>> quantities;
    for (const SP<BonusAccumulatorFacet>& accumulator :
         static_cast<const BonusAccumulatorsUpdatedEvent&>(event).accumulators)
    {
        if (!accumulator.IsNull())
            quantities.PushBack(std::make_pair(accumulator->GetInstanceId(), accumulator->GetBonusQuantity()));
    }
    Queue(new UpdateBonusQuantityPlaybackStep(*timelines, *boardView, quantities));
}

// Replaces pictures of old objects by those of new ones. The old ones come as bare ids, since they
// are already out of the model's hands as objects; the new ones give ids, tiles and view facets.
void BoardViewMediator::OnBoardObjectsTransformed(const Flash::Event& event)
{
    const BoardObjectsTransformedEvent& transformed = static_cast<const BoardObjectsTransformedEvent&>(event);
    // Entry i of every list is one transformed object; an object without a picture keeps its
    // place with an empty view facet, so that the old ids stay paired with the new ones.
    CVector<unsigned int> ids;
    CVector<TileCoordinates> tiles;
    CVector<SP<ViewFacet>> viewFacets;
    for (const SP<BoardObjectFacet>& object : transformed.createdBoardObjects)
    {
        if (object.IsNull())
            continue;
        ids.PushBack(object->GetInstanceId());
        tiles.PushBack(object->GetTileCoordinates());
        viewFacets.PushBack(FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, ViewFacet>(object));
    }
    // Queue copes with a missing queue, but the first step below takes the queue by reference, so
    // it has to be checked before that step is built.
    if (playbackQueue == nullptr)
        return;
    const int typeId = ids.GetSize() > 0 ? static_cast<int>(transformed.createdBoardObjects[0]->GetTypeId()) : 0;
    Queue(new TransformBoardObjectsPlaybackstep(*timelines, *boardView, ids, tiles, viewFacets,
                                                transformed.removedInstanceIds, typeId, *playbackQueue));
    // Queued behind the forward step with the same ids, tiles, facets and removed ids, so both
    // work on the same pairs.
    Queue(new TransformBoardObjectsReversePlaybackstep(*timelines, *boardView, ids, tiles, viewFacets,
                                                       transformed.removedInstanceIds));
}

namespace
{
// The idle a grower or fount loops, at random pauses, once it reached a stage.
struct SStageIdle
{
    unsigned int type;
    // Name of the health-stage animation that selects this row, compared letter for letter.
    const char* stage;
    // Animation queued as the idle once that stage is reached.
    const char* loop;
    // Bounds of the random pause handed to the animation controller; equal bounds of 0 leave no
    // room for a pause.
    float minDelay;
    float maxDelay;
};

// Type and stage together are the key. A pair should appear once, as FindStageIdle returns the
// first hit. A stage without a row has no idle.
const SStageIdle STAGE_IDLES[] = {
    {GROWER_TYPE_ID, "grower_AB", "grower_loopB", 10.0f, 40.0f},
    {GROWER_TYPE_ID, "grower_BC", "grower_loopC", 10.0f, 40.0f},
    {FOUNT_TYPE_ID, "stage2_stage2idle", "stage2_loop", 0.0f, 0.0f},
    {FOUNT_TYPE_ID, "stage3_stage3idle", "stage3_loop", 0.0f, 0.0f},
};

// The stage must not be a null pointer, because strcmp reads it; the caller passes an empty string
// instead. The result points into the static table, so it stays valid and must not be freed. Gives
// null when no row fits.
const SStageIdle* FindStageIdle(unsigned int type, const char* stage)
{
    for (const SStageIdle& idle : STAGE_IDLES)
    {
        if (idle.type == type && std::strcmp(idle.stage, stage) == 0)
            return &idle;
    }
    return nullptr;
}
} // namespace

// Does two things at different times. The idle for the new stage is put into the animation
// controller of the view now, while the health-stage animation itself goes into a step that is
// queued once, after the loop, for the objects together.
void BoardViewMediator::OnDestructiblesLostHealth(const Flash::Event& event)
{
    CVector<unsigned int> ids;
    CVector<CString> names;
    for (const SP<DestructibleFacet>& destructible :
         static_cast<const DestructiblesLostHealthEvent&>(event).destructibles)
    {
        // An object without stage animations has nothing to play and is left out of both.
        if (destructible.IsNull() || !destructible->HasHealthStageAnimationNames())
            continue;
        const CString& stage = destructible->GetCurrentHealthStageAnimationName();
        // Both lists are filled before the tests below, so an object without a view, without a
        // controller or of another type still takes part in the queued step. The early exits that
        // follow skip the idle alone.
        ids.PushBack(destructible->GetInstanceId());
        names.PushBack(stage);
        // The idle of the new stage starts now, behind whatever the object plays.
        const SP<BoardObjectView> view = boardView->GetBoardObjectViewById(destructible->GetInstanceId());
        AnimationController* controller = view.IsNull() ? nullptr : view->GetAnimationController();
        if (controller == nullptr)
            continue;
        const unsigned int type = destructible->GetTypeId();
        if (type != GROWER_TYPE_ID && type != FOUNT_TYPE_ID)
            continue;
        // Removes the idle of the previous stage. Without this a grower that has reached its next
        // stage could go back to the loop of the one before.
        controller->ClearQueuedRandomAnimations();
        // The last stage has no idle of its own: nothing is queued (an empty name would only be
        // reported as missing when its turn came).
        const SStageIdle* idle = FindStageIdle(type, stage.IsNull() ? "" : stage.Get());
        if (idle == nullptr)
            continue;
        // The controller chooses among weighted animations. With one loop of weight 1 there is
        // nothing else to choose, so just the pause is random: a grower reaching grower_AB repeats
        // grower_loopB with pauses between 10 and 40.
        CVector<CStringId> loops;
        loops.PushBack(CStringId(idle->loop));
        CVector<float> weights;
        weights.PushBack(1.0f);
        controller->QueueRandomAnimations(loops, weights, idle->minDelay, idle->maxDelay, true);
    }
    // No step is queued when none of the objects has stage animations.
    if (ids.GetSize() > 0)
        Queue(new LoseHealthPlaybackStep(*timelines, *boardView, ids, names));
}

// One step moves the shuffled pieces together. It takes the asset manager and core systems by
// reference, which is why both are checked first.
void BoardViewMediator::OnItemsShuffled(const Flash::Event& event)
{
    if (assetManager == nullptr || coreSystems == nullptr)
        return;
    CVector<unsigned int> ids;
    CVector<TileCoordinates> tiles;
    for (const SP<BoardObjectFacet>& object : static_cast<const BoardObjectsShuffledEvent&>(event).GetBoardObjects())
    {
        if (object.IsNull())
            continue;
        // The tile is the one the object holds when the event arrives, stored so that later
        // changes in the model do not alter this shuffle.
        ids.PushBack(object->GetInstanceId());
        tiles.PushBack(object->GetTileCoordinates());
    }
    Queue(new ShuffleItemsPlaybackStep(*timelines, *boardView, *assetManager, *coreSystems, ids, tiles));
}

// Queues the theft for playback and tells the view of it at once. The creature is required, the
// stolen object is not.
void BoardViewMediator::OnSteal(const Flash::Event& event)
{
    const StealEvent& steal = static_cast<const StealEvent&>(event);
    if (steal.steal.IsNull() || assetManager == nullptr)
        return;
    // The first row of the creature's table for the stolen kind; a kind without one idles.
    CStringId animation;
    // The component or its description may be missing; then no row is searched and the animation
    // id stays at its default.
    const StealComponentDescription* description =
        steal.steal->GetStealComponent().IsNull() ? nullptr : steal.steal->GetStealComponent()->GetDescription();
    if (description != nullptr && !steal.boardObject.IsNull())
    {
        for (const SStealEntry& entry : description->GetSteals())
        {
            if (entry.typeId == steal.boardObject->GetTypeId())
            {
                // The search ends at the first row of the matching type, so the order of the table
                // decides between rows for the same type.
                animation = entry.stealAnimationName;
                break;
            }
        }
    }
    const TileCoordinates tile = steal.steal->GetTileCoordinates();
    // An id of 0 tells the step that no object was stolen.
    Queue(new StealPlaybackStep(*timelines, *assetManager, *boardView, steal.steal->GetInstanceId(),
                                FacetUtils::AttemptGetFacetFromFacet<StealFacet, ViewFacet>(steal.steal), tile,
                                steal.boardObject.IsNull() ? 0u : steal.boardObject->GetInstanceId(), animation));
    // Not queued: the view learns the tile right away, possibly before the step above has played.
    boardView->OnStealPerformed(tile);
}

// Swaps old objects for the ones a fount has spawned, and the fount for its spent form if there is
// one. Missing objects are not skipped here, unlike in the other creation handlers: they keep
// their place with id 0, so that entry i of the replaced list still belongs to entry i of the
// created list.
void BoardViewMediator::OnItemsSpawnedFromFount(const Flash::Event& event)
{
    const SetSpawnedBoardObjectsFromFountEffectEvent& fount =
        static_cast<const SetSpawnedBoardObjectsFromFountEffectEvent&>(event);
    if (assetManager == nullptr || fount.fount.IsNull())
        return;
    CVector<unsigned int> replacedIds;
    // For example, objects 12, none and 15 give the ids 12, 0 and 15.
    for (const SP<BoardObjectFacet>& object : fount.replaced)
        replacedIds.PushBack(object.IsNull() ? 0u : object->GetInstanceId());
    CVector<unsigned int> spawnedIds;
    CVector<TileCoordinates> spawnedTiles;
    CVector<SP<ViewFacet>> spawnedFacets;
    for (const SP<BoardObjectFacet>& object : fount.created)
    {
        // The three lists for spawned objects grow together, with an id of 0 and a default tile
        // for a missing object.
        spawnedIds.PushBack(object.IsNull() ? 0u : object->GetInstanceId());
        spawnedTiles.PushBack(object.IsNull() ? TileCoordinates() : object->GetTileCoordinates());
        spawnedFacets.PushBack(FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, ViewFacet>(object));
    }
    // The fount must exist, as its tile and id are read here. The spent fount is optional and goes
    // in as id 0 when there is none.
    Queue(new SetSpawnedBoardObjectsFromFountPlaybackStep(
        *timelines, *boardView, *assetManager, replacedIds, spawnedIds, spawnedTiles, spawnedFacets,
        fount.fount->GetTileCoordinates(), fount.fount->GetInstanceId(),
        FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, ViewFacet>(fount.spentFount),
        fount.spentFount.IsNull() ? 0u : fount.spentFount->GetInstanceId()));
}

// Plays the creation of a new object out of a match. The matched pieces go along as three parallel
// lists so that the step can show them even though they may have left the model by then.
void BoardViewMediator::OnCreateBoardObjectMatchEffect(const Flash::Event& event)
{
    const CreateBoardObjectMatchEffectEvent& created = static_cast<const CreateBoardObjectMatchEffectEvent&>(event);
    if (assetManager == nullptr || created.boardObject.IsNull())
        return;
    CVector<unsigned int> ids;
    CVector<SP<ViewFacet>> facets;
    CVector<TileCoordinates> tiles;
    for (const SP<MatchableFacet>& matchable : created.match.GetMatchables())
    {
        // Skipped in the three lists alike, so they stay in line with each other.
        if (matchable.IsNull())
            continue;
        ids.PushBack(matchable->GetInstanceId());
        facets.PushBack(FacetUtils::AttemptGetFacetFromFacet<MatchableFacet, ViewFacet>(matchable));
        tiles.PushBack(matchable->GetTileCoordinates());
    }
    const SP<BoardObjectFacet>& object = created.boardObject;
    const SP<ViewFacet> view = FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, ViewFacet>(object);
    // Objects that count for an item target fly to their counter later.
    const bool flies = !object->GetEntity().IsNull() && object->GetEntity()->HasInterface<ItemTargetViewComponent>();
    // Exactly one of the two steps is queued, with the same data. An object without an entity
    // cannot be a target and takes the plain step.
    if (flies)
        Queue(new CreateBoardObjectMatchAndFlyToPlaybackStep(*boardView, *assetManager, *timelines,
                                                             object->GetInstanceId(), object->GetTypeId(), view,
                                                             object->GetTileCoordinates(), ids, facets, tiles));
    else
        Queue(new CreateBoardObjectMatchPlaybackStep(*boardView, *assetManager, *timelines, object->GetInstanceId(),
                                                     object->GetTypeId(), view, object->GetTileCoordinates(), ids,
                                                     facets, tiles));
}

namespace
{
// The raised crops' ids and their new bonus quantities, in the event's order.
struct SBonusValues
{
    // Entry i here and entry i of the quantities belong to the same crop.
    CVector<unsigned int> ids;
    CVector<unsigned int> quantities;
};

// Copies the quantities out of the model at the time of the event, so the effect steps show the
// values that belong to their match. A null accumulator is left out of both lists, which keeps
// them paired.
SBonusValues BonusValues(const CVector<SP<BonusAccumulatorFacet>>& accumulators)
{
    SBonusValues values;
    for (const SP<BonusAccumulatorFacet>& accumulator : accumulators)
    {
        if (accumulator.IsNull())
            continue;
        values.ids.PushBack(accumulator->GetInstanceId());
        values.quantities.PushBack(static_cast<unsigned int>(accumulator->GetBonusQuantity()));
    }
    return values;
}

// The matched pieces' ids, in the match's order.
CVector<unsigned int> MatchedInstanceIds(const CVector<SP<MatchableFacet>>& matchables)
{
    CVector<unsigned int> ids;
    for (const SP<MatchableFacet>& matchable : matchables)
    {
        // Null pieces are dropped, so a position in the result need not be the position in the
        // match.
        if (!matchable.IsNull())
            ids.PushBack(matchable->GetInstanceId());
    }
    return ids;
}
} // namespace

// Looks the model up at each call and does not keep it from construction, so it follows whatever
// is registered at that moment. No model means no hero mode.
bool BoardViewMediator::IsInHeroMode() const
{
    const IHeroModeModel* heroMode = locator.Resolve<IHeroModeModel>();
    return heroMode != nullptr && heroMode->IsInHeroMode();
}

// Queues the match sound and then the effect, in that order, from one event. The bonus values and
// the hero mode are read now and fixed in the step.
void BoardViewMediator::OnAddBonusQuantityToOutlineWithLeavesMatchEffect(const Flash::Event& event)
{
    const AddBonusQuantityToOutlineWithLeavesMatchEffectEvent& effect =
        static_cast<const AddBonusQuantityToOutlineWithLeavesMatchEffectEvent&>(event);
    if (assetManager == nullptr)
        return;
    const SBonusValues bonus = BonusValues(effect.accumulators);
    Queue(new PlaySoundPlayBackStep(Sounds(), GorvaneSounds::Match4));
    // This step gets the matched facets themselves, whereas the two handlers below reduce them to
    // ids.
    Queue(new AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep(
        *timelines, ScreenLife::TimersOf(locator), *assetManager, *boardView, effect.match.GetMatchables(),
        effect.match.GetTriggerMatchable(), bonus.ids, bonus.quantities, IsInHeroMode()));
}

// The trigger is the piece whose column, row and type the step needs, so a match without a trigger
// plays neither sound nor effect.
void BoardViewMediator::OnAddBonusQuantityToHorizontalAndVerticalMatchEffect(const Flash::Event& event)
{
    const AddBonusQuantityToHorizontalAndVerticalMatchEffectEvent& effect =
        static_cast<const AddBonusQuantityToHorizontalAndVerticalMatchEffectEvent&>(event);
    const SP<MatchableFacet> trigger = effect.match.GetTriggerMatchable();
    if (assetManager == nullptr || trigger.IsNull())
        return;
    // Ids and values are gathered before anything is queued, so both steps below rest on the state
    // at this event.
    const CVector<unsigned int> matched = MatchedInstanceIds(effect.match.GetMatchables());
    const SBonusValues bonus = BonusValues(effect.accumulators);
    const TileCoordinates tile = trigger->GetTileCoordinates();
    Queue(new PlaySoundPlayBackStep(Sounds(), GorvaneSounds::MatchTL));
    Queue(new AddBonusQuantityToHorizontalAndVerticalMatchPlaybackStep(
        *timelines, ScreenLife::TimersOf(locator), *assetManager, *boardView, matched, tile.GetColumn(), tile.GetRow(),
        trigger->GetTypeId(), bonus.ids, bonus.quantities, IsInHeroMode()));
}

// Despite the event's name, the step queued is the one for all pieces of the same type. It takes
// the trigger by instance id instead of by tile and type, so here too a match without a trigger
// does nothing.
void BoardViewMediator::OnAddBonusQuantityToRandomItemTargetMatchEffect(const Flash::Event& event)
{
    const AddBonusQuantityToRandomItemTargetMatchEffectEvent& effect =
        static_cast<const AddBonusQuantityToRandomItemTargetMatchEffectEvent&>(event);
    const SP<MatchableFacet> trigger = effect.match.GetTriggerMatchable();
    if (assetManager == nullptr || trigger.IsNull())
        return;
    const CVector<unsigned int> matched = MatchedInstanceIds(effect.match.GetMatchables());
    const SBonusValues bonus = BonusValues(effect.accumulators);
    Queue(new PlaySoundPlayBackStep(Sounds(), GorvaneSounds::Match5));
    Queue(new AddBonusQuantityToAllOfSameTypeMatchPlaybackStep(
        *boardView, *timelines, *assetManager, ScreenLife::TimersOf(locator), matched, trigger->GetInstanceId(),
        bonus.ids, bonus.quantities, IsInHeroMode()));
}

// Shows a chameleon raising the bonus of crops through three steps. The quantities before and
// after come from the event, so the count-up does not depend on what the model holds when it
// plays.
void BoardViewMediator::OnBonusQuantityChangedDueToChameleon(const Flash::Event& event)
{
    const BonusAccumulatorsUpdatedForChameleonMatchEffectEvent& changed =
        static_cast<const BonusAccumulatorsUpdatedForChameleonMatchEffectEvent&>(event);
    if (assetManager == nullptr || changed.chameleon.IsNull())
        return;
    const unsigned int chameleon = changed.chameleon->GetInstanceId();
    CVector<unsigned int> ids;
    CVector<unsigned int> itemValues;
    for (const SP<BonusAccumulatorFacet>& accumulator : changed.accumulators)
    {
        // A missing accumulator keeps its place with id 0. Skipping it would shift the ids and
        // item values against the event's own lists, which go to the step unchanged.
        ids.PushBack(accumulator.IsNull() ? 0u : accumulator->GetInstanceId());
        const SP<ItemValueFacet> value =
            FacetUtils::AttemptGetFacetFromFacet<BonusAccumulatorFacet, ItemValueFacet>(accumulator);
        // A crop without an item value counts as 0.
        itemValues.PushBack(value.IsNull() ? 0u : static_cast<unsigned int>(value->GetItemValue()));
    }
    // The flash, the count-up and the fade, one after another.
    Queue(new FlashChameleonBoosterPlaybackStep(*timelines, *boardView, chameleon, ScreenLife::TimersOf(locator),
                                                *assetManager));
    Queue(new UpdateBonusQuantityDueToChameleonBoosterEffectEventPlaybackStep(*timelines, *boardView, ids, itemValues,
                                                                              changed.before, changed.after));
    // Must come last, as the flash and the count-up use the chameleon while it is still shown.
    Queue(new FadeChameleonBoosterPlaybackStep(*timelines, *boardView, chameleon));
}

// The new object appears on the tile of the cracked one, so both must be present. The facet and id
// of the new object come before those of the old one in the step; two swapped pairs would still
// compile.
void BoardViewMediator::OnChameleonBoosterEffectEggCracked(const Flash::Event& event)
{
    const ChameleonBoosterEffectEvent& cracked = static_cast<const ChameleonBoosterEffectEvent&>(event);
    if (cracked.cracked.IsNull() || cracked.created.IsNull())
        return;
    Queue(new ChameleonBoosterCrackEggPlaybackStep(
        *timelines, *boardView, cracked.cracked->GetTileCoordinates(),
        FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, ViewFacet>(cracked.created),
        cracked.created->GetInstanceId(),
        FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, ViewFacet>(cracked.cracked),
        cracked.cracked->GetInstanceId()));
}

// Replaces existing objects by chameleons. The replaced ids pass through from the event as they
// are, while null chameleons are left out of the three lists. The step is queued even when those
// lists are empty.
void BoardViewMediator::OnAddChameleonBoosterEffect(const Flash::Event& event)
{
    const AddChameleonBoosterEffectEvent& added = static_cast<const AddChameleonBoosterEffectEvent&>(event);
    CVector<unsigned int> ids;
    CVector<TileCoordinates> tiles;
    CVector<SP<ViewFacet>> facets;
    for (const SP<BoardObjectFacet>& chameleon : added.chameleons)
    {
        if (chameleon.IsNull())
            continue;
        ids.PushBack(chameleon->GetInstanceId());
        tiles.PushBack(chameleon->GetTileCoordinates());
        facets.PushBack(FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, ViewFacet>(chameleon));
    }
    Queue(new AddChameleonBoosterPlaybackStep(*timelines, *boardView, added.replacedInstanceIds, ids, tiles, facets));
}

// Queues the knock-out of one creature, then decides separately whether the steal mark may go. The
// second part runs even if the event carries no creature.
void BoardViewMediator::OnStealKnockedOut(const Flash::Event& event)
{
    const StealEvent& knockedOut = static_cast<const StealEvent&>(event);
    if (!knockedOut.steal.IsNull())
        Queue(new KnockOutStealPlaybackStep(*timelines, *boardView, knockedOut.steal->GetInstanceId()));
    // The mark stays while a steal creature is left on the board.
    const unsigned int* stealTypeId = locator.ResolveValue<unsigned int>("stealTypeId");
    // The type id of steal creatures is looked up by name and may not be registered. Without it
    // there is no telling whether one is left, so the mark is not touched.
    if (stealTypeId == nullptr || boardModel == nullptr)
        return;
    // Searches the model, not the views: the picture of the creature just knocked out is still
    // there until its step has run.
    for (const SP<BoardObjectFacet>& object : boardModel->GetBoardObjects())
    {
        if (!object.IsNull() && object->GetTypeId() == *stealTypeId)
            return;
    }
    // Hidden at once, outside playback order.
    boardView->HideStealMark();
}

// Answers a query by writing into the event: whoever dispatched it finds the scene objects of the
// hinted swap there after the dispatch. When the board is not waiting for a move, or there is no
// complete hint, the event stays as it was sent.
void BoardViewMediator::OnPlayerSwapQuery(const Flash::Event& event) const
{
    // The board waits for the move while the inactivity monitor counts towards the hint.
    if (possibleSwaps == nullptr || boardView == nullptr || inactivityMonitor == nullptr ||
        !inactivityMonitor->IsMonitoring() || boardView->GetTouchMode() != IBoardView::TOUCH_MODE_SWAP)
        return;
    const SP<PossibleSwap>& hint = possibleSwaps->GetHint();
    if (hint.IsNull() || hint->GetSwappable().IsNull() || hint->GetNeighbour().IsNull())
        return;
    const SP<BoardObjectView> piece = boardView->GetBoardObjectViewById(hint->GetSwappable()->GetInstanceId());
    const SP<BoardObjectView> neighbour = boardView->GetBoardObjectViewById(hint->GetNeighbour()->GetInstanceId());
    // Both views are needed. Nothing is written until this test has passed, so the asker gets a
    // full pair or no change at all.
    if (piece.IsNull() || neighbour.IsNull())
        return;
    const PlayerSwapQueryEvent& query = static_cast<const PlayerSwapQueryEvent&>(event);
    query.piece = piece->GetSceneObject();
    query.neighbour = neighbour->GetSceneObject();
}

// Shows the hint as a wave over the pieces of the match that the suggested swap would make, not
// over the two pieces to be swapped. During a lesson no hint is shown.
void BoardViewMediator::OnPlayerInactive()
{
    if (IsTutorialActive() || possibleSwaps == nullptr || boardView == nullptr)
        return;
    const SP<PossibleSwap>& hint = possibleSwaps->GetHint();
    if (hint.IsNull() || hint->GetMatch().IsNull())
        return;
    // The delay grows per entry of the match. With three pieces the starts are 0, 0.15 and 0.30
    // seconds; if the second has no view, the third still starts at 0.30.
    float delay = 0.0f;
    for (const SP<MatchableFacet>& matchable : hint->GetMatch()->GetMatchables())
    {
        // Pieces without a view still take their turn in the wave.
        const SP<BoardObjectView> view =
            matchable.IsNull() ? SP<BoardObjectView>() : boardView->GetBoardObjectViewById(matchable->GetInstanceId());
        if (!view.IsNull())
            view->ShowHint(delay);
        delay += HINT_DELAY_STEP_SECONDS;
    }
}

// Without the OnScreen service no lesson is taken to be running, so hints are allowed.
bool BoardViewMediator::IsTutorialActive() const { return onScreen != nullptr && onScreen->IsLessonRunning(); }
