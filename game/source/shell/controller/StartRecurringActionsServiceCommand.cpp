/*
 * Sets the recurring actions service going once the command is executed; if the service does not
 * resolve, nothing is started.
 */
#include "shell/controller/StartRecurringActionsServiceCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/service/RecurringActionsService.h"

StartRecurringActionsServiceCommand::StartRecurringActionsServiceCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), recurring(locator.Resolve<RecurringActionsService>())
{
}

void StartRecurringActionsServiceCommand::Execute()
{
    if (recurring != nullptr)
        recurring->StartRecurringActions();
}
