/*
 * Connects the messages panel to the model. Each model change rebuilds the panel's whole list
 * through the creator, and an empty model closes the panel. In the other direction, button events
 * from the entries become MessagesEvents that carry a message id; the panel itself is not altered
 * then, but follows when the model reports a change. The paging buttons act on the view directly,
 * without the model.
 */
#include "shell/view/messages/MessagesViewMediator.h"

#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/event/MessagesEvent.h"
#include "shell/event/MessagesModelEvent.h"
#include "shell/model/ILifeModel.h"
#include "shell/model/MessagesModel.h"
#include "shell/service/IDerarService.h"
#include "shell/view/messages/MessageViewEvent.h"
#include "shell/view/messages/MessagesView.h"
#include "wexmoorcommon/flash/TouchEvent.h"

MessagesViewMediator::MessagesViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator, true)
    , messagesModel(locator.Resolve<MessagesModel>())
    , lives(locator.Resolve<ILifeModel>())
    , derar(locator.Resolve<IDerarService>())
    , messagesView(nullptr)
    , creator(locator)
    , nextListener(0)
    , prevListener(0)
{
}

// The cast is unchecked, so this mediator may only be mapped to a MessagesView.
void MessagesViewMediator::OnSetDerivedView(Robotlegs::View* view) { messagesView = static_cast<MessagesView*>(view); }

// Compares addresses, since the events arrive through the shared context and could come from a
// MessageView outside this panel. Slots without an entry give null and so never match.
bool MessagesViewMediator::IsOwnEntry(const MessageView& entry) const
{
    for (int i = 0; i < MessagesView::ENTRIES_PER_PAGE; ++i)
    {
        if (messagesView->GetEntry(i) == &entry)
            return true;
    }
    return false;
}

void MessagesViewMediator::OnRegister()
{
    if (messagesView == nullptr)
        return;
    AddContextListener(MessageViewEvent::ACCEPT_BUTTON_CLICKED,
                       [this](const Flash::Event& event)
                       {
                           // The event holds a reference to the entry, and the message id is read
                           // at the time of the touch, so it is that of the message the entry
                           // holds at that moment.
                           const MessageView& entry = static_cast<const MessageViewEvent&>(event).view;
                           if (IsOwnEntry(entry))
                               Dispatch(MessagesEvent(MessagesEvent::ACCEPT_MESSAGE, entry.GetMessageId()));
                       });
    AddContextListener(MessageViewEvent::REJECT_BUTTON_CLICKED,
                       [this](const Flash::Event& event)
                       {
                           const MessageView& entry = static_cast<const MessageViewEvent&>(event).view;
                           if (IsOwnEntry(entry))
                               Dispatch(MessagesEvent(MessagesEvent::REJECT_MESSAGE, entry.GetMessageId()));
                       });
    // Accepting or rejecting reaches the panel by this route, once the model has changed.
    AddContextListener(MessagesModelEvent::MODEL_CHANGED, [this](const Flash::Event&) { UpdateMessages(); });
    if (messagesView->GetNextButton() != nullptr)
    {
        nextListener = messagesView->GetNextButton()->AddEventListener(Flash::TouchEvent::UP,
                                                                       [this](const Flash::Event&)
                                                                       {
                                                                           // With a single page there is nowhere to go, so only
                                                                           // the redraw runs. The count has to exceed
                                                                           // ENTRIES_PER_PAGE, because exactly that many still
                                                                           // fit on one page.
                                                                           if (messagesView->GetMessages().GetSize() >
                                                                               MessagesView::ENTRIES_PER_PAGE)
                                                                               messagesView->NextMessagePage();
                                                                           messagesView->UpdateView();
                                                                       });
    }
    if (messagesView->GetPrevButton() != nullptr)
    {
        prevListener = messagesView->GetPrevButton()->AddEventListener(Flash::TouchEvent::UP,
                                                                       [this](const Flash::Event&)
                                                                       {
                                                                           if (messagesView->GetMessages().GetSize() >
                                                                               MessagesView::ENTRIES_PER_PAGE)
                                                                               messagesView->PrevMessagePage();
                                                                           messagesView->UpdateView();
                                                                       });
    }
    // Shows what the model already holds, as no change event may follow the registration.
    UpdateMessages();
}

// The button listeners capture this mediator, so they are taken off by their stored handles before
// it goes away.
void MessagesViewMediator::OnRemove()
{
    if (messagesView == nullptr)
        return;
    if (messagesView->GetNextButton() != nullptr)
        messagesView->GetNextButton()->RemoveEventListener(Flash::TouchEvent::UP, nextListener);
    if (messagesView->GetPrevButton() != nullptr)
        messagesView->GetPrevButton()->RemoveEventListener(Flash::TouchEvent::UP, prevListener);
}

// Replaces the list completely instead of tracking single changes. The view keeps its page
// meanwhile, and UpdateView steps back if that page has become empty.
void MessagesViewMediator::UpdateMessages()
{
    if (messagesView == nullptr || messagesModel == nullptr)
        return;
    const CVector<SP<Message>>& held = messagesModel->GetMessages();
    messagesView->ClearMessagesAndSetCapacity(static_cast<unsigned int>(held.GetSize()));
    if (held.GetSize() == 0)
    {
        messagesView->Close();
    }
    else
    {
        for (const SP<Message>& message : held)
        {
            // A new object for each message matters: the creator leaves subject and content
            // untouched when a text is not found, so a reused one would show the previous
            // message's text.
            MessageViewData data;
            creator.CreateMessageViewData(*message,
                                          messagesModel->ShouldGiveLifeMessageGiveSoftCurrency(message->GetId()), data);
            messagesView->AddMessage(data);
        }
    }
    // Also runs for an empty list, where it hides the entries, dots and paging buttons.
    messagesView->UpdateView();
}
