/*
 * Has the messages model reset or start its message check timer on the resolved timer manager;
 * nothing happens unless both the model and the manager are there.
 */
#include "shell/controller/StartOrResetMessageTimerCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/MessagesModel.h"
#include "wexmoorcommon/flash/TimerManager.h"

StartOrResetMessageTimerCommand::StartOrResetMessageTimerCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , messages(locator.Resolve<MessagesModel>())
    , timers(locator.Resolve<Flash::TimerManager>())
{
}

void StartOrResetMessageTimerCommand::Execute()
{
    if (messages != nullptr && timers != nullptr)
        messages->ResetOrStartMessageCheckTimer(*timers);
}
