/*
 * Sets up the shell and drives it frame by frame. Startup registers the models and services in the
 * locator, ties events to commands and views to mediators, builds the root view and then announces
 * that it is done. Each frame, Update passes time to the current screen module, the pending
 * commands, the services and the root view, and EndFrame frees the modules that were left. The
 * locator and the core systems are borrowed, while the root view, its mediator and the tutorial
 * hook dispatcher are held here.
 */
#include "shell/GrellContext.h"

#include "app/ICoreSystems.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "robotlegs/AsyncCommandManager.h"
#include "robotlegs/ContextEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/FacebookConnexionView.h"
#include "shared/view/FacebookConnexionViewMediator.h"
#include "shared/view/MapSettingsView.h"
#include "shared/view/MapSettingsViewMediator.h"
#include "shell/IModule.h"
#include "shell/ShellEventMap.h"
#include "shell/model/AppointmentTicker.h"
#include "shell/model/AttemptsModel.h"
#include "shell/model/AudioHandler.h"
#include "shell/model/BoosterDescriptionsModel.h"
#include "shell/model/BoosterIdToNameMapping.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/BossDifficultySelectionModel.h"
#include "shell/model/BossPowerUpProductMappingModel.h"
#include "shell/model/Clock.h"
#include "shell/model/CollaborationModel.h"
#include "shell/model/CollectiblesDescriptionModel.h"
#include "shell/model/CollectionDescriptionsModel.h"
#include "shell/model/CollectionModel.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/CurrencyModel.h"
#include "shell/model/EntityIdToNameMapping.h"
#include "shell/model/GameStateTrackingModel.h"
#include "shell/model/LevelOutputCalculator.h"
#include "shell/model/LevelsModel.h"
#include "shell/model/LifeModel.h"
#include "shell/model/MessagesModel.h"
#include "shell/model/ModuleModel.h"
#include "shell/model/OnScreen.h"
#include "shell/model/ProductHelper.h"
#include "shell/model/ProductModel.h"
#include "shell/model/RecentProgressionModel.h"
#include "shell/model/ScreenLife.h"
#include "shell/model/Tutorial/ShellTutorialHookDispatcher.h"
#include "shell/model/Tutorial/TutorialModel.h"
#include "shell/model/Tutorial/TutorialProgressionMediator.h"
#include "shell/model/settings/ProfileSettingsModel.h"
#include "shell/service/DerarService.h"
#include "shell/service/IDerarService.h"
#include "shell/service/LevelLoadingService.h"
#include "shell/service/ProductAndItemTypeHandler.h"
#include "shell/service/RecurringActionsService.h"
#include "shell/service/WaitForServerResponsePauser.h"
#include "shell/view/GrellView.h"
#include "shell/view/GrellViewMediator.h"
#include "shell/view/ShowWaitingForServerResponseView.h"
#include "shell/view/TutorialOverlayView.h"
#include "shell/view/TutorialOverlayViewMediator.h"
#include "shell/view/bars/BottomBarViewMediator.h"
#include "shell/view/bars/SpinnerViewMediator.h"
#include "shell/view/bars/TopBarViewMediator.h"
#include "shell/view/buying/BuyBoosterDialogView.h"
#include "shell/view/buying/BuyBoosterDialogViewMediator.h"
#include "shell/view/buying/BuyLivesDialogView.h"
#include "shell/view/buying/BuyLivesDialogViewMediator.h"
#include "shell/view/buying/BuyProgressDialogView.h"
#include "shell/view/buying/BuyProgressDialogViewMediator.h"
#include "shell/view/buying/NoLivesDialogView.h"
#include "shell/view/buying/NoLivesDialogViewMediator.h"
#include "shell/view/buying/PaymentDialogView.h"
#include "shell/view/buying/PaymentDialogViewMediator.h"
#include "shell/view/collaboration/CollaborationHelpDialogView.h"
#include "shell/view/collaboration/CollaborationHelpDialogViewMediator.h"
#include "shell/view/friends/MultiFriendSelectorView.h"
#include "shell/view/friends/MultiFriendSelectorViewMediator.h"
#include "shell/view/messages/MessageView.h"
#include "shell/view/messages/MessageViewMediator.h"
#include "shell/view/messages/MessagesView.h"
#include "shell/view/messages/MessagesViewMediator.h"
#include "switcher/service/EntityDescriptionLoaderService.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

// Does no wiring. The pointers stay null until Startup, and the per-frame methods test them, so
// calls made before Startup do nothing.
GrellContext::GrellContext(Robotlegs::ServiceLocator& locator, ICoreSystems* coreSystems)
    : Robotlegs::Context(locator)
    , listeners(dispatcher, 20)
    , moduleModel(nullptr)
    , derarService(nullptr)
    , appointmentTicker(nullptr)
    , coreSystems(coreSystems)
    , asyncCommandManager(nullptr)
    , exitRequested(false)
{
}

