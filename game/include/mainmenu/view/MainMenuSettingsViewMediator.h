#pragma once
// The close button just closes the menu's settings panel; the social-network button closes it
// and asks for its action, which runs once the panel has slid out. The button's text follows
// the connection.

#include "genericswitcher/model/ConnectionState.h"
#include "shared/view/SettingsPanelViewMediator.h"

class IConnectionStatusModel;
class MainMenuSettingsView;

class MainMenuSettingsViewMediator : public SettingsPanelViewMediator
{
public:
    explicit MainMenuSettingsViewMediator(Robotlegs::ServiceLocator& locator);

    void OnRegister() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    void OnConnectionStateChanged(GenericSwitcher::ConnectionState state);

private:
    MainMenuSettingsView* settingsView;
    IConnectionStatusModel* connectionStatus;
};
