/*
 * Ties the two buttons of the help dialog to their actions. Both close the dialog, and the OK
 * button also sends a life to the last helper if the service allows it. OnSetDerivedView must run
 * before OnRegister, because without a view no listeners are added.
 */
#include "shell/view/collaboration/CollaborationHelpDialogViewMediator.h"

#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/service/IDerarService.h"
#include "shell/view/collaboration/CollaborationHelpDialogView.h"
#include "wexmoorcommon/flash/TouchEvent.h"

CollaborationHelpDialogViewMediator::CollaborationHelpDialogViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator)
    , derarService(locator.Resolve<IDerarService>())
    , helpView(nullptr)
    , okListener(0)
    , closeListener(0)
{
}

// The cast is unchecked, so this mediator may only be paired with a CollaborationHelpDialogView.
void CollaborationHelpDialogViewMediator::OnSetDerivedView(Robotlegs::View* view)
{
    helpView = static_cast<CollaborationHelpDialogView*>(view);
}

void CollaborationHelpDialogViewMediator::OnRegister()
{
    if (helpView == nullptr)
        return;
    if (helpView->GetOkButton() != nullptr)
    {
        // The returned id is kept because OnRemove needs it to take this same listener off again.
        okListener = helpView->GetOkButton()->AddEventListener(Flash::TouchEvent::UP, [this](const Flash::Event& event)
                                                               { OnOkButtonClicked(event); });
    }
    if (helpView->GetCloseButton() != nullptr)
    {
        closeListener = helpView->GetCloseButton()->AddEventListener(
            Flash::TouchEvent::UP, [this](const Flash::Event& event) { OnCloseButtonClicked(event); });
    }
}

// The listeners capture a bare this, so they have to be gone from the buttons before the mediator
// is.
void CollaborationHelpDialogViewMediator::OnRemove()
{
    if (helpView == nullptr)
        return;
    if (helpView->GetOkButton() != nullptr)
        helpView->GetOkButton()->RemoveEventListener(Flash::TouchEvent::UP, okListener);
    if (helpView->GetCloseButton() != nullptr)
        helpView->GetCloseButton()->RemoveEventListener(Flash::TouchEvent::UP, closeListener);
}

void CollaborationHelpDialogViewMediator::OnOkButtonClicked(const Flash::Event&)
{
    if (helpView == nullptr)
        return;
    // Closing comes first, so the dialog goes away even when no life can be sent. The helper id is
    // read from the view afterwards, which relies on the view outliving this call.
    helpView->Close();
    const long long helper = helpView->GetHelperUserId();
    // An unknown helper is given nothing.
    if (helper <= 0 || derarService == nullptr || !derarService->CanSendGiveLifeTo(helper))
        return;
    CVector<long long> receivers;
    receivers.PushBack(helper);
    derarService->SendGiveLifeTo(receivers);
}

void CollaborationHelpDialogViewMediator::OnCloseButtonClicked(const Flash::Event&)
{
    if (helpView != nullptr)
        helpView->Close();
}
