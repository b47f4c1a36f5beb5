/*
 * Wires up one level: it registers the level's models and services with the locator, connects
 * events to commands, and builds the level screen if there is one to draw on. The constructor
 * copies ids from the startup parameters and fills effect registries, because MapValues hands out
 * pointers to those members. MapEvents, together with the overridden booster, move and match
 * hooks, decides what runs on an event and in which order, and Forward passes chosen events on to
 * the shell through GrellSwitcherCommunication. Playback and the screen are released before the
 * models they point at.
 */
#include "switcher/GrellSwitcherContext.h"

#include "app/IAudioHandler.h"
#include "boss/view/BossEvent.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/controller/command/EnsureNoBoardSelectionCommand.h"
#include "genericswitcher/controller/command/SelectBoosterCommand.h"
#include "genericswitcher/controller/command/UnselectBoosterCommand.h"
#include "genericswitcher/controller/command/UseBoosterCommand.h"
#include "genericswitcher/controller/command/UseBoostersThatShouldBeUsedInstantlyCommand.h"
#include "genericswitcher/event/BoardObjectsCollectedEvent.h"
#include "genericswitcher/event/BoosterEffectTileClickedEvent.h"
#include "genericswitcher/event/BoosterSelectEvent.h"
#include "genericswitcher/event/BoosterUsedEvent.h"
#include "genericswitcher/event/ConnectEvent.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "genericswitcher/event/EntityDescriptionLoaderServiceEvent.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/GameOverDialogClosedEvent.h"
#include "genericswitcher/event/ItemTargetProgressUpdatedEvent.h"
#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/event/PassPhaseEvent.h"
#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/event/ResizeEvent.h"
#include "genericswitcher/event/UseBoosterEvent.h"
#include "genericswitcher/model/IGameRules.h"
#include "genericswitcher/model/IPassTerminator.h"
#include "genericswitcher/model/IScoreBalancing.h"
#include "genericswitcher/model/ItemTargetProgressModel.h"
#include "genericswitcher/model/SwitcherBooster.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "genericswitcher/model/SwitcherLevel.h"
#include "genericswitcher/model/generator/SimpleRandomBoardGenerator.h"
#include "robotlegs/ContextEvent.h"
#include "robotlegs/ScreenSizeChangedEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BoosterEvent.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shared/event/ConnectionViewEvent.h"
#include "shared/event/HandleShowBossLevelSelectIfFullLivesBoughtEvent.h"
#include "shared/event/LevelInfoPlayButtonClickedEvent.h"
#include "shared/event/LevelSelectedEvent.h"
#include "shared/event/ModuleEvent.h"
#include "shared/event/PaymentViewEvent.h"
#include "shared/event/QuitModuleEvent.h"
#include "shared/event/RequestFacebookDialogEvent.h"
#include "shared/event/ScreenTouchEvent.h"
#include "shared/event/SendLifeEvent.h"
#include "shared/event/ToggleMutedEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/event/ToplistInvalidateCacheEvent.h"
#include "shared/event/TutorialHookEvent.h"
#include "shared/event/UpdateToplistEvent.h"
#include "shared/model/IConnectionStatusModel.h"
#include "shared/view/LevelInfoDialogView.h"
#include "shared/view/LevelSettingsView.h"
#include "shared/view/ModalViewCoordinator.h"
#include "shell/event/NotEnoughLivesEvent.h"
#include "switcher/GrellSwitcherCommunication.h"
#include "switcher/GrellSwitcherStartupParameters.h"
#include "switcher/controller/AddBonusQuantitiesIfInSuperGrowthModeCommand.h"
#include "switcher/controller/AddBonusQuantityIfSharingTileWithBonusQuantityModifierDueToSwapCommand.h"
#include "switcher/controller/AddBonusQuantityIfSharingWithTileBonusQuantityModifierDueToGameStartCommand.h"
#include "switcher/controller/AddItemTargetProgressBonusForMatchIfBossCommand.h"
#include "switcher/controller/AddMatchesToPassModelCommand.h"
#include "switcher/controller/DispatchAllPassesDoneEventCommand.h"
#include "switcher/controller/DispatchBoardSettledCommand.h"
#include "switcher/controller/DispatchPlayerMoveEndedCommand.h"
#include "switcher/controller/GrellSelectBoosterEffectTileCommand.h"
#include "switcher/controller/GrellUpdateItemTargetProgressCommand.h"
#include "switcher/controller/HandleGameEndingCommand.h"
#include "switcher/controller/HandleShowBossLevelSelectFromSwitcherIfFullLivesBoughtAndInBossLevelCommand.h"
#include "switcher/controller/KnockoutStealsCommand.h"
#include "switcher/controller/NotifyOfGameEndedCommand.h"
#include "switcher/controller/PerformStealsCommand.h"
#include "switcher/controller/PopulateSwitcherBoostersModelCommand.h"
#include "switcher/controller/PopulateTopListModelCommand.h"
#include "switcher/controller/PrepareGameIfAllDataHasBeenLoadedCommand.h"
#include "switcher/controller/ResetBonusQuantitiesIfSwapAndFirstPassCommand.h"
#include "switcher/controller/RetryLevelCommand.h"
#include "switcher/controller/SetNumberOfFailedAttemptsCommand.h"
#include "switcher/controller/StartHeroModeIfAllTargetsHitCommand.h"
#include "switcher/controller/SwitcherStartupCommand.h"
#include "switcher/controller/TransformItemIfSharingTileWithTransformerComponentCommand.h"
#include "switcher/controller/TransformItemIfSharingTileWithTransformerComponentDueToPlayerMoveEndedCommand.h"
#include "switcher/event/AllPassesDoneEvent.h"
#include "switcher/event/GoalSwipeFinishedEvent.h"
#include "switcher/event/HeroModeEvent.h"
#include "switcher/event/IncreaseAttemptsOnSameLifeEvent.h"
#include "switcher/event/MatchPatternsLoaderServiceEvent.h"
#include "switcher/event/QuitButtonClickedEvent.h"
#include "switcher/event/StealEvent.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "switcher/model/GrellSwitcherLevelDTO.h"
#include "switcher/model/GrowthRateModel.h"
#include "switcher/model/HeroModeModel.h"
#include "switcher/model/LevelFlowModel.h"
#include "switcher/model/PassModel.h"
#include "switcher/model/StealModel.h"
#include "switcher/model/SwitcherAttemptsModel.h"
#include "switcher/model/SwitcherConnectionStatusModel.h"
#include "switcher/model/effect/CreateBoardObjectMatchEffect.h"
#include "switcher/model/effect/CreateChameleonSwapEffect.h"
#include "switcher/model/effect/IKnockOutEffect.h"
#include "switcher/model/effect/SetSpawnedBoardObjectsFromFountEffect.h"
#include "switcher/model/rule/GrellBossGameRules.h"
#include "switcher/model/rule/GrellClassicGameRules.h"
#include "switcher/model/rule/GrellScoreBalancing.h"
#include "switcher/model/rule/PassTerminator.h"
#include "switcher/model/tutorial/SwitcherTutorialHookDispatcher.h"
#include "switcher/service/EntityDescriptionLoaderService.h"
#include "switcher/service/MatchPatternsLoaderService.h"
#include "switcher/view/BackgroundView.h"
#include "switcher/view/BackgroundViewMediator.h"
#include "switcher/view/BoardView.h"
#include "switcher/view/BoardViewMediator.h"
#include "switcher/view/BoosterSelectConfirmView.h"
#include "switcher/view/BoosterSelectConfirmViewMediator.h"
#include "switcher/view/BoostersPanelView.h"
#include "switcher/view/BoostersPanelViewMediator.h"
#include "switcher/view/EndGameSwipeView.h"
#include "switcher/view/EndGameSwipeViewMediator.h"
#include "switcher/view/FailGameOverDialogViews.h"
#include "switcher/view/GameOverDialogViewMediators.h"
#include "switcher/view/InactivityMonitor.h"
#include "switcher/view/InfoPanelView.h"
#include "switcher/view/InfoPanelViewMediator.h"
#include "switcher/view/LevelSettingsViewMediator.h"
#include "switcher/view/PlayerQuitSwipeView.h"
#include "switcher/view/PlayerQuitSwipeViewMediator.h"
#include "switcher/view/SuccessGameOverDialogViews.h"
#include "switcher/view/SuggestedBoosterView.h"
#include "switcher/view/SuggestedBoosterViewMediator.h"
#include "switcher/view/SwitcherLevelInfoDialogViewMediator.h"
#include "switcher/view/SwitcherView.h"
#include "switcher/view/SwitcherViewMediator.h"

