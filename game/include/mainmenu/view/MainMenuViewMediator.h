#pragma once
// Turns the menu's buttons into requests for the shell, follows the connection with the
// connect button, and answers the back key with the quit dialog. Buttons that open a dialog do
// nothing while one is open.

#include "genericswitcher/model/ConnectionState.h"
#include "robotlegs/Mediator.h"

#include <functional>
#include <utility>
#include <vector>

class ICoreSystems;
class IConnectionStatusModel;
class MainMenuView;

namespace GenericSwitcher
{
class ButtonViewController;
}

class MainMenuViewMediator : public Robotlegs::Mediator
{
public:
    explicit MainMenuViewMediator(Robotlegs::ServiceLocator& locator);

    void OnRegister() override;
    // The buttons belong to the view, which outlives this mediator.
    void OnRemove() override;
    void OnSetDerivedView(Robotlegs::View* view) override;
    // The menu key opens the settings like the settings button.
    void OnMenuButtonPressed(const Flash::Event& event) override;

    void OnPlayClicked();
    void OnConnect();
    void OnSettings();
    void OnConnectionStateChanged(GenericSwitcher::ConnectionState state);
    void OnQuitModule();

private:
    void OnClick(GenericSwitcher::ButtonViewController* button, const std::function<void()>& handler);

    ICoreSystems* coreSystems;
    IConnectionStatusModel* connectionStatus;
    MainMenuView* menuView;
    std::vector<std::pair<GenericSwitcher::ButtonViewController*, unsigned long>> clicks;
};
