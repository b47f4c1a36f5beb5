#pragma once
// The social-network connection dialog: one of seven state messages of a connect or disconnect
// attempt, with close, OK and retry buttons. "Connecting" that hears no outcome within
// CONNECTING_TIMEOUT_SECONDS turns to "Failure", logged: a login or backend answer that never
// comes must not leave it there for good.

#include "core/base/SP.h"
#include "core/strings/CStringId.h"
#include "shared/view/DialogView.h"

#include <memory>

class IAssetManager;

namespace Flash
{
class Timer;
class TimerManager;
} // namespace Flash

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
    // Seconds on the timer manager (which runs twice as fast as the frames), longer than a
    // backend call may take.
    static constexpr float CONNECTING_TIMEOUT_SECONDS = 60.0f;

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
    // Every state object hidden, then the state's own shown; the time-out runs only while
    // "Connecting" is shown, and from its latest showing.
    void Show(EState state);
    void OnConnectingTimedOut();

    IAssetManager* assetManager;
    // The locator's, else the process-wide one.
    Flash::TimerManager& timerManager;
    SP<Flash::Timer> connectingTimeout;
    std::unique_ptr<GenericSwitcher::ButtonViewController> closeButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> okConnectButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> okDisconnectButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> retryButton;
    CSceneObject* stateObjects[STATE_COUNT];
    EState shownState;
};
