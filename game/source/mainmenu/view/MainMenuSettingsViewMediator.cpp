/*
 * Keeps the settings panel in step with the connection state and closes it on its two buttons.
 * OnSetDerivedView picks the first label from the model and has to run before OnRegister, which
 * adds nothing without a view. Later changes arrive through ConnectionStateChangedEvent.
 */
#include "mainmenu/view/MainMenuSettingsViewMediator.h"

#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "mainmenu/view/MainMenuSettingsView.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/model/IConnectionStatusModel.h"

MainMenuSettingsViewMediator::MainMenuSettingsViewMediator(Robotlegs::ServiceLocator& locator)
    : SettingsPanelViewMediator(locator)
    , settingsView(nullptr)
    , connectionStatus(locator.Resolve<IConnectionStatusModel>())
{
}

void MainMenuSettingsViewMediator::OnSetDerivedView(Robotlegs::View* view)
{
    settingsView = static_cast<MainMenuSettingsView*>(view);
    SetPanel(settingsView);
    if (settingsView == nullptr)
        return;
    // A missing model counts as not connected, so the connect label is shown.
    if (connectionStatus != nullptr && connectionStatus->IsFacebookConnected())
        settingsView->ShowDisconnectButton();
    else
        settingsView->ShowConnectButton();
}

void MainMenuSettingsViewMediator::OnRegister()
{
    if (settingsView == nullptr)
        return;
    SettingsPanelViewMediator::OnRegister();
    OnClick(settingsView->GetCloseButton(),
            [this]()
            {
                // The two handlers differ only in this flag, which is set before Close in both.
                settingsView->SetQuit(false);
                settingsView->Close();
            });
    OnClick(settingsView->GetConnectButton(),
            [this]()
            {
                // Before the close: a panel closed before the cameras moved is removed within it.
                settingsView->SetQuit(true);
                settingsView->Close();
            });
    AddContextListener(ConnectionStateChangedEvent::CHANGED, [this](const Flash::Event& event)
                       { OnConnectionStateChanged(static_cast<const ConnectionStateChangedEvent&>(event).state); });
}

// The listener calling this is added only after OnRegister has checked settingsView. A state
// outside the three tested here, such as connecting, leaves the old label.
void MainMenuSettingsViewMediator::OnConnectionStateChanged(GenericSwitcher::ConnectionState state)
{
    if (state == GenericSwitcher::CONNECTION_STATE_DISCONNECTED ||
        state == GenericSwitcher::CONNECTION_STATE_SOCIAL_NETWORK_CONNECTION_FAILED)
        settingsView->ShowConnectButton();
    else if (state == GenericSwitcher::CONNECTION_STATE_CONNECTED_TO_SOCIAL_NETWORK)
        settingsView->ShowDisconnectButton();
}
