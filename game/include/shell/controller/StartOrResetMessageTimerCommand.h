#pragma once
// Starts the repeating look for new messages on the first connection change; later changes
// leave the one timer running.

#include "robotlegs/Command.h"

class MessagesModel;

namespace Flash
{
class TimerManager;
}

class StartOrResetMessageTimerCommand : public Robotlegs::Command
{
public:
    explicit StartOrResetMessageTimerCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    MessagesModel* messages;
    Flash::TimerManager* timers;
};
