/*
 * Assembles the running map, drives it each frame and takes it down again. Startup fills the
 * locator, maps events and views, makes the root view and then dispatches STARTUP, which sets off
 * the first commands. Later events either run a command of the map or are handed to
 * ForwardMapEventCommand. Animations are cleared before the view on the way out, since they point
 * at it.
 */
#include "map/MapContext.h"

#include "app/IAssetManager.h"
#include "app/IAudioHandler.h"
#include "app/ICoreSystems.h"
#include "boss/view/BossDifficultySelectionDialogView.h"
#include "boss/view/BossDifficultySelectionDialogViewMediator.h"
#include "boss/view/BossEvent.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/event/ConnectEvent.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "genericswitcher/view/playback/TimelineManager.h"
#include "map/MapCommunication.h"
#include "map/MapStartupParameters.h"
#include "map/controller/MapCommands.h"
#include "map/model/MapBoostersModel.h"
#include "map/model/MapCollectionsModel.h"
#include "map/model/MapConnectionStatusModel.h"
#include "map/model/MapLevelsModel.h"
#include "map/model/tutorial/MapTutorialHookDispatcher.h"
#include "map/view/CollaborationViews.h"
#include "map/view/MapLevelInfoDialogViewMediator.h"
#include "map/view/MapSmallDialogs.h"
#include "map/view/MapView.h"
#include "map/view/MapViewMediator.h"
#include "robotlegs/ContextEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BottomBarEvent.h"
#include "shared/event/ConnectionViewEvent.h"
#include "shared/event/LevelInfoPlayButtonClickedEvent.h"
#include "shared/event/PaymentViewEvent.h"
#include "shared/event/QuitModuleEvent.h"
#include "shared/event/ReloadMapEvent.h"
#include "shared/event/RequestFacebookDialogEvent.h"
#include "shared/event/ScreenTouchEvent.h"
#include "shared/event/SendLifeEvent.h"
#include "shared/event/ShowSettingsViewEvent.h"
#include "shared/event/ToggleMutedEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/event/ToplistInvalidateCacheEvent.h"
#include "shared/event/UpdateToplistEvent.h"
#include "shared/view/LevelInfoDialogView.h"
#include "shared/view/ModalLayerView.h"
#include "shared/view/ModalViewCoordinator.h"
#include "shell/event/NotEnoughLivesEvent.h"

// The coordinator may be null here; AddRootView then makes no view.
MapContext::MapContext(Robotlegs::ServiceLocator& locator, const SP<MapStartupParameters>& startupParameters)
    : Robotlegs::Context(locator)
    , startupParameters(startupParameters)
    , rootSceneObject(nullptr)
    , listeners(dispatcher, 32)
    , modalViewCoordinator(locator.Resolve<ModalViewCoordinator>())
{
}

// The listeners go first, so an event dispatched during the teardown starts no command.
MapContext::~MapContext()
{
    listeners.RemoveAllListeners();
    // The view and its mediator go before the models they read; its scene leaves the module's.
    if (MapView* view = GetMapView())
    {
        // The steps and tweens still running point at the view: they go first.
        if (GenericSwitcher::PlaybackQueue* queue = locator.Resolve<GenericSwitcher::PlaybackQueue>())
            queue->Clear();
        if (GenericSwitcher::TimelineManager* timelines = locator.Resolve<GenericSwitcher::TimelineManager>())
            timelines->Clear();
        // The view's object hangs below the root scene object, which MapModule owns and which
        // outlives this context, so it is detached before the view is released.
        if (view->GetSceneObject() != nullptr)
            view->GetSceneObject()->RemoveFromParent();
    }
    // Released in the body, while mediatorMap and the other members that the view was built with
    // still exist.
    rootView = SP<Robotlegs::MediatedView<MapView>>();
}

// Stops the animations and ends the dialogs, but keeps the view and the listeners; the destructor
// removes those.
void MapContext::Shutdown()
{
    if (GenericSwitcher::PlaybackQueue* queue = locator.Resolve<GenericSwitcher::PlaybackQueue>())
        queue->Clear();
    if (GenericSwitcher::TimelineManager* timelines = locator.Resolve<GenericSwitcher::TimelineManager>())
        timelines->Clear();
    if (MapView* view = GetMapView())
        view->GetModalLayerView().EndWithScreen();
}

// The order matters. The services come first because later steps resolve them, the mediators must
// be mapped before the root view is made with mediatorMap, and the commands must be listening
// before STARTUP is dispatched, or they would miss it.
void MapContext::Startup()
{
    ConfigureServiceLocator();
    MapEventsToCommands();
    MapViewMediators();
    AddRootView();
    if (dispatcher != nullptr)
        dispatcher->DispatchEvent(Robotlegs::ContextEvent(Robotlegs::ContextEvent::STARTUP));
}

