/*
 * Completing only sets a flag and calls the hook; the manager releases the command in a later
 * update.
 */
#include "robotlegs/AsyncCommand.h"

namespace Robotlegs
{
AsyncCommand::AsyncCommand(ServiceLocator& locator, AsyncCommandManager::AsyncCreationToken&)
    : Command(locator), completed(false)
{
}

AsyncCommand::~AsyncCommand() {}

void AsyncCommand::CompleteCommand()
{
    completed = true;
    OnCommandComplete();
}
} // namespace Robotlegs
