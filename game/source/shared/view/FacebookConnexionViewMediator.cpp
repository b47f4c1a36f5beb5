/*
 * Links the Facebook dialog to the application: button releases go out as a close or a new
 * connection request, and connection state events come in and choose what the dialog shows.
 * OnSetDerivedView has to supply the view before OnRegister, which does nothing without one. The
 * ids kept in buttonListeners let OnRemove take the same listeners off the buttons again.
 */
#include "shared/view/FacebookConnexionViewMediator.h"

#include "genericswitcher/event/ConnectEvent.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "shared/view/FacebookConnexionView.h"
#include "wexmoorcommon/flash/TouchEvent.h"

FacebookConnexionViewMediator::FacebookConnexionViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator), connexionView(nullptr), disconnected(false), buttonListeners{0, 0, 0, 0}
{
}

void FacebookConnexionViewMediator::OnSetDerivedView(Robotlegs::View* view)
{
    // The cast is unchecked, so the view given here must be a FacebookConnexionView or null.
    connexionView = static_cast<FacebookConnexionView*>(view);
}

void FacebookConnexionViewMediator::OnRegister()
{
    if (connexionView == nullptr)
        return;
    GenericSwitcher::ButtonViewController* closers[] = {
        connexionView->GetCloseButton(), connexionView->GetOkConnectButton(), connexionView->GetOkDisconnectButton()};
    // Slots 0 to 2 belong to the close, ok-connect and ok-disconnect buttons and slot 3 to retry.
    // OnRemove lists the buttons in the same order, so a change here must be made there too.
    for (int i = 0; i < 3; ++i)
    {
        if (closers[i] != nullptr)
            buttonListeners[i] = closers[i]->AddEventListener(Flash::TouchEvent::UP,
                                                              [this](const Flash::Event&) { connexionView->Close(); });
    }
    if (connexionView->GetRetryButton() != nullptr)
        buttonListeners[3] = connexionView->GetRetryButton()->AddEventListener(
            Flash::TouchEvent::UP, [this](const Flash::Event&) { OnRetryClicked(); });
    AddContextListener(ConnectionStateChangedEvent::CHANGED, [this](const Flash::Event& event)
                       { OnConnectionStateChanged(static_cast<const ConnectionStateChangedEvent&>(event).state); });
}

void FacebookConnexionViewMediator::OnRemove()
{
    if (connexionView == nullptr)
        return;
    GenericSwitcher::ButtonViewController* buttons[] = {
        connexionView->GetCloseButton(), connexionView->GetOkConnectButton(), connexionView->GetOkDisconnectButton(),
        connexionView->GetRetryButton()};
    for (int i = 0; i < 4; ++i)
    {
        if (buttons[i] != nullptr)
            buttons[i]->RemoveEventListener(Flash::TouchEvent::UP, buttonListeners[i]);
    }
}

void FacebookConnexionViewMediator::OnConnectionStateChanged(GenericSwitcher::ConnectionState state)
{
    if (connexionView == nullptr)
        return;
    if (state == GenericSwitcher::CONNECTION_STATE_DISCONNECTED)
    {
        // A disconnect has the last word: nothing in these methods clears the flag, so a later
        // state such as a failure is dropped and the disconnected message stays.
        disconnected = true;
        connexionView->ShowDisconnected();
        return;
    }
    if (disconnected)
        return;
    switch (state)
    {
    case GenericSwitcher::CONNECTION_STATE_CONNECTING_TO_SOCIAL_NETWORK:
        connexionView->ShowConnecting();
        break;
    case GenericSwitcher::CONNECTION_STATE_CONNECTED_TO_SOCIAL_NETWORK:
        connexionView->ShowSuccess();
        break;
    case GenericSwitcher::CONNECTION_STATE_SOCIAL_NETWORK_CONNECTION_FAILED:
        connexionView->ShowFailure();
        break;
    case GenericSwitcher::CONNECTION_STATE_NO_NETWORK:
        connexionView->ShowNoNetwork();
        break;
    // Other states leave the dialog as it is.
    default:
        break;
    }
}

void FacebookConnexionViewMediator::OnRetryClicked()
{
    // The dialog does not change here; it moves on when a connection state event arrives.
    Dispatch(GenericSwitcher::ConnectEvent(GenericSwitcher::ConnectEvent::TRY_CONNECT));
}