// These names are lookup keys hashed by the constructor, and they have to match the text in the
// entity files letter for letter. They need not follow the C++ class names: the key ending in
// FromFountWaterEffect creates a SetSpawnedBoardObjectsFromFountEffect.
const char* const GrellSwitcherContext::CREATE_BOARD_OBJECT_MATCH_EFFECT =
    "com.vorn.apps.grell.switcher.model.effect.CreateBoardObjectMatchEffect";
const char* const GrellSwitcherContext::SET_SPAWNED_BOARD_OBJECTS_FROM_FOUNT_WATER_EFFECT =
    "com.vorn.apps.grell.switcher.model.effect.SetSpawnedBoardObjectsFromFountWaterEffect";
const char* const GrellSwitcherContext::CREATE_CHAMELEON_SWAP_EFFECT =
    "com.vorn.apps.grell.switcher.model.effect.CreateChameleonSwapEffect";

// The three ids start at 0 and stay 0 when the startup parameters bring no level. The startup
// parameters may be null, which leaves a context that can be wired but has no level to play.
GrellSwitcherContext::GrellSwitcherContext(Robotlegs::ServiceLocator& locator,
                                           const SP<GrellSwitcherStartupParameters>& startupParameters)
    : GenericSwitcher::SwitcherContext(locator)
    , startupParameters(startupParameters)
    , modalViewCoordinator(locator.Resolve<ModalViewCoordinator>())
    , gameListeners(dispatcher, 20)
    , stealTypeId(0)
    , contextualBoosterId(0)
    , suggestedBoosterId(0)
    , numberOfColumns(NUMBER_OF_COLUMNS)
    , numberOfRows(NUMBER_OF_ROWS)
    , toplistModel(locator)
    , rootSceneObject(nullptr)
{
    if (startupParameters && startupParameters->GetGrellLevel())
    {
        stealTypeId = startupParameters->GetGrellLevel()->GetStealTypeId();
        contextualBoosterId = startupParameters->GetGrellLevel()->GetContextualBoosterId();
        suggestedBoosterId = startupParameters->GetGrellLevel()->GetSuggestedBoosterId();
    }
    // Entity files name these classes; the knock-out registry stays empty, so a creature's
    // knock-out effect names have no effect.
    matchEffects.AddTypeMapping(
        CStringId::CalculateFNV(CREATE_BOARD_OBJECT_MATCH_EFFECT),
        [&locator]() { return SP<GenericSwitcher::IMatchEffect>(MakeSP<CreateBoardObjectMatchEffect>(locator)); });
    // The factories capture the caller's locator by reference, so it has to outlive the
    // registries, and a new effect is made at each call.
    removableEffects.AddTypeMapping(
        CStringId::CalculateFNV(SET_SPAWNED_BOARD_OBJECTS_FROM_FOUNT_WATER_EFFECT), [&locator]()
        { return SP<GenericSwitcher::IRemovableEffect>(MakeSP<SetSpawnedBoardObjectsFromFountEffect>(locator)); });
    itemSwapEffects.AddTypeMapping(
        CStringId::CalculateFNV(CREATE_CHAMELEON_SWAP_EFFECT),
        [&locator]() { return SP<GenericSwitcher::IItemSwapEffect>(MakeSP<CreateChameleonSwapEffect>(locator)); });
}

