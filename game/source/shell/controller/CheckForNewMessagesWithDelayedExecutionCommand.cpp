/*
 * Schedules one delayed check for new messages and cancels it if the command is destroyed first.
 */
#include "shell/controller/CheckForNewMessagesWithDelayedExecutionCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/service/IDerarService.h"
#include "wexmoorcommon/flash/Timer.h"
#include "wexmoorcommon/flash/TimerManager.h"

CheckForNewMessagesWithDelayedExecutionCommand::CheckForNewMessagesWithDelayedExecutionCommand(
    Robotlegs::ServiceLocator& locator, const Flash::Event&, Robotlegs::AsyncCommandManager::AsyncCreationToken& token)
    : Robotlegs::AsyncCommand(locator, token)
    , derar(locator.Resolve<IDerarService>())
    , timers(locator.Resolve<Flash::TimerManager>())
{
}

CheckForNewMessagesWithDelayedExecutionCommand::~CheckForNewMessagesWithDelayedExecutionCommand()
{
    // The action holds this command: it must not run after it.
    if (timer)
        timer->Stop();
}

void CheckForNewMessagesWithDelayedExecutionCommand::Execute()
{
    // A timer that already exists makes a second call do nothing, so one command schedules at most
    // one check.
    if (derar == nullptr || timers == nullptr || timer)
        return;
    // The action captures this command by pointer and uses its service, which is why the command
    // must stay alive until the timer fires or is stopped.
    timer = timers->CreateDelayedExecution(
        DELAY_SECONDS, [this]() { derar->CheckForNewMessages(); }, Flash::Timer::REPEAT_NONE);
}