void MapContext::ConfigureServiceLocator()
{
    // Registered under the interface, so code resolving IConnectionStatusModel gets the map's own
    // model.
    locator.RegisterSingleton<IConnectionStatusModel, MapConnectionStatusModel>();
    locator.RegisterSingleton<MapLevelsModel, MapLevelsModel>();
    locator.RegisterSingleton<MapBoostersModel, MapBoostersModel>();
    locator.RegisterSingleton<MapCollectionsModel, MapCollectionsModel>();
    locator.RegisterSingleton<GenericSwitcher::PlaybackQueue, GenericSwitcher::PlaybackQueue>();
    locator.RegisterSingleton<GenericSwitcher::TimelineManager, GenericSwitcher::TimelineManager>();
    // The locator gets a plain pointer; the startupParameters member is what keeps the object
    // alive.
    if (startupParameters)
        locator.RegisterUnmanagedSingleton<MapStartupParameters, MapStartupParameters>(startupParameters.Get());
    // Kept by this context while the locator has only a plain pointer, so it must not be used
    // through the locator once the context is gone.
    tutorialHookDispatcher = SP<MapTutorialHookDispatcher>(new MapTutorialHookDispatcher(locator));
    locator.RegisterUnmanagedSingleton<MapTutorialHookDispatcher, MapTutorialHookDispatcher>(
        tutorialHookDispatcher.Get());
    if (startupParameters && startupParameters->audioHandler != nullptr)
        locator.RegisterUnmanagedSingleton<IAudioHandler, IAudioHandler>(startupParameters->audioHandler);
}

// Runs a command of class C whenever an event of the given type arrives. E is the event class
// handed to the command, or void when the command takes none. The cast is not checked, so E has to
// match what is dispatched under that type: LevelInfoPlayButtonClickedEvent::CLICKED, for example,
// goes with LevelInfoPlayButtonClickedEvent. A new command is made on the stack for each event, so
// it cannot keep state in its members from one to the next.
template <typename C, typename E>
void MapContext::MapCommand(const CStringId& type)
{
    // Captured by reference so that the listener depends on the locator and not on this context.
    Robotlegs::ServiceLocator& serviceLocator = locator;
    listeners.AddEventListener(type,
                               [&serviceLocator](const Flash::Event& event)
                               {
                                   // Has to be decided at compile time: the branch not taken is
                                   // dropped, so C needs only one of the two constructors. With a
                                   // plain if, the cast to a reference to void would not compile.
                                   if constexpr (std::is_same_v<E, void>)
                                   {
                                       (void)event;
                                       C command(serviceLocator);
                                       command.Execute();
                                   }
                                   else
                                   {
                                       C command(serviceLocator, static_cast<const E&>(event));
                                       command.Execute();
                                   }
                               });
}

// With Flash::Event as E the cast changes nothing, and the one command class takes events of any
// type.
void MapContext::MapForward(const CStringId& type) { MapCommand<ForwardMapEventCommand, Flash::Event>(type); }

void MapContext::MapEventsToCommands()
{
    // Startup dispatches STARTUP itself. STARTUP_COMPLETE is not dispatched in this class, so the
    // two populating commands wait for another sender.
    MapCommand<InitialiseConnectionStatusModelCommand, void>(Robotlegs::ContextEvent::STARTUP);
    MapCommand<MapStartupCommand, void>(Robotlegs::ContextEvent::STARTUP);
    MapCommand<PopulateMapBoostersModelCommand, void>(Robotlegs::ContextEvent::STARTUP_COMPLETE);
    MapCommand<PopulateMapCollectionsModelCommand, void>(Robotlegs::ContextEvent::STARTUP_COMPLETE);
    MapCommand<NotifyOfLevelSelectedCommand, LevelInfoPlayButtonClickedEvent>(LevelInfoPlayButtonClickedEvent::CLICKED);
    MapCommand<UpdateConnectionStatusModelCommand, ConnectionStateChangedEvent>(ConnectionStateChangedEvent::CHANGED);
    // The types from here on are passed on unchanged. An event type without such a line, or a
    // listener of its own, gets no answer from this context.
    MapForward(UpdateToplistEvent::UPDATE_TOPLIST);
    MapForward(ToplistInvalidateCacheEvent::TOPLIST_CACHE_INVALIDATED);
    MapForward(SendLifeEvent::SEND_LIFE);
    MapForward(BossEvent::DIFFICULTY_SELECTED);
    MapForward(TopBarEvent::ENABLE_TOP_BAR);
    MapForward(TopBarEvent::DISABLE_TOP_BAR);
    MapForward(TopBarEvent::SHOW_TOP_BAR);
    MapForward(TopBarEvent::HIDE_TOP_BAR);
    MapForward(BottomBarEvent::SHOW_BOTTOM_BAR);
    MapForward(BottomBarEvent::HIDE_BOTTOM_BAR);
    MapForward(PaymentViewEvent::SHOW_BUY_BOOSTER_VIEW);
    MapForward(ReloadMapEvent::RELOAD);
    MapForward(GenericSwitcher::ConnectEvent::TRY_CONNECT);
    MapForward(RequestFacebookDialogEvent::REQUEST);
    MapForward(ToggleMutedEvent::TOGGLE_SOUND_MUTED);
    MapForward(ToggleMutedEvent::TOGGLE_MUSIC_MUTED);
    MapForward(ScreenTouchEvent::TOUCH);
    MapForward(ConnectionViewEvent::NO_NETWORK);
    MapForward(ShowSettingsViewEvent::SHOW_SETTINGS_VIEW);
    MapForward(NotEnoughLivesEvent::NOT_ENOUGH_LIVES);
    // Not mapped with MapForward, because OnQuit may hold the event back and has to hide the bars
    // first.
    listeners.AddEventListener(QuitModuleEvent::QUIT, [this](const Flash::Event& event) { OnQuit(event); });
}

