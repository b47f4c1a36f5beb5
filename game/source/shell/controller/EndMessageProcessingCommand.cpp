/*
 * Closes a round of message processing: it opens the messages view if that was asked for
 * meanwhile, and reports when the first look found no messages.
 */
#include "shell/controller/EndMessageProcessingCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shared/event/ShowMessagesViewEvent.h"
#include "shell/event/MessagesOnStartupEvent.h"
#include "shell/model/MessagesModel.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

EndMessageProcessingCommand::EndMessageProcessingCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), messages(locator.Resolve<MessagesModel>())
{
}

void EndMessageProcessingCommand::Execute()
{
    if (messages == nullptr || dispatcher == nullptr)
        return;
    // Cleared before any event goes out, so that listeners already see the processing as ended.
    messages->SetIsProcessingMessages(false);
    if (messages->GetShowMessagesViewWhenProcessingEnds())
    {
        // The request is used up even when there are no new messages, so it cannot open the view
        // after a later round.
        messages->SetShowMessagesViewWhenProcessingEnds(false);
        if (messages->GetHasNewMessages())
            dispatcher->DispatchEvent(ShowMessagesViewEvent(ShowMessagesViewEvent::SHOW_MESSAGES_VIEW));
    }
    // Worked out before the next line clears the first-look flag, otherwise it would always be
    // false.
    const bool firstLookFoundNothing = messages->GetIsFirstLookForMessages() && messages->GetMessages().GetSize() == 0;
    messages->SetIsFirstLookForMessages(false);
    if (firstLookFoundNothing)
        dispatcher->DispatchEvent(MessagesOnStartupEvent(MessagesOnStartupEvent::NO_MESSAGES_RECEIVED_ON_STARTUP));
}
