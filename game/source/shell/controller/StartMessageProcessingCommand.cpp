/*
 * Opens a pass over a batch of messages from the service by flagging the messages model as busy
 * and sending the batch on in a MESSAGE_PROCESSING_STARTED event.
 */
#include "shell/controller/StartMessageProcessingCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/event/MessagesModelEvent.h"
#include "shell/model/MessagesModel.h"
#include "shell/service/DerarServiceMessageEvent.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

StartMessageProcessingCommand::StartMessageProcessingCommand(Robotlegs::ServiceLocator& locator,
                                                             const Flash::Event& event)
    : Robotlegs::Command(locator)
    , messages(locator.Resolve<MessagesModel>())
    , event(static_cast<const DerarServiceMessageEvent&>(event))
{
}

void StartMessageProcessingCommand::Execute()
{
    // A pass is one dispatch: a batch can only arrive during it from inside it, and is dropped.
    if (messages == nullptr || dispatcher == nullptr || messages->GetIsProcessingMessages())
        return;
    // Must come before the dispatch, as it is what turns away a batch that arrives while listeners
    // run. This command doesn't clear it again.
    messages->SetIsProcessingMessages(true);
    dispatcher->DispatchEvent(MessagesModelEvent(MessagesModelEvent::MESSAGE_PROCESSING_STARTED, event.GetMessages()));
}
