#pragma once
// Starts one processing pass over a batch of backend messages, unless a pass is running: the
// three processing commands run inside its dispatch, in order.

#include "robotlegs/Command.h"

class DerarServiceMessageEvent;
class MessagesModel;

namespace Flash
{
class Event;
}

class StartMessageProcessingCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    StartMessageProcessingCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    MessagesModel* messages;
    const DerarServiceMessageEvent& event;
};
