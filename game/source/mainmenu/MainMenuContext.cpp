/*
 * Wires up the main menu: Startup registers the services, maps events to handlers and views to
 * mediators, announces the start and then builds the root view. Most menu events are forwarded to
 * the module's communication object, while connection changes update the connection model. The
 * steps in Startup depend on each other, since the view and its mediators use what was registered
 * before them. Update and Shutdown do nothing while there is no view.
 */
#include "mainmenu/MainMenuContext.h"

#include "app/GorvaneCameras.h"
#include "app/IAudioHandler.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/event/ConnectEvent.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "mainmenu/MainMenuStartupParameters.h"
#include "mainmenu/controller/ForwardEventCommand.h"
#include "mainmenu/model/MainMenuConnectionStatusModel.h"
#include "mainmenu/view/MainMenuSettingsView.h"
#include "mainmenu/view/MainMenuSettingsViewMediator.h"
#include "mainmenu/view/MainMenuView.h"
#include "mainmenu/view/MainMenuViewMediator.h"
#include "mainmenu/view/QuitGameEvent.h"
#include "mainmenu/view/QuitGameView.h"
#include "mainmenu/view/QuitGameViewMediator.h"
#include "robotlegs/ContextEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/PlayGameEvent.h"
#include "shared/event/RequestFacebookDialogEvent.h"
#include "shared/event/ToggleMutedEvent.h"
#include "shared/view/FacebookConnexionView.h"
#include "shared/view/FacebookConnexionViewMediator.h"
#include "shared/view/ModalLayerView.h"
#include "shell/model/OnScreen.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

MainMenuContext::MainMenuContext(Robotlegs::ServiceLocator& locator, const SP<MainMenuStartupParameters>& parameters)
    : Robotlegs::Context(locator)
    , listeners(dispatcher, 20)
    , parameters(parameters)
    , rootSceneObject(nullptr)
    , started(false)
{
}

// The view and its dialogs go before the listeners and the coordinator they use.
MainMenuContext::~MainMenuContext()
{
    // Dropping the view first lets its mediators and dialogs go while the dispatcher, the
    // listeners and the modal coordinator still exist.
    rootView = nullptr;
    listeners.RemoveAllListeners();
}

void MainMenuContext::Startup()
{
    // A second call would register the services and listeners again and run each handler twice for
    // one event.
    if (started)
        return;
    started = true;
    if (parameters)
    {
        locator.RegisterUnmanagedSingleton<MainMenuStartupParameters, MainMenuStartupParameters>(parameters.Get());
    }
    locator.RegisterSingleton<IConnectionStatusModel, MainMenuConnectionStatusModel>();
    // The cameras, the audio handler and the on-screen state are optional and registered by raw
    // pointer, so whoever supplied them has to keep them alive as long as the context.
    if (parameters && parameters->cameras != nullptr)
        locator.RegisterUnmanagedSingleton<GorvaneCameras, GorvaneCameras>(parameters->cameras);
    if (parameters && parameters->audioHandler != nullptr)
        locator.RegisterUnmanagedSingleton<IAudioHandler, IAudioHandler>(parameters->audioHandler);
    // The coordinator is a member of this context, so the locator gets only its address and must
    // not delete it.
    locator.RegisterUnmanagedSingleton<ModalViewCoordinator, ModalViewCoordinator>(&modalViewCoordinator);
    if (parameters && parameters->onScreen != nullptr)
        locator.RegisterUnmanagedSingleton<OnScreen, OnScreen>(parameters->onScreen);

    // The event map, in the order the rows run for one event.
    IConnectionStatusModel* connection = locator.Resolve<IConnectionStatusModel>();
    // Has to be in place before STARTUP is dispatched further down. It gives the connection model
    // its first state from the startup parameters; without parameters the model is not
    // initialised.
    listeners.AddEventListener(Robotlegs::ContextEvent::STARTUP,
                               [this, connection](const Flash::Event&)
                               {
                                   if (connection != nullptr && parameters)
                                       connection->Initialise(parameters->facebookConnected,
                                                              parameters->facebookAuthenticated);
                               });
    // A command is built for each event and runs at once, so the reference to the event is used
    // only while the event is being dispatched.
    const auto forward = [this](const Flash::Event& event)
    {
        ForwardEventCommand command(locator, event);
        command.Execute();
    };
    listeners.AddEventListener(PlayGameEvent::PLAY, forward);
    listeners.AddEventListener(GenericSwitcher::ConnectEvent::TRY_CONNECT, forward);
    listeners.AddEventListener(GenericSwitcher::ConnectEvent::DISCONNECT, forward);
    // Unlike the rows around it, this event is not forwarded: it ends in the connection model. The
    // cast relies on CHANGED being sent only as a ConnectionStateChangedEvent.
    listeners.AddEventListener(ConnectionStateChangedEvent::CHANGED,
                               [connection](const Flash::Event& event)
                               {
                                   if (connection != nullptr)
                                       connection->ConnectionChanged(
                                           static_cast<const ConnectionStateChangedEvent&>(event).state);
                               });
    listeners.AddEventListener(ToggleMutedEvent::TOGGLE_SOUND_MUTED, forward);
    listeners.AddEventListener(ToggleMutedEvent::TOGGLE_MUSIC_MUTED, forward);
    listeners.AddEventListener(QuitGameEvent::QUIT_GAME, forward);
    listeners.AddEventListener(RequestFacebookDialogEvent::REQUEST, forward);

    // The mappings must exist before the root view is built, because MediatedView takes the
    // mediator map to find the view's mediator.
    mediatorMap.MapView<MainMenuView, MainMenuViewMediator>();
    mediatorMap.MapView<FacebookConnexionView, FacebookConnexionViewMediator>();
    mediatorMap.MapView<MainMenuSettingsView, MainMenuSettingsViewMediator>();
    mediatorMap.MapView<QuitGameView, QuitGameViewMediator>();

    // Before the view: its mediator asks the connection model at once.
    if (dispatcher != nullptr)
        dispatcher->DispatchEvent(Robotlegs::ContextEvent(Robotlegs::ContextEvent::STARTUP));

    rootView = new Robotlegs::MediatedView<MainMenuView>(locator, mediatorMap);
    // The view is attached only if a root scene object was added before Startup; otherwise it
    // exists without a parent.
    if (rootSceneObject != nullptr && rootView->GetView()->GetSceneObject() != nullptr)
        rootSceneObject->AddSceneObject(rootView->GetView()->GetSceneObject(), -1);
}

void MainMenuContext::Shutdown()
{
    // Ends the modal layer along with the screen but keeps the view, which goes in the destructor.
    if (MainMenuView* view = GetMainMenuView())
        view->GetModalLayerView().EndWithScreen();
}

void MainMenuContext::Update(const CTimer& timer)
{
    // Before Startup there is no root view, so a tick then has no effect.
    if (!rootView.IsNull())
        rootView->GetView()->Update(timer);
}
