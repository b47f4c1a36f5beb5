/*
 * Builds the settings panel of the main menu and sets the wording of its connect button. The
 * constructor makes the buttons and looks up the text object once; after that, both Show methods
 * go through SetConnectText and change nothing but that text.
 */
#include "mainmenu/view/MainMenuSettingsView.h"

#include "app/ICoreSystems.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "shared/util/SceneObjectUtil.h"
#include "shared/view/DialogButtonFactory.h"

const CStringId MainMenuSettingsView::SCENE("main_menu_settings_view");
const char* const MainMenuSettingsView::CONNECT_KEY = "button_connect_facebook_m";
const char* const MainMenuSettingsView::DISCONNECT_KEY = "button_disconnect_facebook_m";

MainMenuSettingsView::MainMenuSettingsView(Robotlegs::ServiceLocator& locator, CSceneObject* parent,
                                           const std::function<void()>& action)
    : SettingsPanelView(locator, SCENE, parent, "musicbutton", action), connectButtonText(nullptr)
{
    CSceneObject* root = GetSceneObject();
    closeButton = DialogButtonFactory::Create(root, "endlevelbutton");
    connectButton = DialogButtonFactory::Create(root, "fb_disconnect");
    connectButtonText = root != nullptr ? root->Find(CStringId("ConnectButtonText")) : nullptr;
    // Logged only when the scene exists but lacks the object. With a null root the pointer also
    // stays null, and SetConnectText then does nothing.
    if (root != nullptr && connectButtonText == nullptr)
        CLog::Error("MainMenuSettingsView: \"main_menu_settings_view\" has no \"ConnectButtonText\"");
}

MainMenuSettingsView::~MainMenuSettingsView() {}

void MainMenuSettingsView::SetConnectText(const char* key)
{
    if (connectButtonText != nullptr && coreSystems != nullptr)
        SceneObjectUtil::LocalizeFromKey(*connectButtonText, key, *coreSystems);
}

void MainMenuSettingsView::ShowConnectButton() { SetConnectText(CONNECT_KEY); }

void MainMenuSettingsView::ShowDisconnectButton() { SetConnectText(DISCONNECT_KEY); }