GrellSwitcherContext::~GrellSwitcherContext()
{
    // Comes first, so that an event raised while the rest is torn down no longer reaches these
    // listeners.
    gameListeners.RemoveAllListeners();
    // Steps still queued (a hero bird in flight, a booster's run, the end sequence) and their
    // tweens hold the board's scene objects and its effect player: they go before the screen.
    ReleasePlayback();
    // The level screen and its mediators go while the level's models they point at are there.
    rootView = nullptr;
}

// Leaves the level without destroying it: the library's shutdown comes first, then queued playback
// is dropped and open dialogs end with the screen. The view itself stays until the destructor.
void GrellSwitcherContext::Shutdown()
{
    GenericSwitcher::SwitcherContext::Shutdown();
    // The destructor calls this again, so ReleasePlayback has to cope with having nothing left to
    // release.
    ReleasePlayback();
    // As the other screens: its dialogs stand and count no more once it is left.
    if (SwitcherView* view = GetSwitcherView())
        view->GetModalLayerView().EndWithScreen();
}

void GrellSwitcherContext::Update(const CTimer& timer)
{
    GenericSwitcher::SwitcherContext::Update(timer);
    // Without a screen there is no view, and the library's update alone drives the level.
    if (SwitcherView* view = GetSwitcherView())
        view->Update(timer);
}

// Created on first use and then kept, because MapValues, AddRootView and a purchase event ask for
// it at different times and must share one level. The pointer stays owned by the context; null,
// with an error logged, means that no level was handed over.
GenericSwitcher::ISwitcherLevel* GrellSwitcherContext::GetSwitcherLevel()
{
    if (!level)
    {
        if (!startupParameters || !startupParameters->GetLevel())
        {
            CLog::Error("GrellSwitcherContext: no level was handed to the level module");
            return nullptr;
        }
        level = SP<GenericSwitcher::ISwitcherLevel>(
            new GenericSwitcher::SwitcherLevel(locator, *startupParameters->GetLevel()));
    }
    return level.Get();
}

// The level screen's views as they land, in this order.
void GrellSwitcherContext::MapViewMediators()
{
    // The pairs have to stand before AddRootView builds the screen with this map.
    // GetSwitcherViewMediator also depends on this first pair, since it casts the root view's
    // mediator to SwitcherViewMediator.
    mediatorMap.MapView<SwitcherView, SwitcherViewMediator>();
    mediatorMap.MapView<BoostersPanelView, BoostersPanelViewMediator>();
    mediatorMap.MapView<BoardView, BoardViewMediator>();
    mediatorMap.MapView<InfoPanelView, InfoPanelViewMediator>();
    mediatorMap.MapView<BoosterSelectConfirmView, BoosterSelectConfirmViewMediator>();
    mediatorMap.MapView<BackgroundView, BackgroundViewMediator>();
    mediatorMap.MapView<EndGameSwipeView, EndGameSwipeViewMediator>();
    mediatorMap.MapView<PlayerQuitSwipeView, PlayerQuitSwipeViewMediator>();
    mediatorMap.MapView<SuccessGameOverDialogView, SuccessGameOverDialogViewMediator>();
    mediatorMap.MapView<SuccessBossGameOverDialogView, SuccessBossGameOverDialogViewMediator>();
    mediatorMap.MapView<QuitGameOverDialogView, QuitGameOverDialogViewMediator>();
    mediatorMap.MapView<LevelInfoDialogView, SwitcherLevelInfoDialogViewMediator>();
    mediatorMap.MapView<SuccessCollectionGameOverDialogView, SuccessCollectionGameOverDialogViewMediator>();
    mediatorMap.MapView<FailedGameOverDialogView, FailedGameOverDialogViewMediator>();
    mediatorMap.MapView<FailedCollectionGameOverDialogView, FailedCollectionGameOverDialogViewMediator>();
    mediatorMap.MapView<LevelSettingsView, LevelSettingsViewMediator>();
    mediatorMap.MapView<SuggestedBoosterView, SuggestedBoosterViewMediator>();
}