namespace
{
// As a switch to no module would, without announcing it: the communicators stop hearing the
// screens, the root view lets go of the current one, then the model of both.
void CloseModules(Robotlegs::ServiceLocator& locator, ModuleModel* moduleModel, GrellView* rootView)
{
    // Null means that Startup never got as far as the models, so there is no module to close.
    if (moduleModel == nullptr)
        return;
    if (CommunicatorsModel* communicators = locator.Resolve<CommunicatorsModel>())
        communicators->MakeAllCommunicatorsStopListening();
    // An empty pointer stands for no module. The view lets go before the model does, so it isn't
    // left showing a module that the model has given up.
    if (rootView != nullptr)
        rootView->SetModule(SP<IModule>());
    moduleModel->SetCurrentModule(SP<IModule>());
    // The module just left is still held by the model until it is freed. EndFrame normally does
    // that, but no further frame comes during destruction.
    moduleModel->FreeLeftModules();
}
} // namespace

// The borrowed locator still holds the models here. The listeners go first, so that nothing the
// shell hears after this point reaches a half-destroyed context; then the screen modules, whose
// views listen on this context's coordinator; then the root view with the open dialogs, whose
// mediators give back to the models what they took. The object leaves the application's tree
// as it goes.
GrellContext::~GrellContext()
{
    // Resolved from the locator and tested, since a context that was never started has registered
    // no OnScreen itself.
    if (OnScreen* onScreen = locator.Resolve<OnScreen>())
        onScreen->EndRun();
    listeners.RemoveAllListeners();
    CloseModules(locator, moduleModel, rootView.Get());
    // The mediator was given a bare pointer to the root view, so it is removed and released while
    // that view still exists.
    if (!rootMediator.IsNull())
        rootMediator->Remove();
    rootMediator = nullptr;
    rootView = nullptr;
}

// Null before Startup has made the root view, so callers have to check the result.
CSceneObject* GrellContext::GetSceneObject() { return !rootView.IsNull() ? rootView->GetSceneObject() : nullptr; }

bool GrellContext::AreModalsActive() const { return !rootView.IsNull() && rootView->HasModalViews(); }

void GrellContext::Startup()
{
    // The root view doubles as the mark that Startup has run, so a second call changes nothing and
    // registers no listener twice.
    if (!rootView.IsNull())
        return;
    // Registered before everything else, so that whatever is created during the rest of Startup
    // can already look up the root context. The entry is unmanaged: the locator gets a pointer and
    // no ownership.
    locator.RegisterUnmanagedSingleton<IRootContext, GrellContext>(this);
    // The next steps build on each other: the commands and mediators need the registered services,
    // and the mediator mappings have to be in place before the root view can bring in views that
    // use them.
    ConfigureServiceLocator();
    MapEventsToCommands();
    MapViewMediators();
    // Kept as plain pointers, so that Update needn't search the locator in every frame. Both types
    // must be registered by now.
    derarService = locator.Resolve<IDerarService>();
    appointmentTicker = locator.Resolve<AppointmentTicker>();
    AddRootView();
    // Sent last, when the command listeners and the root view are in place to react to it.
    dispatcher->DispatchEvent(Robotlegs::ContextEvent(Robotlegs::ContextEvent::STARTUP));
}

