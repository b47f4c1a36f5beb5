/*
 * Wires a match game together: it registers the models, helpers and playback objects as
 * singletons, maps game events to commands and drives the playback on each update. Startup does
 * this in a fixed order and ends by announcing itself; from then on control arrives as events on
 * the shared dispatcher, whose listeners run commands that work on the singletons. Matches,
 * collected and removed pieces and target progress go through a queue first, which sorts their
 * listeners by priority. The flags gamePrepared and gameStarted let the preparation and the start
 * run once each.
 */
#include "genericswitcher/controller/SwitcherContext.h"

#include "core/base/CLog.h"
#include "core/platform/CTimer.h"
#include "genericswitcher/controller/KeptPassProcessor.h"
#include "genericswitcher/controller/command/AddScoreFromMatchesCommand.h"
#include "genericswitcher/controller/command/ApplyMatchEffectsCommand.h"
#include "genericswitcher/controller/command/ApplyRemoveEffectsCommand.h"
#include "genericswitcher/controller/command/AwardCollectionScoreCommand.h"
#include "genericswitcher/controller/command/CheckCollectibleBoardObjectsCommand.h"
#include "genericswitcher/controller/command/DecrementMovesUntilDropDownItemIsSpawnedCommand.h"
#include "genericswitcher/controller/command/EndSwapItemsCommand.h"
#include "genericswitcher/controller/command/EnsureNoBoardSelectionCommand.h"
#include "genericswitcher/controller/command/HandleBoardCreationFailedCommand.h"
#include "genericswitcher/controller/command/HandlePlayerMoveEndedCommand.h"
#include "genericswitcher/controller/command/HandleShuffleFailedCommand.h"
#include "genericswitcher/controller/command/HandleSwapableClickedCommand.h"
#include "genericswitcher/controller/command/HandleSwappableDraggedCommand.h"
#include "genericswitcher/controller/command/ManageRandomSeedCommand.h"
#include "genericswitcher/controller/command/PrepareGameCommand.h"
#include "genericswitcher/controller/command/RemoveDestructiblesCommand.h"
#include "genericswitcher/controller/command/ResetScoreMultiplierCommand.h"
#include "genericswitcher/controller/command/SelectBoosterCommand.h"
#include "genericswitcher/controller/command/SelectBoosterEffectTileCommand.h"
#include "genericswitcher/controller/command/SetPossibleSwapsCommand.h"
#include "genericswitcher/controller/command/StartGameCommand.h"
#include "genericswitcher/controller/command/TrySwapSwappablesCommand.h"
#include "genericswitcher/controller/command/UnselectBoosterCommand.h"
#include "genericswitcher/controller/command/UseBoosterCommand.h"
#include "genericswitcher/controller/command/UseBoostersThatShouldBeUsedInstantlyCommand.h"
#include "genericswitcher/entity/BoardObjectFactory.h"
#include "genericswitcher/event/BoardCreationFailedEvent.h"
#include "genericswitcher/event/BoardObjectsCollectedEvent.h"
#include "genericswitcher/event/BoardObjectsRemovedEvent.h"
#include "genericswitcher/event/BoardObjectsShuffledEvent.h"
#include "genericswitcher/event/BoosterEffectTileClickedEvent.h"
#include "genericswitcher/event/BoosterSelectEvent.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/GameTurnEvent.h"
#include "genericswitcher/event/ItemTargetProgressUpdatedEvent.h"
#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/event/PassPhaseEvent.h"
#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/event/SetSeedEvent.h"
#include "genericswitcher/event/SwapEvent.h"
#include "genericswitcher/event/SwappableClickedEvent.h"
#include "genericswitcher/event/SwappableDraggedEvent.h"
#include "genericswitcher/event/UseBoosterEvent.h"
#include "genericswitcher/model/ClockSeedSource.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/GameFailureResults.h"
#include "genericswitcher/model/GameModeEnum.h"
#include "genericswitcher/model/GameStatesModel.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/ItemTargetProgressModel.h"
#include "genericswitcher/model/MatchPatternsModel.h"
#include "genericswitcher/model/PlayerMovesModel.h"
#include "genericswitcher/model/PossibleSwapsModel.h"
#include "genericswitcher/model/RandomNumbersModel.h"
#include "genericswitcher/model/ScoreModel.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "genericswitcher/model/board/BoardModel.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/model/generator/DropDownGameModeRandomBoardGenerator.h"
#include "genericswitcher/model/generator/SimpleRandomBoardGenerator.h"
#include "genericswitcher/model/matcher/StandardLinear3Matcher.h"
#include "genericswitcher/util/TransformBoardObjectDueToMatchHelper.h"
#include "genericswitcher/util/TransformBoardObjectDueToTileShareHelper.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "genericswitcher/view/playback/TimelineManager.h"
#include "robotlegs/ContextEvent.h"
#include "robotlegs/ServiceLocator.h"

