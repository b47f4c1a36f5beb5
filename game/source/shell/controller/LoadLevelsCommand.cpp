/*
 * Starts level loading by passing the call on to the level loading service, and does nothing
 * without that service.
 */
#include "shell/controller/LoadLevelsCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/service/LevelLoadingService.h"

LoadLevelsCommand::LoadLevelsCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), loading(locator.Resolve<LevelLoadingService>())
{
}

void LoadLevelsCommand::Execute()
{
    if (loading != nullptr)
        loading->LoadLevels();
}
