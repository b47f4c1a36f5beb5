/*
 * Turns touches on an entry's accept and reject buttons into MessageViewEvents that carry the
 * entry itself, so that a receiver can tell which entry was used. OnSetDerivedView has to run
 * before OnRegister, which does nothing without a view.
 */
#include "shell/view/messages/MessageViewMediator.h"

#include "genericswitcher/view/ButtonViewController.h"
#include "shell/view/messages/MessageView.h"
#include "shell/view/messages/MessageViewEvent.h"
#include "wexmoorcommon/flash/TouchEvent.h"

MessageViewMediator::MessageViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator, true), messageView(nullptr), acceptListener(0), rejectListener(0)
{
}

// The cast is unchecked, so this mediator may only be mapped to a MessageView.
void MessageViewMediator::OnSetDerivedView(Robotlegs::View* view) { messageView = static_cast<MessageView*>(view); }

void MessageViewMediator::OnRegister()
{
    if (messageView == nullptr)
        return;
    if (messageView->GetAcceptButton() != nullptr)
    {
        acceptListener = messageView->GetAcceptButton()->AddEventListener(
            Flash::TouchEvent::UP, [this](const Flash::Event&)
            { Dispatch(MessageViewEvent(MessageViewEvent::ACCEPT_BUTTON_CLICKED, *messageView)); });
    }
    if (messageView->GetRejectButton() != nullptr)
    {
        rejectListener = messageView->GetRejectButton()->AddEventListener(
            Flash::TouchEvent::UP, [this](const Flash::Event&)
            { Dispatch(MessageViewEvent(MessageViewEvent::REJECT_BUTTON_CLICKED, *messageView)); });
    }
}

// The listeners capture this mediator, so they must come off before it is destroyed. The stored
// handles identify them, and a button that was absent is skipped as in OnRegister.
void MessageViewMediator::OnRemove()
{
    if (messageView == nullptr)
        return;
    if (messageView->GetAcceptButton() != nullptr)
        messageView->GetAcceptButton()->RemoveEventListener(Flash::TouchEvent::UP, acceptListener);
    if (messageView->GetRejectButton() != nullptr)
        messageView->GetRejectButton()->RemoveEventListener(Flash::TouchEvent::UP, rejectListener);
}
