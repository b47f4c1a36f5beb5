/*
 * Builds the main menu from its scene and puts its dialogs on a modal layer. Each dialog method
 * wraps a new view with its mediator and hands the result to AddModalView, the one way onto the
 * layer. The dialogs hang below this view's scene object, and the layer advances only when Update
 * is called.
 */
#include "mainmenu/view/MainMenuView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "mainmenu/view/MainMenuSettingsView.h"
#include "mainmenu/view/QuitGameView.h"
#include "robotlegs/MediatedViewUtil.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/util/SceneObjectUtil.h"
#include "shared/view/DialogButtonFactory.h"
#include "shared/view/FacebookConnexionView.h"

const CStringId MainMenuView::SCENE("MainMenu");
const char* const MainMenuView::CONNECT_KEY = "button_connect_facebook_m";

namespace
{
// Without an asset manager the result is an empty pointer, and the view is then built with no
// scene.
SP<ManagedSceneObject> CreateScene(Robotlegs::ServiceLocator& locator)
{
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    return assets != nullptr ? assets->CreateSceneObject(MainMenuView::SCENE) : SP<ManagedSceneObject>();
}

CSceneObjectLayouts* Layouts(Robotlegs::ServiceLocator& locator)
{
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    return assets != nullptr ? assets->GetSceneObjectLayouts(MainMenuView::SCENE) : nullptr;
}

Math::CVector2i ScreenSize(Robotlegs::ServiceLocator& locator)
{
    ICoreSystems* core = locator.Resolve<ICoreSystems>();
    return core != nullptr ? core->GetScreenSize() : Math::CVector2i(0, 0);
}
} // namespace

// The helpers take the locator as an argument because they run for the base class, before this
// object's members are set.
MainMenuView::MainMenuView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap)
    : Robotlegs::View(CreateScene(locator), Layouts(locator), ScreenSize(locator))
    , coordinator(locator.Resolve<ModalViewCoordinator>())
    , coreSystems(locator.Resolve<ICoreSystems>())
    , connectButtonText(nullptr)
    , connectButtonShown(true)
    , locator(locator)
    , mediatorMap(mediatorMap)
{
    // Settled before the layer is made, since the layer is given a reference to the coordinator
    // and a null pointer could not be dereferenced for it.
    if (coordinator == nullptr)
        coordinator = &ownCoordinator;
    modalLayer = new ModalLayerView(locator, *coordinator, ModalLayerView::SCREEN_LAYER);
    modalLayer->SetPanelKinds(ELessonPanel::MENU_DIALOG, nullptr);
    CSceneObject* root = GetSceneObject();
    // Only logged: construction carries on with the null root, and connectButtonText stays null.
    if (root == nullptr)
        CLog::Error("MainMenuView: the scene \"MainMenu\" could not be made; the menu is empty");
    playButton = DialogButtonFactory::Create(root, "PlayButton");
    connectButton = DialogButtonFactory::Create(root, "ConnectButton");
    settingsButton = DialogButtonFactory::Create(root, "SettingsButton");
    connectButtonText = root != nullptr ? root->Find(CStringId("ConnectButtonText")) : nullptr;
}

// The dialogs go before the scene object they hang below.
MainMenuView::~MainMenuView()
{
    // This member has its own handle to the last settings dialog, so it is emptied as well as the
    // layer.
    settingsDialog = ModalLayerView::ModalViewEntry();
    modalLayer = nullptr;
}

void MainMenuView::AddModalView(const ModalLayerView::ModalViewEntry& view) { modalLayer->AddModalView(view); }

void MainMenuView::Update(const CTimer& timer) { modalLayer->Update(timer); }

// The flag is set even when the button is missing, so it records the state asked for and not what
// is on screen. The text is set anew on each call.
void MainMenuView::ShowConnectButton()
{
    if (connectButtonText != nullptr && coreSystems != nullptr)
        SceneObjectUtil::LocalizeFromKey(*connectButtonText, CONNECT_KEY, *coreSystems);
    if (connectButton)
        connectButton->SetVisible(true);
    connectButtonShown = true;
}

void MainMenuView::HideConnectButton()
{
    if (connectButton)
        connectButton->SetVisible(false);
    connectButtonShown = false;
}

void MainMenuView::ShowQuitDialog()
{
    AddModalView(Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(
        locator, mediatorMap, new QuitGameView(locator, GetSceneObject())));
}

// The action is not run here; it is passed on to the new MainMenuSettingsView.
void MainMenuView::ShowSettingsDialog(const std::function<void()>& action)
{
    settingsDialog = Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(
        locator, mediatorMap, new MainMenuSettingsView(locator, GetSceneObject(), action));
    AddModalView(settingsDialog);
}

void MainMenuView::ShowDisconnectingDialog()
{
    // The plain pointer is kept because the entry is typed as ModalView, while ShowDisconnecting
    // is called on the concrete class. That call comes before the layer gets the entry.
    FacebookConnexionView* dialog = new FacebookConnexionView(locator, mediatorMap, GetSceneObject());
    const ModalLayerView::ModalViewEntry entry =
        Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(locator, mediatorMap, dialog);
    dialog->ShowDisconnecting();
    AddModalView(entry);
}