namespace GenericSwitcher
{
// The three pointers stay null until Startup resolves them, which is why Update and
// ReleasePlayback test them before use.
SwitcherContext::SwitcherContext(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Context(locator)
    , listeners(dispatcher, 20)
    , playbackQueue(nullptr)
    , timelineManager(nullptr)
    , asyncCommandManager(nullptr)
    , gamePrepared(false)
    , gameStarted(false)
{
}

SwitcherContext::~SwitcherContext() {}

// The order matters: types are registered before anything is resolved, the level and its generator
// before the board is made, and all listeners are mapped before the STARTUP event goes out.
void SwitcherContext::Startup()
{
    RegisterSingletonTypesForInjection();
    // These three are resolved before MapValues has registered the level, so their construction
    // must not depend on it. The pointers are kept to spare Update a lookup in each frame.
    playbackQueue = locator.Resolve<PlaybackQueue>();
    timelineManager = locator.Resolve<TimelineManager>();
    asyncCommandManager = locator.Resolve<Robotlegs::AsyncCommandManager>();
    // Runs before MapValues, so code in MapEvents cannot resolve the level or the generator
    // straight away; it asks GetSwitcherLevel or resolves inside a listener, when the event
    // arrives.
    MapEvents();
    // The board is made on its first resolution and needs the level and the generator.
    MapValues();
    GameStatesModel* gameStates = locator.Resolve<GameStatesModel>();
    // Building this list resolves the board model, so it has to follow MapValues.
    gameStates->RegisterModelClasses(GetModelSingletonClasses());
    MapViewMediators();
    AddRootView();
    // Comes last, so that a listener of STARTUP finds the models registered, the commands mapped
    // and the root view added.
    dispatcher->DispatchEvent(Robotlegs::ContextEvent(Robotlegs::ContextEvent::STARTUP));
}

// Announces the shutdown and does nothing more itself: clearing the playback and removing the
// listeners are left to ReleasePlayback and UnmapEvents.
void SwitcherContext::Shutdown()
{
    dispatcher->DispatchEvent(Robotlegs::ContextEvent(Robotlegs::ContextEvent::SHUTDOWN));
}

// Empties the queue and the timelines but keeps both pointers, so Update may still be called
// afterwards. Before Startup it does nothing.
void SwitcherContext::ReleasePlayback()
{
    if (playbackQueue != nullptr)
        playbackQueue->Clear();
    if (timelineManager != nullptr)
        timelineManager->Clear();
}

// The playback queue advances first, then the timelines, and the asynchronous commands last, so a
// command is updated when both playback parts have moved on for this frame. The queue receives
// just the frame time, the timelines the whole timer.
void SwitcherContext::Update(const CTimer& timer)
{
    if (playbackQueue != nullptr)
        playbackQueue->Update(timer.GetFrameTime());
    if (timelineManager != nullptr)
        timelineManager->Update(timer);
    if (asyncCommandManager != nullptr)
        asyncCommandManager->Update();
}

// The first type is the one that callers resolve, the second the class that is made for it; a
// command asking for IBoardModel thus gets a BoardModel. The level and the board generator are
// absent here because they depend on the game, and MapValues adds them.
void SwitcherContext::RegisterSingletonTypesForInjection()
{
    locator.RegisterSingleton<RandomNumbersModel, RandomNumbersModel>();
    locator.RegisterSingleton<FacetManager, FacetManager>();
    locator.RegisterSingleton<IBoardModel, BoardModel>();
    locator.RegisterSingleton<ScoreModel, ScoreModel>();
    locator.RegisterSingleton<IItemTargetProgressModel, ItemTargetProgressModel>();
    locator.RegisterSingleton<PlayerMovesModel, PlayerMovesModel>();
    locator.RegisterSingleton<PossibleSwapsModel, PossibleSwapsModel>();
    locator.RegisterSingleton<MatchPatternsModel, MatchPatternsModel>();
    locator.RegisterSingleton<SwitcherBoostersModel, SwitcherBoostersModel>();
    locator.RegisterSingleton<TransformBoardObjectDueToMatchHelper, TransformBoardObjectDueToMatchHelper>();
    locator.RegisterSingleton<TransformBoardObjectDueToTileShareHelper, TransformBoardObjectDueToTileShareHelper>();
    locator.RegisterSingleton<PlaybackQueue, PlaybackQueue>();
    locator.RegisterSingleton<TimelineManager, TimelineManager>();
    locator.RegisterSingleton<IMatcher, StandardLinear3Matcher>();
    locator.RegisterSingleton<IBoardObjectFactory, BoardObjectFactory>();
    locator.RegisterSingleton<GameStatesModel, GameStatesModel>();
    locator.RegisterSingleton<EntityDescriptionsModel, EntityDescriptionsModel>();
    locator.RegisterSingleton<IGameFailureResults, GameFailureResults>();
    locator.RegisterSingleton<Robotlegs::AsyncCommandManager, Robotlegs::AsyncCommandManager>();
    locator.RegisterSingleton<KeptPassProcessor, KeptPassProcessor>();
    // A seed source registered before start-up (a replay) is kept in place of the clock.
    locator.RegisterSingleton<ISeedSource, ClockSeedSource>();
}

// Listeners go through the listeners member instead of straight to the dispatcher, so that
// UnmapEvents can remove them together. Several of them capture this and must not be called once
// the context is gone.
unsigned long SwitcherContext::MapEvent(const CStringId& type, const Listener& listener)
{
    return listeners.AddEventListener(type, listener);
}

void SwitcherContext::MapEvents()
{
    // Listeners of one event run in the order they are mapped; where that order matters they
    // are mapped together here, and a game's context maps its own after these.
    //
    // Preparing the game, once per level (a second preparation is logged and ignored). The seed
    // comes first, so that the board the level fills follows the level's seed and a replay
    // fills the same board; the generator is initialised next, because the fill draws from it;
    // the fill comes last and only then marks the game prepared, so that the guards of the two
    // before it still see an unprepared game.
    const Listener seed = MakeCommandListener<ManageRandomSeedCommand>();
    MapEvent(GameEvent::PREPARE_GAME,
             [this, seed](const Flash::Event& event)
             {
                 // Of the three guards only this one logs, so a repeated preparation gives one
                 // warning and not three.
                 if (gamePrepared)
                 {
                     CLog::Warning("SwitcherContext: the game is prepared already; preparing it again is ignored");
                     return;
                 }
                 seed(event);
             });
    MapEvent(GameEvent::PREPARE_GAME,
             [this](const Flash::Event&)
             {
                 if (gamePrepared)
                     return;
                 // Resolved when the event arrives, not while mapping, because MapValues registers
                 // the generator after the events are mapped.
                 IBoardGenerator* generator = locator.Resolve<IBoardGenerator>();
                 // A missing generator is logged but does not stop the preparation: the next
                 // listener still sets the flag and runs its command.
                 if (generator != nullptr)
                     generator->Initialize();
                 else
                     CLog::Error("SwitcherContext: no board generator registered for the level");
             });
    const Listener prepare = MakeCommandListener<PrepareGameCommand>();
    MapEvent(GameEvent::PREPARE_GAME,
             [this, prepare](const Flash::Event& event)
             {
                 if (gamePrepared)
                     return;
                 // Set before the command runs, so that a PREPARE_GAME dispatched from within it
                 // is already turned away by the guards.
                 gamePrepared = true;
                 prepare(event);
                 // The moves' pass processor takes its storage with the level, not in a move.
                 if (KeptPassProcessor* kept = locator.Resolve<KeptPassProcessor>())
                     kept->Prepare();
             });
    // The listener that seeds the preparation serves each new turn too. It is mapped ahead of
    // SetPossibleSwapsCommand, so the seed is dealt with before that command looks at the turn.
    MapEvent(GameTurnEvent::NEW_TURN, seed);
    MapOverridenEventForUseBoosterImmediatelyCommand();
    const Listener start = MakeCommandListener<StartGameCommand>();
    MapEvent(GameEvent::GAME_PREPARED,
             [this, start](const Flash::Event& event)
             {
                 if (gameStarted)
                 {
                     CLog::Warning("SwitcherContext: the game is started already; starting it again is ignored");
                     return;
                 }
                 // Set ahead of the command for the same reason as gamePrepared: a second
                 // GAME_PREPARED raised while the game starts must not start it again.
                 gameStarted = true;
                 start(event);
             });
    MapEvent(GameTurnEvent::NEW_TURN, MakeCommandListener<SetPossibleSwapsCommand>());
    // A move starts: its type is kept first, for every command of the move that asks the moves
    // model what kind of move is being played; a drop-down level then counts the swap towards
    // its next drop-down piece.
    MapEvent(PlayerMoveEvent::STARTED,
             [this](const Flash::Event& event) {
                 // The cast is unchecked, so a STARTED event has to be dispatched as a
                 // PlayerMoveEvent. The same holds for the other casts in these listeners.
                 locator.Resolve<PlayerMovesModel>()->SetCurrentMoveType(
                     static_cast<const PlayerMoveEvent&>(event).moveType);
             });
    // Asked for directly because the locator does not know the level yet. The mode is read once
    // here, so a level that changed its mode later would keep the listeners chosen now. A null
    // level just leaves out the drop-down listener; MapValues reports it.
    ISwitcherLevel* level = GetSwitcherLevel();
    if (level != nullptr && level->GetGameMode() == &GameModeEnum::DROP_DOWN)
        MapEvent(PlayerMoveEvent::STARTED, MakeCommandListener<DecrementMovesUntilDropDownItemIsSpawnedCommand>());
    // The multiplier is reset second, so the command that handles the end of the move still finds
    // the value the move's matches have built up.
    MapEvent(PlayerMoveEvent::ENDED, MakeCommandListener<HandlePlayerMoveEndedCommand>());
    MapEvent(PlayerMoveEvent::ENDED, MakeCommandListener<ResetScoreMultiplierCommand>());
    MapEvent(SetSeedEvent::SET_SEED, [this](const Flash::Event& event)
             { locator.Resolve<RandomNumbersModel>()->SetSeed(static_cast<const SetSeedEvent&>(event).seed); });
    // Each of these four fills a queue of its own and maps it to one event, so priorities are
    // compared among the listeners of that event alone.
    MapMatchedEventCommandClasses();
    MapItemsCollectedEventCommandClasses();
    MapItemsRemovedEventCommandClasses();
    MapItemTargetProgressEventCommandClass();
    MapEvent(SwappableClickedEvent::CLICKED, MakeCommandListener<HandleSwapableClickedCommand>());
    MapEvent(SwappableDraggedEvent::DRAGGED, MakeCommandListener<HandleSwappableDraggedCommand>());
    MapEvent(SwapEvent::TRY_SWAP, MakeAsyncCommandListener<TrySwapSwappablesCommand>());
    MapEvent(SwapEvent::END_SWAP, MakeCommandListener<EndSwapItemsCommand>());
    MapEvent(BoardObjectsShuffledEvent::SHUFFLE_FAILED, MakeCommandListener<HandleShuffleFailedCommand>());
    MapEvent(BoardCreationFailedEvent::BOARD_CREATION_FAILED, MakeCommandListener<HandleBoardCreationFailedCommand>());
    MapOverridenPlayerMoveEndingEvent(PlayerMoveEvent::ENDING);
    MapOverridenBoosterEffectEvent();
    // The pass processor sends PRE_DROP before every drop, including the repeated ones after a
    // fill that changed the board. The check therefore runs before the pieces fall, possibly
    // several times in one pass.
    MapEvent(PassPhaseEvent::PRE_DROP, MakeCommandListener<CheckCollectibleBoardObjectsCommand>());
}

// Removes what was mapped through MapEvent; listeners that others added directly to the dispatcher
// are not in this collection and stay.
void SwitcherContext::UnmapEvents() { listeners.RemoveAllListeners(); }

// Needs to run before the board model is first resolved. Without a level it returns early, and
// then neither a level nor a generator is registered here.
void SwitcherContext::MapValues()
{
    ISwitcherLevel* level = GetSwitcherLevel();
    if (level == nullptr)
    {
        CLog::Error("SwitcherContext: the game gave no level");
        return;
    }
    // Registers an object that exists already, whereas the other registrations name a class to be
    // made when needed.
    locator.RegisterUnmanagedSingleton<ISwitcherLevel, ISwitcherLevel>(level);
    // Modes are compared by address, so the level must return one of the shared GameModeEnum
    // objects and not a copy. A mode outside the three below gets no generator from here, which
    // the PREPARE_GAME listener reports unless one is registered elsewhere.
    const GameModeEnum* mode = level->GetGameMode();
    if (mode == &GameModeEnum::CLASSIC || mode == &GameModeEnum::CLEAR_ITEMS)
        locator.RegisterSingleton<IBoardGenerator, SimpleRandomBoardGenerator>();
    else if (mode == &GameModeEnum::DROP_DOWN)
        locator.RegisterSingleton<IBoardGenerator, DropDownGameModeRandomBoardGenerator>();
}

// The numbers decide the order, not the sequence of the pushes, because MapPrioritisedListeners
// takes from the top of the queue. A listener pushed with 90 would land between the score and the
// destructibles.
void SwitcherContext::GetMatchedEventCommandClasses(PrioritisedListenerQueue& queue) const
{
    queue.push(PrioritisedListener(MakeCommandListener<AddScoreFromMatchesCommand>(), 100));
    queue.push(PrioritisedListener(MakeCommandListener<RemoveDestructiblesCommand>(), 80));
    queue.push(PrioritisedListener(MakeCommandListener<ApplyMatchEffectsCommand>(), 70));
}

void SwitcherContext::GetItemsCollectedEventCommandClasses(PrioritisedListenerQueue& queue) const
{
    queue.push(PrioritisedListener(MakeCommandListener<AwardCollectionScoreCommand>(), 80));
}

void SwitcherContext::GetItemsRemovedEventCommandClasses(PrioritisedListenerQueue& queue) const
{
    queue.push(PrioritisedListener(MakeCommandListener<ApplyRemoveEffectsCommand>(), 100));
}

// Adds nothing, so the queue stays empty and no listener is mapped for the progress event by
// default.
void SwitcherContext::GetItemTargetProgressEventCommandClass(PrioritisedListenerQueue&) const {}

// Lists the models whose state belongs in a saved game. Resolving a model here also makes it if it
// was not needed earlier, so their constructors run during Startup. A new model with state to save
// must be added here as well as registered.
CVector<IModel*> SwitcherContext::GetModelSingletonClasses()
{
    CVector<IModel*> models;
    models.PushBack(locator.Resolve<IBoardModel>());
    models.PushBack(locator.Resolve<RandomNumbersModel>());
    models.PushBack(locator.Resolve<ScoreModel>());
    models.PushBack(locator.Resolve<IItemTargetProgressModel>());
    models.PushBack(locator.Resolve<PlayerMovesModel>());
    models.PushBack(locator.Resolve<PossibleSwapsModel>());
    models.PushBack(locator.Resolve<MatchPatternsModel>());
    models.PushBack(locator.Resolve<EntityDescriptionsModel>());
    models.PushBack(locator.Resolve<SwitcherBoostersModel>());
    return models;
}

void SwitcherContext::MapOverridenBoosterEffectEvent()
{
    // Two listeners share this event: the booster is selected first, and the board selection is
    // dealt with after that.
    MapEvent(BoosterSelectEvent::SELECTED_IN_VIEW, MakeCommandListener<SelectBoosterCommand, BoosterSelectEvent>());
    MapEvent(BoosterSelectEvent::SELECTED_IN_VIEW, MakeCommandListener<EnsureNoBoardSelectionCommand>());
    MapEvent(BoosterSelectEvent::UNSELECTED_IN_VIEW, MakeCommandListener<UnselectBoosterCommand, BoosterSelectEvent>());
    MapEvent(UseBoosterEvent::USE_BOOSTER, MakeAsyncCommandListener<UseBoosterCommand, UseBoosterEvent>());
    MapEvent(BoosterEffectTileClickedEvent::TILE_CLICKED,
             MakeCommandListener<SelectBoosterEffectTileCommand, BoosterEffectTileClickedEvent>());
}

// Turns the ending of a move directly into its end, passing on the move type. The ENDED listeners
// run inside this dispatch, so a listener mapped to ENDING after this one gets its turn when they
// are through.
void SwitcherContext::MapOverridenPlayerMoveEndingEvent(const CStringId&)
{
    MapEvent(PlayerMoveEvent::ENDING,
             [this](const Flash::Event& event)
             {
                 dispatcher->DispatchEvent(
                     PlayerMoveEvent(PlayerMoveEvent::ENDED, static_cast<const PlayerMoveEvent&>(event).moveType));
             });
}

// Mapped to GAME_STARTED rather than GAME_PREPARED, so instant boosters wait until the start has
// been announced.
void SwitcherContext::MapOverridenEventForUseBoosterImmediatelyCommand()
{
    MapEvent(GameEvent::GAME_STARTED, MakeAsyncCommandListener<UseBoostersThatShouldBeUsedInstantlyCommand>());
}

void SwitcherContext::MapMatchedEventCommandClasses()
{
    PrioritisedListenerQueue queue;
    GetMatchedEventCommandClasses(queue);
    MapPrioritisedListeners(MatchedEvent::MATCHED, queue);
}

void SwitcherContext::MapItemsCollectedEventCommandClasses()
{
    PrioritisedListenerQueue queue;
    GetItemsCollectedEventCommandClasses(queue);
    MapPrioritisedListeners(BoardObjectsCollectedEvent::COLLECTED, queue);
}

void SwitcherContext::MapItemsRemovedEventCommandClasses()
{
    PrioritisedListenerQueue queue;
    GetItemsRemovedEventCommandClasses(queue);
    MapPrioritisedListeners(BoardObjectsRemovedEvent::REMOVED, queue);
}

void SwitcherContext::MapItemTargetProgressEventCommandClass()
{
    PrioritisedListenerQueue queue;
    GetItemTargetProgressEventCommandClass(queue);
    MapPrioritisedListeners(ItemTargetProgressUpdatedEvent::UPDATED, queue);
}

// Empties the caller's queue into the event's listeners. As listeners run in the order they are
// mapped, the order of the queue becomes the order of execution; an empty queue maps nothing.
void SwitcherContext::MapPrioritisedListeners(const CStringId& type, PrioritisedListenerQueue& queue)
{
    while (!queue.empty())
    {
        // Mapped before the pop, since top refers to an element that pop destroys.
        MapEvent(type, queue.top().first);
        queue.pop();
    }
}
} // namespace GenericSwitcher
