#pragma once
// The title screen: play, connect to the social network, settings. It hosts the menu's
// dialogs on a layer of its own (layer 4) under the menu's own coordinator.

#include "core/base/CAutoPointer.h"
#include "core/base/SP.h"
#include "core/scene/CSceneResources.h"
#include "core/strings/CStringId.h"
#include "robotlegs/MediatedView.h"
#include "robotlegs/View.h"
#include "shared/view/ModalLayerView.h"
#include "shared/view/ModalViewCoordinator.h"

#include <functional>
#include <memory>

class CTimer;
class ICoreSystems;
class MainMenuSettingsView;
class ModalView;

namespace GenericSwitcher
{
class ButtonViewController;
}

namespace Robotlegs
{
class MediatorMap;
class ServiceLocator;
} // namespace Robotlegs

class MainMenuView : public Robotlegs::View
{
public:
    static const CStringId SCENE;
    static const char* const CONNECT_KEY;

    MainMenuView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap);
    ~MainMenuView() override;

    // Queued under the open dialogs; shown at once when none is open.
    void AddModalView(const ModalLayerView::ModalViewEntry& view);
    bool HasModalViews() const { return modalLayer->HasModalViews(); }
    void Update(const CTimer& timer);

    void ShowConnectButton();
    void HideConnectButton();
    void ShowQuitDialog();
    // The action runs when the panel's social-network button closed it and it has slid out.
    void ShowSettingsDialog(const std::function<void()>& action);
    void ShowDisconnectingDialog();

    ModalLayerView& GetModalLayerView() const { return *modalLayer; }
    GenericSwitcher::ButtonViewController* GetPlayButton() const { return playButton.get(); }
    GenericSwitcher::ButtonViewController* GetConnectButton() const { return connectButton.get(); }
    GenericSwitcher::ButtonViewController* GetSettingsButton() const { return settingsButton.get(); }
    bool IsConnectButtonShown() const { return connectButtonShown; }
    // The last settings panel opened; empty before the first.
    const ModalLayerView::ModalViewEntry& GetSettingsDialog() const { return settingsDialog; }

private:
    ModalViewCoordinator* coordinator;
    // Stands in when the locator has no coordinator.
    ModalViewCoordinator ownCoordinator;
    CAutoPointer<ModalLayerView> modalLayer;
    CSceneResources resources;
    ICoreSystems* coreSystems;
    std::unique_ptr<GenericSwitcher::ButtonViewController> playButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> connectButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> settingsButton;
    CSceneObject* connectButtonText;
    bool connectButtonShown;
    Robotlegs::ServiceLocator& locator;
    Robotlegs::MediatorMap& mediatorMap;
    ModalLayerView::ModalViewEntry settingsDialog;
};
