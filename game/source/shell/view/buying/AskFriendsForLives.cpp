/*
 * Starts the request for lives from friends: it checks the connection, closes the calling dialog,
 * then opens the friend selector or, without a Facebook connection, begins connecting.
 */
#include "shell/view/buying/AskFriendsForLives.h"

#include "core/platform/CReachability.h"
#include "genericswitcher/event/ConnectEvent.h"
#include "robotlegs/Mediator.h"
#include "shared/event/ConnectionViewEvent.h"
#include "shared/event/RequestFacebookDialogEvent.h"
#include "shared/event/ShowMultiFriendSelectorEvent.h"
#include "shared/view/DialogView.h"
#include "shell/service/IDerarService.h"

void AskFriendsForLives::Ask(Robotlegs::Mediator& mediator, IDerarService* derar, DialogView* dialogToClose)
{
    // The null test stands before the call on derar. Leaving here keeps the dialog open, so an
    // offline player loses nothing.
    if (!Network::CReachability::IsInternetReachable() || derar == nullptr || !derar->IsConnectedToServer())
    {
        mediator.Dispatch(ConnectionViewEvent(ConnectionViewEvent::NO_NETWORK));
        return;
    }
    if (dialogToClose != nullptr)
        dialogToClose->Close();
    // The connect branch does not go on to the friend selector; this call ends with the connect
    // attempt.
    if (derar->IsFacebookConnected())
        mediator.Dispatch(ShowMultiFriendSelectorEvent(ShowMultiFriendSelectorEvent::ASK_LIVES));
    else
    {
        // The connect's progress and its end (a failure too) show in their own dialog.
        mediator.Dispatch(RequestFacebookDialogEvent(RequestFacebookDialogEvent::REQUEST));
        mediator.Dispatch(GenericSwitcher::ConnectEvent(GenericSwitcher::ConnectEvent::TRY_CONNECT));
    }
}
