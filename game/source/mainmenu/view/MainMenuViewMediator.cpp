/*
 * Turns touches and context events of the main menu into dialogs and dispatched events.
 * OnSetDerivedView sets the first state of the connect button, then OnRegister adds the listeners.
 * A connect request can come from the menu's button or from the settings dialog's action by way of
 * an event, and both end in OnConnect. Button listeners are recorded in clicks so that OnRemove
 * can take them off.
 */
#include "mainmenu/view/MainMenuViewMediator.h"

#include "app/ICoreSystems.h"
#include "genericswitcher/event/ConnectEvent.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "mainmenu/view/MainMenuView.h"
#include "mainmenu/view/ShowConnectionDialogEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/PlayGameEvent.h"
#include "shared/event/QuitModuleEvent.h"
#include "shared/event/RequestFacebookDialogEvent.h"
#include "shared/model/IConnectionStatusModel.h"
#include "wexmoorcommon/flash/TouchEvent.h"

MainMenuViewMediator::MainMenuViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator)
    , coreSystems(locator.Resolve<ICoreSystems>())
    , connectionStatus(locator.Resolve<IConnectionStatusModel>())
    , menuView(nullptr)
{
}

void MainMenuViewMediator::OnSetDerivedView(Robotlegs::View* view)
{
    menuView = static_cast<MainMenuView*>(view);
    if (menuView == nullptr)
        return;
    if (connectionStatus != nullptr && connectionStatus->IsFacebookConnected())
        menuView->HideConnectButton();
    else
        menuView->ShowConnectButton();
}

// A null button is skipped, so a scene lacking one button still gets listeners on the others.
void MainMenuViewMediator::OnClick(GenericSwitcher::ButtonViewController* button, const std::function<void()>& handler)
{
    if (button == nullptr)
        return;
    // The button is stored beside its listener id because OnRemove needs both to undo the
    // registration.
    clicks.emplace_back(button,
                        button->AddEventListener(Flash::TouchEvent::UP, [handler](const Flash::Event&) { handler(); }));
}

void MainMenuViewMediator::OnRegister()
{
    if (menuView == nullptr)
        return;
    OnClick(menuView->GetPlayButton(), [this]() { OnPlayClicked(); });
    OnClick(menuView->GetConnectButton(), [this]() { OnConnect(); });
    OnClick(menuView->GetSettingsButton(), [this]() { OnSettings(); });
    AddContextListener(ShowConnectionDialogEvent::SHOW_CONNECTION_DIALOG, [this](const Flash::Event&) { OnConnect(); });
    AddContextListener(ConnectionStateChangedEvent::CHANGED, [this](const Flash::Event& event)
                       { OnConnectionStateChanged(static_cast<const ConnectionStateChangedEvent&>(event).state); });
    AddContextListener(QuitModuleEvent::QUIT, [this](const Flash::Event&) { OnQuitModule(); });
}

// Emptying the list afterwards means a second call finds nothing left to remove.
void MainMenuViewMediator::OnRemove()
{
    for (const auto& click : clicks)
        click.first->RemoveEventListener(Flash::TouchEvent::UP, click.second);
    clicks.clear();
}

void MainMenuViewMediator::OnMenuButtonPressed(const Flash::Event&) { OnSettings(); }

void MainMenuViewMediator::OnPlayClicked() { Dispatch(PlayGameEvent(PlayGameEvent::PLAY)); }

void MainMenuViewMediator::OnConnect()
{
    if (menuView == nullptr)
        return;
    // The same request means disconnect when already connected. The dialog is put up before
    // DISCONNECT is dispatched, and the return keeps the connect events below from following. A
    // missing model counts as not connected.
    if (connectionStatus != nullptr && connectionStatus->IsFacebookConnected())
    {
        menuView->ShowDisconnectingDialog();
        Dispatch(GenericSwitcher::ConnectEvent(GenericSwitcher::ConnectEvent::DISCONNECT));
        return;
    }
    Dispatch(RequestFacebookDialogEvent(RequestFacebookDialogEvent::REQUEST));
    Dispatch(GenericSwitcher::ConnectEvent(GenericSwitcher::ConnectEvent::TRY_CONNECT));
}

// Nothing happens while a dialog is open, so a second press cannot stack another settings panel on
// the first.
void MainMenuViewMediator::OnSettings()
{
    if (menuView == nullptr || menuView->HasModalViews())
        return;
    // The action captures this local pointer and not the mediator, so running it later does not
    // depend on the mediator still being there.
    Flash::IEventDispatcher* context = dispatcher;
    menuView->ShowSettingsDialog(
        [context]()
        {
            if (context != nullptr)
                context->DispatchEvent(ShowConnectionDialogEvent(ShowConnectionDialogEvent::SHOW_CONNECTION_DIALOG));
        });
}

void MainMenuViewMediator::OnConnectionStateChanged(GenericSwitcher::ConnectionState state)
{
    if (menuView == nullptr)
        return;
    // The button goes as soon as connecting starts and comes back if it fails: connecting hides
    // it, then a failed state shows it again. States not listed leave it alone.
    switch (state)
    {
    case GenericSwitcher::CONNECTION_STATE_DISCONNECTED:
    case GenericSwitcher::CONNECTION_STATE_SOCIAL_NETWORK_CONNECTION_FAILED:
        menuView->ShowConnectButton();
        break;
    case GenericSwitcher::CONNECTION_STATE_CONNECTING_TO_SOCIAL_NETWORK:
    case GenericSwitcher::CONNECTION_STATE_CONNECTED_TO_SOCIAL_NETWORK:
        menuView->HideConnectButton();
        break;
    default:
        break;
    }
}

void MainMenuViewMediator::OnQuitModule()
{
    if (menuView != nullptr && !menuView->HasModalViews())
        menuView->ShowQuitDialog();
}
