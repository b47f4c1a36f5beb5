/*
 * Shows how a Facebook connection is going, in a dialog with one scene child per state, of which
 * Show makes one visible at a time. The constructor finds the buttons and the state children by
 * name, logs what is missing and goes on with null pointers. Entering the connecting state starts
 * a timer that turns the dialog to failure if no other state is shown in time.
 */
#include "shared/view/FacebookConnexionView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/DialogButtonFactory.h"
#include "wexmoorcommon/flash/Timer.h"
#include "wexmoorcommon/flash/TimerManager.h"

const CStringId FacebookConnexionView::SCENE("FacebookConnexionView");

// The order must follow EState, since Show uses the state as an index into stateObjects, which is
// filled from this list.
const char* const FacebookConnexionView::STATE_NAMES[STATE_COUNT] = {
    "Connecting", "Disconnecting", "Disconnected", "Success", "Failure", "NoNetwork", "NoStoreConnection",
};

namespace
{
SP<ManagedSceneObject> CreateScene(Robotlegs::ServiceLocator& locator, const CStringId& scene)
{
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    return assets != nullptr ? assets->CreateSceneObject(scene) : SP<ManagedSceneObject>();
}

Flash::TimerManager& TimerManagerOf(Robotlegs::ServiceLocator& locator)
{
    // With no manager registered in the locator the global one serves, so there is always
    // something to bind the reference to.
    Flash::TimerManager* manager = locator.Resolve<Flash::TimerManager>();
    return manager != nullptr ? *manager : Flash::TimerManager::Get();
}
} // namespace

FacebookConnexionView::FacebookConnexionView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap&,
                                             CSceneObject* parent)
    : DialogView(locator, CreateScene(locator, SCENE), parent, true, true, LOCATION_CENTRE)
    , assetManager(locator.Resolve<IAssetManager>())
    , timerManager(TimerManagerOf(locator))
    , shownState(STATE_COUNT)
{
    CSceneObject* root = GetSceneObject();
    closeButton = DialogButtonFactory::Create(root, "CloseButton");
    okConnectButton = DialogButtonFactory::Create(root, "OkConnectButton");
    okDisconnectButton = DialogButtonFactory::Create(root, "OkDisconnectButton");
    retryButton = DialogButtonFactory::Create(root, "RetryButton");
    for (int i = 0; i < STATE_COUNT; ++i)
    {
        stateObjects[i] = root != nullptr ? root->Find(CStringId(STATE_NAMES[i])) : nullptr;
        if (stateObjects[i] == nullptr)
            CLog::Error("FacebookConnexionView: \"FacebookConnexionView\" has no \"%s\"", STATE_NAMES[i]);
    }
    if (assetManager != nullptr)
        layouts = assetManager->GetSceneObjectLayouts(SCENE);
    if (coreSystems != nullptr)
        ScreenSizeChanged(coreSystems->GetScreenSize());
}

FacebookConnexionView::~FacebookConnexionView()
{
    // The timer's callback captures this and must not fire after the view is gone.
    if (connectingTimeout)
        connectingTimeout->Stop();
}

void FacebookConnexionView::Show(EState state)
{
    for (CSceneObject* object : stateObjects)
    {
        if (object != nullptr)
            object->SetVisibility(CSceneObject::VISIBILITY_NEVER);
    }
    // Only a real state may be passed in: STATE_COUNT, the value shownState starts with, lies one
    // past the end of the array.
    if (stateObjects[state] != nullptr)
        stateObjects[state]->SetVisibility(CSceneObject::VISIBILITY_ALWAYS);
    shownState = state;
    // Each change of state drops the old wait, so a timeout cannot overwrite a result, and showing
    // the connecting state again starts a full new wait.
    if (connectingTimeout)
    {
        connectingTimeout->Stop();
        connectingTimeout = SP<Flash::Timer>();
    }
    if (state == STATE_CONNECTING)
        connectingTimeout = timerManager.CreateDelayedExecution(
            CONNECTING_TIMEOUT_SECONDS, [this]() { OnConnectingTimedOut(); }, Flash::Timer::REPEAT_NONE);
}

void FacebookConnexionView::OnConnectingTimedOut()
{
    // Dropped first, since Show would otherwise stop the very timer that is calling this method.
    connectingTimeout = SP<Flash::Timer>();
    // A late outcome still reaches the dialog through its mediator.
    CLog::Error("FacebookConnexionView: no outcome of the connection after %.0f s; shown as failed",
                static_cast<double>(CONNECTING_TIMEOUT_SECONDS));
    Show(STATE_FAILURE);
}
