#pragma once
// After an empty first look for messages, asks the backend once more some seconds later. It
// never completes, so the manager keeps it (and the delayed action's hold on it stays valid)
// for the rest of the run.

#include "core/base/SP.h"
#include "robotlegs/AsyncCommand.h"

class IDerarService;

namespace Flash
{
class Event;
class Timer;
class TimerManager;
} // namespace Flash

class CheckForNewMessagesWithDelayedExecutionCommand : public Robotlegs::AsyncCommand
{
public:
    static constexpr float DELAY_SECONDS = 8.0f;

    CheckForNewMessagesWithDelayedExecutionCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event,
                                                   Robotlegs::AsyncCommandManager::AsyncCreationToken& token);
    ~CheckForNewMessagesWithDelayedExecutionCommand() override;

    void Execute() override;
    void Update() override {}

private:
    IDerarService* derar;
    Flash::TimerManager* timers;
    SP<Flash::Timer> timer;
};
