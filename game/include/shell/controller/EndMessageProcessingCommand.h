#pragma once
// Ends a processing pass: may open the message centre, and after an empty first look asks for
// one more look a little later.

#include "robotlegs/Command.h"

class MessagesModel;

class EndMessageProcessingCommand : public Robotlegs::Command
{
public:
    explicit EndMessageProcessingCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    MessagesModel* messages;
};
