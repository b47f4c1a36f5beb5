/*
 * Starts both loads of a level, match patterns first. Each loader is checked on its own, so a
 * missing one does not hold back the other; PrepareGameIfAllDataHasBeenLoadedCommand later asks
 * the same two services whether they are done.
 */
#include "switcher/controller/SwitcherStartupCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "switcher/service/EntityDescriptionLoaderService.h"
#include "switcher/service/MatchPatternsLoaderService.h"

SwitcherStartupCommand::SwitcherStartupCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , matchPatternsLoader(locator.Resolve<MatchPatternsLoaderService>())
    , entityDescriptionLoader(locator.Resolve<EntityDescriptionLoaderService>())
{
}

void SwitcherStartupCommand::Execute()
{
    if (matchPatternsLoader != nullptr)
        matchPatternsLoader->Load();
    if (entityDescriptionLoader != nullptr)
        entityDescriptionLoader->Load();
}
