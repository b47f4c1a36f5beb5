#pragma once
// The social-network connection dialog: one of seven state messages of a connect or disconnect
// attempt, with close, OK and retry buttons.

#include "core/strings/CStringId.h"
#include "shared/view/DialogView.h"

#include <memory>

class IAssetManager;

namespace GenericSwitcher
{
class ButtonViewController;
}

namespace Robotlegs
{
class MediatorMap;
}

class FacebookConnexionView : public DialogView
{
public:
    static const CStringId SCENE;
    enum EState
    {
        STATE_CONNECTING,
        STATE_DISCONNECTING,
        STATE_DISCONNECTED,
        STATE_SUCCESS,
        STATE_FAILURE,
        STATE_NO_NETWORK,
        STATE_NO_STORE_CONNECTION,
        STATE_COUNT
    };
    // The state objects by state, as the scene names them.
    static const char* const STATE_NAMES[STATE_COUNT];

    FacebookConnexionView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap,
                          CSceneObject* parent);
    ~FacebookConnexionView() override;

    void ShowConnecting() { Show(STATE_CONNECTING); }
    void ShowDisconnecting() { Show(STATE_DISCONNECTING); }
    void ShowDisconnected() { Show(STATE_DISCONNECTED); }
    void ShowSuccess() { Show(STATE_SUCCESS); }
    void ShowFailure() { Show(STATE_FAILURE); }
    void ShowNoNetwork() { Show(STATE_NO_NETWORK); }
    void ShowNoStoreConnection() { Show(STATE_NO_STORE_CONNECTION); }

    // The state shown last; STATE_COUNT before any.
    EState GetShownState() const { return shownState; }
    CSceneObject* GetStateObject(EState state) const { return stateObjects[state]; }
    GenericSwitcher::ButtonViewController* GetCloseButton() const { return closeButton.get(); }
    GenericSwitcher::ButtonViewController* GetOkConnectButton() const { return okConnectButton.get(); }
    GenericSwitcher::ButtonViewController* GetOkDisconnectButton() const { return okDisconnectButton.get(); }
    GenericSwitcher::ButtonViewController* GetRetryButton() const { return retryButton.get(); }

private:
    // Every state object hidden, then the state's own shown.
    void Show(EState state);

    IAssetManager* assetManager;
    std::unique_ptr<GenericSwitcher::ButtonViewController> closeButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> okConnectButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> okDisconnectButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> retryButton;
    CSceneObject* stateObjects[STATE_COUNT];
    EState shownState;
};