// Also does work for a level that has no screen: the tutorial hooks and the closing of the end
// dialog are set up before the test that leaves early. An existing rootView ends the method as
// well, so a second call does not build another screen.
void GrellSwitcherContext::AddRootView()
{
    // The hooks reach the shell from the start of the level, with or without a screen.
    locator.Resolve<SwitcherTutorialHookDispatcher>();
    // Forwarded to the shell only after the hooks have heard it: the end dialog's close is the
    // failed level's lesson's step, and the shell switches to the map at once, which ends every
    // lesson still standing on the level.
    MapEvent(GenericSwitcher::GameOverDialogClosedEvent::CLOSED, Forward());
    // Only a level the shell lent its core systems to is drawn; the headless host plays
    // without a screen.
    if (!startupParameters || startupParameters->GetServiceLocatorParameters().coreSystems == nullptr ||
        modalViewCoordinator == nullptr || rootView.Get() != nullptr)
        return;
    GenericSwitcher::ISwitcherLevel* switcherLevel = GetSwitcherLevel();
    if (switcherLevel == nullptr)
        return;
    rootView = new Robotlegs::MediatedView<SwitcherView>(
        locator, mediatorMap, switcherLevel->GetEpisodeId(),
        static_cast<unsigned int>(switcherLevel->GetItemTargets().GetSize()), switcherLevel->GetScoreTargets(),
        switcherLevel->GetGameMode(), *modalViewCoordinator);
    // Without a root scene object the view and its mediator exist but are not attached to a scene.
    if (rootSceneObject != nullptr)
        rootSceneObject->AddSceneObject(rootView->GetView()->GetSceneObject(), -1);
}

// The library registers its values first, then the game's follow. The named values and the
// unmanaged entries are pointers to members of this context or to objects it was given, so the
// locator must not be asked for them once the context is gone.
void GrellSwitcherContext::MapValues()
{
    GenericSwitcher::SwitcherContext::MapValues();

    // Registered only when there are startup parameters. The other named values below are
    // registered in either case, with stealTypeId and contextualBoosterId at 0 if no level was
    // given.
    if (startupParameters)
        locator.RegisterUnmanagedValue<unsigned int>("suggestedBoosterId", &suggestedBoosterId);
    locator.RegisterUnmanagedValue<unsigned int>("numberOfColumns", &numberOfColumns);
    locator.RegisterUnmanagedValue<unsigned int>("numberOfRows", &numberOfRows);
    locator.RegisterUnmanagedValue<unsigned int>("stealTypeId", &stealTypeId);
    locator.RegisterUnmanagedValue<unsigned int>("contextualBoosterId", &contextualBoosterId);

    // Boss rules apply only if the level's mode has the boss id. A missing level or a level
    // without a mode falls through to the classic rules, so IGameRules is registered in either
    // case.
    GenericSwitcher::ISwitcherLevel* switcherLevel = GetSwitcherLevel();
    if (switcherLevel != nullptr && switcherLevel->GetGameMode() != nullptr &&
        switcherLevel->GetGameMode()->GetId() == GrellGameModeEnum::GRELL_BOSS.GetId())
        locator.RegisterSingleton<GenericSwitcher::IGameRules, GrellBossGameRules>();
    else
        locator.RegisterSingleton<GenericSwitcher::IGameRules, GrellClassicGameRules>();

    locator.RegisterSingleton<IConnectionStatusModel, SwitcherConnectionStatusModel>();
    locator.RegisterSingleton<GrowthRateModel, GrowthRateModel>();
    locator.RegisterSingleton<IPassModel, PassModel>();
    locator.RegisterSingleton<GenericSwitcher::IBoardGenerator, GenericSwitcher::SimpleRandomBoardGenerator>();
    locator.RegisterSingleton<MatchPatternsLoaderService, MatchPatternsLoaderService>();
    // The shell's loader, registered by the module, stays the one the level uses.
    locator.RegisterSingleton<EntityDescriptionLoaderService, EntityDescriptionLoaderService>();
    locator.RegisterSingleton<GenericSwitcher::IScoreBalancing, GrellScoreBalancing>();
    locator.RegisterSingleton<GenericSwitcher::IPassTerminator, PassTerminator>();
    locator.RegisterSingleton<IHeroModeModel, HeroModeModel>();
    // The locator gets the address of the member, so UpdateToplist in GrellSwitcherCommunication
    // fills this very object.
    locator.RegisterUnmanagedSingleton<ToplistModel, ToplistModel>(&toplistModel);
    locator.RegisterSingleton<GenericSwitcher::IItemTargetProgressModel, GenericSwitcher::ItemTargetProgressModel>();
    if (startupParameters)
        locator.RegisterUnmanagedSingleton<GrellSwitcherStartupParameters, GrellSwitcherStartupParameters>(
            startupParameters.Get());
    // The constructor has filled this registry; the knock-out registry below is registered though
    // empty, so that code resolving it finds a registry and not null.
    locator.RegisterUnmanagedSingleton<MatchEffectMapping, MatchEffectMapping>(&matchEffects);
    // Made by the locator and not filled here. GrellSwitcherCommunication::UpdateBoosters passes
    // it to the boosters it creates.
    locator.RegisterSingleton<GenericSwitcher::SwitcherBooster::EffectMapping,
                              GenericSwitcher::SwitcherBooster::EffectMapping>();
    locator.RegisterUnmanagedSingleton<RemovableEffectMapping, RemovableEffectMapping>(&removableEffects);
    locator.RegisterUnmanagedSingleton<ItemSwapEffectMapping, ItemSwapEffectMapping>(&itemSwapEffects);
    locator.RegisterUnmanagedSingleton<KnockOutEffectMapping, KnockOutEffectMapping>(&knockOutEffects);
    locator.RegisterSingleton<InactivityMonitor, InactivityMonitor>();
    locator.RegisterSingleton<StealModel, StealModel>();
    // AddRootView resolves this early, to have it listening from the start; later lookups then get
    // the same object.
    locator.RegisterSingleton<SwitcherTutorialHookDispatcher, SwitcherTutorialHookDispatcher>();
    locator.RegisterSingleton<SwitcherAttemptsModel, SwitcherAttemptsModel>();
    locator.RegisterSingleton<LevelFlowModel, LevelFlowModel>();
    // The audio handler is optional: without one nothing is registered here, and code that
    // resolves it has to allow for that.
    if (startupParameters && startupParameters->GetAudioHandler() != nullptr)
        locator.RegisterUnmanagedSingleton<IAudioHandler, IAudioHandler>(startupParameters->GetAudioHandler());
}

