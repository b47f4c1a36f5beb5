#pragma once
// The main menu's settings panel: sound and music, a close button, and the social-network
// button, whose action (the connection dialog) runs once the panel has slid out.

#include "shared/view/SettingsPanelView.h"

namespace GenericSwitcher
{
class ButtonViewController;
}

class MainMenuSettingsView : public SettingsPanelView
{
public:
    static const CStringId SCENE;
    static const char* const CONNECT_KEY;
    static const char* const DISCONNECT_KEY;

    MainMenuSettingsView(Robotlegs::ServiceLocator& locator, CSceneObject* parent, const std::function<void()>& action);
    ~MainMenuSettingsView() override;

    void ShowConnectButton();
    void ShowDisconnectButton();

    GenericSwitcher::ButtonViewController* GetCloseButton() const { return closeButton.get(); }
    GenericSwitcher::ButtonViewController* GetConnectButton() const { return connectButton.get(); }
    CSceneObject* GetConnectButtonText() const { return connectButtonText; }

private:
    void SetConnectText(const char* key);

    std::unique_ptr<GenericSwitcher::ButtonViewController> closeButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> connectButton;
    CSceneObject* connectButtonText;
};