// In this order. A type registered already (the
// core systems by the application driver, a fake by a test) keeps its first entry.
void GrellContext::ConfigureServiceLocator()
{
    locator.RegisterUnmanagedSingleton<ICoreSystems, ICoreSystems>(coreSystems);
    // The coordinator is a member of this context, and the locator's entry is only a pointer to
    // it. AddRootView hands the same object to the root view, so code that resolves it and the
    // root view share one set of modals.
    locator.RegisterUnmanagedSingleton<ModalViewCoordinator, ModalViewCoordinator>(&modalViewCoordinator);
    locator.RegisterSingleton<ModuleModel, ModuleModel>();
    locator.RegisterSingleton<OnScreen, OnScreen>();
    locator.RegisterSingleton<CommunicatorsModel, CommunicatorsModel>();
    locator.RegisterSingleton<BoostersModel, BoostersModel>();
    locator.RegisterSingleton<BoosterDescriptionsModel, BoosterDescriptionsModel>();
    // Where the two types differ, the first is the key to resolve by and the second is the class
    // behind it: asking for ICollaborationModel gives a CollaborationModel, unless the key was
    // taken earlier. Rows that name one type twice are resolved by the class itself.
    locator.RegisterSingleton<ICollaborationModel, CollaborationModel>();
    locator.RegisterSingleton<CollectiblesDescriptionModel, CollectiblesDescriptionModel>();
    locator.RegisterSingleton<CollectionDescriptionsModel, CollectionDescriptionsModel>();
    locator.RegisterSingleton<BoosterIdToNameMapping, BoosterIdToNameMapping>();
    locator.RegisterSingleton<EntityDescriptionLoaderService, EntityDescriptionLoaderService>();
    locator.RegisterSingleton<GenericSwitcher::EntityDescriptionsModel, GenericSwitcher::EntityDescriptionsModel>();
    locator.RegisterSingleton<EntityIdToNameMapping, EntityIdToNameMapping>();
    locator.RegisterSingleton<Clock, Clock>();
    locator.RegisterSingleton<AppointmentTicker, AppointmentTicker>();
    locator.RegisterSingleton<AttemptsModel, AttemptsModel>();
    locator.RegisterSingleton<BossDifficultySelectionModel, BossDifficultySelectionModel>();
    locator.RegisterSingleton<Robotlegs::AsyncCommandManager, Robotlegs::AsyncCommandManager>();
    locator.RegisterSingleton<GameStateTrackingModel, GameStateTrackingModel>();
    locator.RegisterSingleton<WaitForServerResponsePauser, WaitForServerResponsePauser>();
    locator.RegisterSingleton<CollectionModel, CollectionModel>();
    locator.RegisterSingleton<ProfileSettingsModel, ProfileSettingsModel>();
    locator.RegisterSingleton<IDerarService, DerarService>();
    locator.RegisterSingleton<RecurringActionsService, RecurringActionsService>();
    locator.RegisterSingleton<ILevelsModel, LevelsModel>();
    locator.RegisterSingleton<ILifeModel, LifeModel>();
    locator.RegisterSingleton<LevelLoadingService, LevelLoadingService>();
    locator.RegisterSingleton<TutorialModel, TutorialModel>();
    locator.RegisterSingleton<TutorialProgressionMediator, TutorialProgressionMediator>();
    locator.RegisterSingleton<CurrencyModel, CurrencyModel>();
    locator.RegisterSingleton<BossPowerUpProductMappingModel, BossPowerUpProductMappingModel>();
    locator.RegisterSingleton<ProductHelper, ProductHelper>();
    locator.RegisterSingleton<ProductModel, ProductModel>();
    locator.RegisterSingleton<IProductAndItemTypeHandler, ProductAndItemTypeHandler>();
    locator.RegisterSingleton<MessagesModel, MessagesModel>();
    locator.RegisterSingleton<RecentProgressionModel, RecentProgressionModel>();
    locator.RegisterSingleton<ILevelOutputCalculator, LevelOutputCalculator>();
    locator.RegisterSingleton<IAudioHandler, AudioHandler>();

    // Resolved only after the whole list is registered, so that a constructor which looks up
    // another type finds it whatever its place in the list.
    moduleModel = locator.Resolve<ModuleModel>();
    asyncCommandManager = locator.Resolve<Robotlegs::AsyncCommandManager>();
    // Takes the locator in its constructor, so it is made after the registrations. The shared
    // pointer held here keeps it alive, because the entry added next is unmanaged.
    tutorialHookDispatcher = SP<ShellTutorialHookDispatcher>(new ShellTutorialHookDispatcher(locator));
    locator.RegisterUnmanagedSingleton<ShellTutorialHookDispatcher, ShellTutorialHookDispatcher>(
        tutorialHookDispatcher.Get());
}

void GrellContext::MapEventsToCommands()
{
    // The pairs of event type and action live in a table outside this class, so a new shell
    // command needs a new row there and no change to this loop.
    const SShellEventMapRow* rows = ShellEventMap::GetRows();
    const int count = ShellEventMap::GetRowCount();
    for (int i = 0; i < count; ++i)
    {
        const SShellEventMapRow& row = rows[i];
        // The listener keeps a reference to the row in the table, not a copy, so the table has to
        // exist for as long as the listeners do. The action gets this context as an argument,
        // which lets the table hold plain entries that aren't bound to an instance.
        listeners.AddEventListener(*row.type, [this, &row](const Flash::Event& event) { row.action(*this, event); });
    }
}