void MapContext::OnQuit(const Flash::Event& event)
{
    // The back button closes the map's dialog first; the modal layer handles that.
    if (HasModalViews())
        return;
    // Both bar events are themselves forwarded by the mappings above, so the bars are told to hide
    // before the quit goes out. The dispatcher needs no null test, as this method is called by a
    // listener on it.
    dispatcher->DispatchEvent(TopBarEvent(TopBarEvent::HIDE_TOP_BAR));
    dispatcher->DispatchEvent(BottomBarEvent(BottomBarEvent::HIDE_BOTTOM_BAR));
    ForwardMapEventCommand command(locator, event);
    command.Execute();
}

// A view class has to be mapped before the first view of it is made; MapView is needed as early as
// AddRootView.
void MapContext::MapViewMediators()
{
    mediatorMap.MapView<MapView, MapViewMediator>();
    mediatorMap.MapView<LevelInfoDialogView, MapLevelInfoDialogViewMediator>();
    mediatorMap.MapView<CollectionLevelPreviewView, CollectionLevelPreviewViewMediator>();
    mediatorMap.MapView<BossDifficultySelectionDialogView, BossDifficultySelectionDialogViewMediator>();
    mediatorMap.MapView<CollaborationDialogView, CollaborationDialogViewMediator>();
    mediatorMap.MapView<ComingSoonView, ComingSoonViewMediator>();
    mediatorMap.MapView<MapBufferView, MapBufferViewMediator>();
}

// Keeps the order and any duplicates of the input. The objects are new, separate from those
// MapCommunication puts in MapLevelsModel.
CVector<SP<MapLevel>> MapContext::ConvertLevels(const CVector<MapLevelDTO>& levels)
{
    CVector<SP<MapLevel>> converted;
    for (const MapLevelDTO& level : levels)
        converted.PushBack(SP<MapLevel>(new MapLevel(level)));
    return converted;
}

// Leaves rootView empty whenever something needed is missing, and the rest of the context works
// with that through GetMapView.
void MapContext::AddRootView()
{
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    // A map run without the shell's screen (tests, tools) has no view.
    if (!startupParameters || modalViewCoordinator == nullptr || locator.Resolve<ICoreSystems>() == nullptr ||
        assets == nullptr)
        return;
    // Checked apart from the services above because here a view was expected, so its absence is
    // logged and not passed over silently.
    if (!assets->HasSceneObject(CStringId("MapView")))
    {
        CLog::Error("Map: no scene \"MapView\" is registered; the map shows nothing");
        return;
    }
    const MapStartupParameters& parameters = *startupParameters;
    rootView = SP<Robotlegs::MediatedView<MapView>>(new Robotlegs::MediatedView<MapView>(
        locator, mediatorMap, parameters.GetIsEpisodeUnlocked(), parameters.GetLastEpisodeId(),
        parameters.GetLastUnlockedLevelId(), parameters.GetCurrentUserId(), ConvertLevels(parameters.GetMapLevelDTOs()),
        parameters.GetCollaborations(), parameters.GetLastPlayedLevelId(), parameters.GetLastPlayedEpisodeId(),
        *modalViewCoordinator, parameters.serviceLocatorParameters.productAndItemTypeHandler));
    // MapModule hands over the root object after constructing the context, so that has to happen
    // before Startup. Without it the view is made but hangs below nothing.
    if (rootSceneObject != nullptr && rootView->GetView()->GetSceneObject() != nullptr)
        rootSceneObject->AddSceneObject(rootView->GetView()->GetSceneObject(), -1);
}

// Null before Startup, or when AddRootView gave up, so callers test the result.
MapView* MapContext::GetMapView() const { return rootView ? rootView->GetView() : nullptr; }

// Having no view counts as having no dialogs, so OnQuit then forwards the quit at once.
bool MapContext::HasModalViews() const
{
    const MapView* view = GetMapView();
    return view != nullptr && view->HasModalViews();
}

// The queue and the timelines advance before the view, so the view's own update sees what they
// changed in the same frame.
void MapContext::Update(const CTimer& timer)
{
    GenericSwitcher::PlaybackQueue* queue = locator.Resolve<GenericSwitcher::PlaybackQueue>();
    if (queue != nullptr)
        queue->Update();
    GenericSwitcher::TimelineManager* timelines = locator.Resolve<GenericSwitcher::TimelineManager>();
    if (timelines != nullptr)
        timelines->Update(timer);
    if (MapView* view = GetMapView())
        view->Update(timer);
}