// Makes a listener that hands an event on unchanged. The communication object is looked up when
// the event arrives, not when the listener is mapped, so it may be registered later; while it is
// missing, the event goes no further.
GrellSwitcherContext::Listener GrellSwitcherContext::Forward() const
{
    // A local name for the locator keeps this out of the capture, so the listener depends on the
    // locator and not on the context.
    Robotlegs::ServiceLocator& serviceLocator = locator;
    return [&serviceLocator](const Flash::Event& event)
    {
        GrellSwitcherCommunication* communication = serviceLocator.Resolve<GrellSwitcherCommunication>();
        if (communication != nullptr)
            communication->DispatchEvent(event);
    };
}

// Null without a screen, and also null if the mediator is of another class, since the cast is
// dynamic.
SwitcherViewMediator* GrellSwitcherContext::GetSwitcherViewMediator() const
{
    return rootView.Get() != nullptr ? dynamic_cast<SwitcherViewMediator*>(rootView->GetMediator()) : nullptr;
}

// A level without a screen has no modal views; MapEvents asks this before it acts on a quit
// request.
bool GrellSwitcherContext::HasModalViews() const
{
    const SwitcherView* view = GetSwitcherView();
    return view != nullptr && view->HasModalViews();
}

void GrellSwitcherContext::MapEvents()
{
    // The library's listeners come first: listeners of one event run in the order they are
    // mapped, and the game's listeners of an event the library also maps run after the
    // library's. Where the order among the game's own matters, they are mapped together below,
    // with the reason.
    GenericSwitcher::SwitcherContext::MapEvents();
    // Local copies for the lambdas below, which then need no this; the ones that use members of
    // the context capture it openly.
    Robotlegs::ServiceLocator& serviceLocator = locator;
    Flash::IEventDispatcher* levelDispatcher = dispatcher;

    MapEvent(Robotlegs::ContextEvent::STARTUP, MakeCommandListener<SwitcherStartupCommand>());
    // Runs after the startup command, being mapped second. Without startup parameters both
    // Facebook flags start as false; ConnectionStateChangedEvent updates the state afterwards.
    MapEvent(Robotlegs::ContextEvent::STARTUP,
             [this](const Flash::Event&)
             {
                 IConnectionStatusModel* connection = locator.Resolve<IConnectionStatusModel>();
                 if (connection == nullptr)
                     return;
                 if (startupParameters)
                     connection->Initialise(startupParameters->GetServiceLocatorParameters().isFacebookConnected,
                                            startupParameters->GetServiceLocatorParameters().isFacebookAuthenticated);
                 else
                     connection->Initialise(false, false);
             });
    // Mapped to the completion of both loaders, as either may finish last; the command has to find
    // out for itself whether the other one is through.
    MapEvent(MatchPatternsLoaderServiceEvent::LOAD_COMPLETE,
             MakeCommandListener<PrepareGameIfAllDataHasBeenLoadedCommand>());
    MapEvent(GenericSwitcher::EntityDescriptionLoaderServiceEvent::LOAD_COMPLETE,
             MakeCommandListener<PrepareGameIfAllDataHasBeenLoadedCommand>());
    // After the library has filled the board: the game's own models of the level, which depend
    // neither on the board nor on one another.
    MapEvent(GenericSwitcher::GameEvent::PREPARE_GAME, MakeCommandListener<PopulateSwitcherBoostersModelCommand>());
    MapEvent(GenericSwitcher::GameEvent::PREPARE_GAME, MakeCommandListener<PopulateTopListModelCommand>());
    MapEvent(GenericSwitcher::GameEvent::PREPARE_GAME, MakeCommandListener<SetNumberOfFailedAttemptsCommand>());
    // After the library has kept the move's type: the move's passes are counted from nothing.
    MapEvent(GenericSwitcher::PlayerMoveEvent::STARTED,
             [&serviceLocator](const Flash::Event& event)
             {
                 // The cast below holds because STARTED is an id of PlayerMoveEvent; dispatching
                 // another event class under it would read a moveType that is not there.
                 IPassModel* passModel = serviceLocator.Resolve<IPassModel>();
                 if (passModel != nullptr)
                     passModel->Reset(static_cast<const GenericSwitcher::PlayerMoveEvent&>(event).moveType);
             });
    // Counts the pass before the next listener empties the match list. STARTED has reset the
    // count, so it runs per move: the second PASS_START of a move stands for its second pass.
    MapEvent(GenericSwitcher::PassPhaseEvent::PASS_START,
             [&serviceLocator](const Flash::Event&)
             {
                 IPassModel* passModel = serviceLocator.Resolve<IPassModel>();
                 if (passModel != nullptr)
                     passModel->IncreaseCurrentPass();
             });
    // AddMatchesToPassModelCommand fills this list during the pass. Without the clearing, matches
    // of an earlier pass would be taken for matches of the new one.
    MapEvent(GenericSwitcher::PassPhaseEvent::PASS_START,
             [&serviceLocator](const Flash::Event&)
             {
                 IPassModel* passModel = serviceLocator.Resolve<IPassModel>();
                 if (passModel != nullptr)
                     passModel->GetMatches().Clear();
             });
    // Pieces change before the pass looks for matches, so a transformed piece is matched as what
    // it has become.
    MapEvent(GenericSwitcher::PassPhaseEvent::PRE_MATCH,
             MakeCommandListener<TransformItemIfSharingTileWithTransformerComponentCommand>());
    // After the library's start: the pieces standing on a transformer change first, so that the
    // bonus of the tiles' modifiers goes to the pieces that stand there after the change.
    MapEvent(GenericSwitcher::GameEvent::GAME_STARTED,
             MakeCommandListener<TransformItemIfSharingTileWithTransformerComponentCommand>());
    MapEvent(GenericSwitcher::GameEvent::GAME_STARTED,
             MakeCommandListener<AddBonusQuantityIfSharingWithTileBonusQuantityModifierDueToGameStartCommand>());
    MapEvent(GenericSwitcher::GameEvent::GAME_ENDING, MakeCommandListener<HandleGameEndingCommand>());
    // CompleteLevel and FailLevel in GrellSwitcherCommunication raise this event directly, without
    // GAME_ENDING before it, so the command here must not count on HandleGameEndingCommand having
    // run.
    MapEvent(GenericSwitcher::GameEvent::GAME_ENDED, MakeCommandListener<NotifyOfGameEndedCommand>());
    MapEvent(LevelInfoPlayButtonClickedEvent::CLICKED, MakeCommandListener<RetryLevelCommand>());
    // Raised by GrellSwitcherCommunication::BuyComplete when extra moves have been bought.
    MapEvent(IncreaseAttemptsOnSameLifeEvent::INCREASE,
             [&serviceLocator](const Flash::Event&)
             {
                 SwitcherAttemptsModel* attempts = serviceLocator.Resolve<SwitcherAttemptsModel>();
                 if (attempts != nullptr)
                     attempts->IncreaseAttemptsOnSameLife();
             });
    MapEvent(HandleShowBossLevelSelectIfFullLivesBoughtEvent::PURCHASE_COMPLETE,
             [this](const Flash::Event&)
             {
                 // Called for its effect: it creates the level if needed, so that the member
                 // passed to the command is filled. If no level was handed over, the command
                 // receives an empty pointer.
                 GetSwitcherLevel();
                 HandleShowBossLevelSelectFromSwitcherIfFullLivesBoughtAndInBossLevelCommand command(locator, level);
                 command.Execute();
             });
    MapEvent(ConnectionStateChangedEvent::CHANGED,
             [&serviceLocator](const Flash::Event& event)
             {
                 IConnectionStatusModel* connection = serviceLocator.Resolve<IConnectionStatusModel>();
                 if (connection != nullptr)
                     connection->ConnectionChanged(static_cast<const ConnectionStateChangedEvent&>(event).state);
             });
    // PerformStealsCommand runs asynchronously when a move is ending, and the move goes on from
    // STEALS_DONE into the chain of listeners below.
    MapEvent(StealEvent::STEALS_DONE, MakeCommandListener<DispatchAllPassesDoneEventCommand>());
    // Every pass of the move is done. The board is announced settled first, as the passes left
    // it; the move's after-effects change it next (pieces on transformers, the modifiers' bonus
    // for a swap); hero mode is checked once they are in, and its bonus follows, so that the
    // move that hits the last target earns it at once; the move ends last, so that the new turn,
    // or the end of the game, sees the board with all of the move's changes.
    MapEvent(AllPassesDoneEvent::ALL_PASSES_DONE, MakeCommandListener<DispatchBoardSettledCommand>());
    MapEvent(AllPassesDoneEvent::ALL_PASSES_DONE,
             MakeCommandListener<TransformItemIfSharingTileWithTransformerComponentDueToPlayerMoveEndedCommand>());
    MapEvent(AllPassesDoneEvent::ALL_PASSES_DONE,
             MakeCommandListener<AddBonusQuantityIfSharingTileWithBonusQuantityModifierDueToSwapCommand>());
    MapEvent(AllPassesDoneEvent::ALL_PASSES_DONE, MakeCommandListener<StartHeroModeIfAllTargetsHitCommand>());
    // The second template argument names the event class the command receives, so it has to be the
    // class dispatched under this id.
    MapEvent(AllPassesDoneEvent::ALL_PASSES_DONE,
             MakeCommandListener<AddBonusQuantitiesIfInSuperGrowthModeCommand, AllPassesDoneEvent>());
    MapEvent(AllPassesDoneEvent::ALL_PASSES_DONE, MakeCommandListener<DispatchPlayerMoveEndedCommand>());
    // These events are passed on as they are. Where the library listens to one of them too, its
    // listener has run first, so the shell hears of it after the level has dealt with it.
    MapEvent(BuyProductPackageEvent::TRY_BUY, Forward());
    MapEvent(LevelSelectedEvent::LEVEL_SELECTED, Forward());
    MapEvent(BoosterEvent::USE_AS_SOON_AS_AVAILABLE, Forward());
    MapEvent(GenericSwitcher::BoosterUsedEvent::BOOSTER_USED, Forward());
    MapEvent(SendLifeEvent::SEND_LIFE, Forward());
    MapEvent(PaymentViewEvent::SHOW_BUY_BOOSTER_VIEW, Forward());
    MapEvent(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED, Forward());
    MapEvent(UpdateToplistEvent::UPDATE_TOPLIST, Forward());
    MapEvent(NotEnoughLivesEvent::NOT_ENOUGH_LIVES, Forward());
    MapEvent(ToplistInvalidateCacheEvent::TOPLIST_CACHE_INVALIDATED, Forward());
    MapEvent(HeroModeEvent::HERO_MODE_STARTED, Forward());
    // Collected pieces raise the target progress, and the progress event mapped next renews the
    // growth rate. Stars thus follow from progress and are not set directly.
    MapEvent(GenericSwitcher::BoardObjectsCollectedEvent::COLLECTED,
             MakeCommandListener<GrellUpdateItemTargetProgressCommand, GenericSwitcher::BoardObjectsCollectedEvent>());
    MapEvent(GenericSwitcher::ItemTargetProgressUpdatedEvent::UPDATED,
             [&serviceLocator](const Flash::Event&)
             {
                 GrowthRateModel* growthRate = serviceLocator.Resolve<GrowthRateModel>();
                 if (growthRate != nullptr)
                     growthRate->UpdateGrowthRate();
             });
    // Translates a size change into the level's own ResizeEvent, so listeners of that event need
    // not know where the size came from.
    MapEvent(
        GenericSwitcher::ScreenSizeChangedEvent::SCREEN_SIZE_CHANGED,
        [levelDispatcher](const Flash::Event& event)
        {
            const Math::CVector2i size = static_cast<const GenericSwitcher::ScreenSizeChangedEvent&>(event).GetSize();
            levelDispatcher->DispatchEvent(GenericSwitcher::ResizeEvent(GenericSwitcher::ResizeEvent::RESIZE, size));
        });
    MapEvent(TopBarEvent::SHOW_TOP_BAR, Forward());
    MapEvent(TopBarEvent::HIDE_TOP_BAR, Forward());
    // A quit request has three outcomes, tested in this order: an open dialog swallows it, a
    // chosen booster is unselected, and otherwise it counts as a click on the quit button. With a
    // booster chosen, two requests are thus needed: the first unselects, the second reaches the
    // quit button.
    MapEvent(QuitModuleEvent::QUIT,
             [this, levelDispatcher, &serviceLocator](const Flash::Event&)
             {
                 if (HasModalViews())
                     return;
                 // A chosen booster's confirm panel stands: the key is its Cancel, the booster kept.
                 const GenericSwitcher::SwitcherBoostersModel* boosters =
                     serviceLocator.Resolve<GenericSwitcher::SwitcherBoostersModel>();
                 // A missing boosters model counts as no booster chosen.
                 const SP<GenericSwitcher::SwitcherBooster> chosen =
                     boosters != nullptr ? boosters->GetSelectedBooster() : SP<GenericSwitcher::SwitcherBooster>();
                 if (!chosen.IsNull())
                     levelDispatcher->DispatchEvent(
                         GenericSwitcher::BoosterSelectEvent(GenericSwitcher::BoosterSelectEvent::UNSELECTED_IN_VIEW,
                                                             static_cast<unsigned int>(chosen->GetTypeId())));
                 else
                     levelDispatcher->DispatchEvent(QuitButtonClickedEvent(QuitButtonClickedEvent::CLICKED));
             });

    // Passed to the shell like the events above; nothing else in this method listens to them.
    MapGameEvent(BossEvent::DIFFICULTY_SELECTED, Forward());
    MapGameEvent(RequestFacebookDialogEvent::REQUEST, Forward());
    MapGameEvent(GenericSwitcher::ConnectEvent::TRY_CONNECT, Forward());
    MapGameEvent(ToggleMutedEvent::TOGGLE_SOUND_MUTED, Forward());
    MapGameEvent(ToggleMutedEvent::TOGGLE_MUSIC_MUTED, Forward());
    MapGameEvent(ScreenTouchEvent::TOUCH, Forward());
    MapGameEvent(ConnectionViewEvent::NO_NETWORK, Forward());
    MapGameEvent(ModuleEvent::MODULE_COMPLETE, Forward());
}

