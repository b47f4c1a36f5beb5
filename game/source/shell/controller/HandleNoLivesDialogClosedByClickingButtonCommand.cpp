/*
 * Reports the current module as complete when the no-lives dialog is closed through its button.
 */
#include "shell/controller/HandleNoLivesDialogClosedByClickingButtonCommand.h"

#include "shared/event/ModuleEvent.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

HandleNoLivesDialogClosedByClickingButtonCommand::HandleNoLivesDialogClosedByClickingButtonCommand(
    Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
{
}

void HandleNoLivesDialogClosedByClickingButtonCommand::Execute()
{
    dispatcher->DispatchEvent(ModuleEvent(ModuleEvent::MODULE_COMPLETE));
}
