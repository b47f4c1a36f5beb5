/*
 * Tells listeners that startup is complete by dispatching the STARTUP_COMPLETE context event,
 * provided the command has a dispatcher.
 */
#include "shell/controller/StartupCompleteCommand.h"

#include "robotlegs/ContextEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

StartupCompleteCommand::StartupCompleteCommand(Robotlegs::ServiceLocator& locator) : Robotlegs::Command(locator) {}

void StartupCompleteCommand::Execute()
{
    if (dispatcher != nullptr)
        dispatcher->DispatchEvent(Robotlegs::ContextEvent(Robotlegs::ContextEvent::STARTUP_COMPLETE));
}