// The rest of the shell's views and their mediators land with the root view.
void GrellContext::MapViewMediators()
{
    // Each line pairs a view type with the mediator type made for it. The root view is not among
    // them: AddRootView creates its mediator by hand, because the moment at which that one
    // registers matters.
    mediatorMap.MapView<ShowWaitingForServerResponseView, ShowWaitingForServerResponseViewMediator>();
    mediatorMap.MapView<TutorialOverlayView, TutorialOverlayViewMediator>();
    mediatorMap.MapView<MultiFriendSelectorView, MultiFriendSelectorViewMediator>();
    mediatorMap.MapView<CollaborationHelpDialogView, CollaborationHelpDialogViewMediator>();
    mediatorMap.MapView<MessagesView, MessagesViewMediator>();
    mediatorMap.MapView<MessageView, MessageViewMediator>();
    mediatorMap.MapView<BuyBoosterDialogView, BuyBoosterDialogViewMediator>();
    mediatorMap.MapView<BuyLivesDialogView, BuyLivesDialogViewMediator>();
    mediatorMap.MapView<BuyProgressDialogView, BuyProgressDialogViewMediator>();
    mediatorMap.MapView<PaymentDialogView, PaymentDialogViewMediator>();
    mediatorMap.MapView<NoLivesDialogView, NoLivesDialogViewMediator>();
    mediatorMap.MapView<TopBarView, TopBarViewMediator>();
    mediatorMap.MapView<SpinnerView, SpinnerViewMediator>();
    mediatorMap.MapView<BottomBarView, BottomBarViewMediator>();
    mediatorMap.MapView<MapSettingsView, MapSettingsViewMediator>();
    mediatorMap.MapView<FacebookConnexionView, FacebookConnexionViewMediator>();
}

void GrellContext::AddRootView()
{
    // From here on Startup counts as done, and GetSceneObject returns the root object. The view
    // gets the mediator map and the modal coordinator by reference, so both have to outlive it.
    rootView = new GrellView(locator, mediatorMap, modalViewCoordinator);
    CSceneObject* rootObject = rootView->GetSceneObject();
    rootObject->SetName(CStringId("GrellContext"));
    // After the event map's rows, so that a module has started when it is shown; after the
    // layer's own back listener, so that a press that closes a dialog never also quits the screen.
    rootMediator = new GrellViewMediator(locator);
    // The view is set before Register, because registering is the step in which a mediator
    // attaches itself to its view.
    rootMediator->SetView(rootView.Get());
    rootMediator->Register();
}

void GrellContext::Update(const CTimer& timer)
{
    // The module model keeps the module alive through its update, also when the update switches
    // to another module.
    if (IModule* module = moduleModel != nullptr ? moduleModel->PeekCurrentModule() : nullptr)
    {
        // A module may have no context; it is then skipped, and the rest of the update still runs.
        if (Robotlegs::Context* context = module->GetContext())
            context->Update(timer);
    }
    // Comes after the module's update, so a command started by the module in this frame gets its
    // first update in the same frame.
    if (asyncCommandManager != nullptr)
        asyncCommandManager->Update();
    if (derarService != nullptr)
        derarService->Update(timer);
    if (appointmentTicker != nullptr)
        appointmentTicker->Update(timer);
    // Comes last, so that the root view works with what the module, the commands and the services
    // have changed in this frame.
    if (!rootView.IsNull())
        rootView->Update(timer);
}

void GrellContext::UpdateScreenTimers(const CTimer& timer)
{
    // Only the screen shown: a screen left waits, unheard, for the end of its frame.
    IModule* module = moduleModel != nullptr ? moduleModel->PeekCurrentModule() : nullptr;
    // Either the module or its ScreenLife may be missing, and then no timer moves. This is
    // separate from Update, so the caller decides when screen timers advance and with which timer
    // object.
    if (ScreenLife* life = module != nullptr ? module->GetScreenLife() : nullptr)
        life->Timers().Update(timer);
}

void GrellContext::EndFrame()
{
    // A module switched away from during the frame is kept until this call, because its own code
    // may still be running when the switch happens. Call it once the frame's updates have
    // returned, not from inside a module.
    if (moduleModel != nullptr)
        moduleModel->FreeLeftModules();
}

void GrellContext::DispatchEventInCurrentModuleContext(const Flash::Event& event)
{
    // Sends an event down to the current screen through that module's own dispatcher, so listeners
    // on the shell's dispatcher don't hear it from this call. Traffic the other way goes through
    // communicators such as BossCommunicator. The event is dropped, not stored, if there is no
    // module, no context or no dispatcher.
    IModule* module = moduleModel != nullptr ? moduleModel->PeekCurrentModule() : nullptr;
    if (module == nullptr)
        return;
    Robotlegs::Context* context = module->GetContext();
    if (context != nullptr && context->GetEventDispatcher() != nullptr)
        context->GetEventDispatcher()->DispatchEvent(event);
}
