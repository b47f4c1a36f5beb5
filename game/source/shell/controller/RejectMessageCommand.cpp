/*
 * Rejects a message by removing it from the messages model, using the id in the event.
 */
#include "shell/controller/RejectMessageCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/event/MessagesEvent.h"
#include "shell/model/MessagesModel.h"

// Bind this only to MessagesEvent, as the cast is unchecked.
RejectMessageCommand::RejectMessageCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , messages(locator.Resolve<MessagesModel>())
    , event(static_cast<const MessagesEvent&>(event))
{
}

void RejectMessageCommand::Execute()
{
    if (messages != nullptr)
        messages->RemoveMessageById(event.messageId);
}
