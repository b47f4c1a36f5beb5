#pragma once
// The player rejected a message: it leaves the messages model; the backend hears nothing.

#include "robotlegs/Command.h"

class MessagesEvent;
class MessagesModel;

namespace Flash
{
class Event;
}

class RejectMessageCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    RejectMessageCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    MessagesModel* messages;
    const MessagesEvent& event;
};