// Adds the game's match steps to the library's. The number given with a listener, and not the line
// it stands on, places it among the others, so a new step needs a number that fits between its
// neighbours, such as 55 to fall between the boss bonus and the knocking out of steals.
void GrellSwitcherContext::GetMatchedEventCommandClasses(PrioritisedListenerQueue& queue) const
{
    GenericSwitcher::SwitcherContext::GetMatchedEventCommandClasses(queue);
    queue.push(PrioritisedListener(MakeCommandListener<ResetBonusQuantitiesIfSwapAndFirstPassCommand>(), 90));
    queue.push(PrioritisedListener(
        MakeCommandListener<AddItemTargetProgressBonusForMatchIfBossCommand, GenericSwitcher::MatchedEvent>(), 60));
    queue.push(PrioritisedListener(MakeCommandListener<KnockoutStealsCommand, GenericSwitcher::MatchedEvent>(), 50));
    // Collects the matches for the pass model, whose list the PASS_START listener in MapEvents
    // empties.
    queue.push(
        PrioritisedListener(MakeCommandListener<AddMatchesToPassModelCommand, GenericSwitcher::MatchedEvent>(), 30));
}

// For selecting, unselecting and using a booster, the command that does the work is mapped first
// and the one that drops the board selection second; listeners of one event run in the order they
// are mapped.
void GrellSwitcherContext::MapOverridenBoosterEffectEvent()
{
    Robotlegs::ServiceLocator& serviceLocator = locator;
    MapEvent(GenericSwitcher::BoosterSelectEvent::SELECTED_IN_VIEW,
             MakeCommandListener<GenericSwitcher::SelectBoosterCommand, GenericSwitcher::BoosterSelectEvent>());
    MapEvent(GenericSwitcher::BoosterSelectEvent::SELECTED_IN_VIEW,
             MakeCommandListener<GenericSwitcher::EnsureNoBoardSelectionCommand>());
    MapEvent(GenericSwitcher::BoosterSelectEvent::UNSELECTED_IN_VIEW,
             MakeCommandListener<GenericSwitcher::UnselectBoosterCommand, GenericSwitcher::BoosterSelectEvent>());
    MapEvent(GenericSwitcher::BoosterSelectEvent::UNSELECTED_IN_VIEW,
             MakeCommandListener<GenericSwitcher::EnsureNoBoardSelectionCommand>());
    // Asynchronous, so the booster may still be at work when the next listener drops the board
    // selection.
    MapEvent(GenericSwitcher::UseBoosterEvent::USE_BOOSTER,
             MakeAsyncCommandListener<GenericSwitcher::UseBoosterCommand, GenericSwitcher::UseBoosterEvent>());
    MapEvent(GenericSwitcher::UseBoosterEvent::USE_BOOSTER,
             MakeCommandListener<GenericSwitcher::EnsureNoBoardSelectionCommand>());
    // Kept in a variable because the same listener is mapped twice below. The false marks a tile
    // that was really clicked; the listener for a newly chosen booster passes true.
    const Listener tileClicked = [&serviceLocator](const Flash::Event& event)
    {
        GrellSelectBoosterEffectTileCommand command(
            serviceLocator, static_cast<const GenericSwitcher::BoosterEffectTileClickedEvent&>(event), false);
        command.Execute();
    };
    MapEvent(GenericSwitcher::BoosterEffectTileClickedEvent::TILE_CLICKED, tileClicked);
    // Third listener on this event, so the select command has already run. The tile event is
    // handed to the command directly and not dispatched, so other tile listeners do not hear of
    // it.
    MapEvent(GenericSwitcher::BoosterSelectEvent::SELECTED_IN_VIEW,
             [&serviceLocator](const Flash::Event&)
             {
                 // Counted from 0, tile (4, 4) is the centre of a nine by nine board; it is fixed
                 // and does not follow numberOfColumns and numberOfRows.
                 const GenericSwitcher::BoosterEffectTileClickedEvent middle(
                     GenericSwitcher::BoosterEffectTileClickedEvent::TILE_CLICKED,
                     GenericSwitcher::TileCoordinates(4, 4));
                 GrellSelectBoosterEffectTileCommand command(serviceLocator, middle, true);
                 command.Execute();
             });
    // Registered twice on purpose: a tap offers its tile twice and the view and the tutorial
    // hooks see the same selection again.
    MapEvent(GenericSwitcher::BoosterEffectTileClickedEvent::TILE_CLICKED, tileClicked);
}

void GrellSwitcherContext::MapOverridenPlayerMoveEndingEvent(const CStringId&)
{
    // Steals are carried out while the move is ending, before the after-effects that
    // ALL_PASSES_DONE sets off.
    MapEvent(GenericSwitcher::PlayerMoveEvent::ENDING,
             MakeAsyncCommandListener<PerformStealsCommand, GenericSwitcher::PlayerMoveEvent>());
}

void GrellSwitcherContext::MapOverridenEventForUseBoosterImmediatelyCommand()
{
    // Boosters to be used at once wait until the goal swipe has finished, so they do not act while
    // it is still showing. The command needs nothing special from the event, hence the plain
    // Flash::Event.
    MapEvent(GoalSwipeFinishedEvent::FINISHED,
             MakeAsyncCommandListener<GenericSwitcher::UseBoostersThatShouldBeUsedInstantlyCommand, Flash::Event>());
}
