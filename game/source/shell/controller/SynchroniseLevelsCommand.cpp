/*
 * Updates each level in the levels model from the backend, then the episode flags. Both steps use
 * the helpers that SynchroniseSingleLevelCommand also calls, so a change to them affects both
 * commands.
 */
#include "shell/controller/SynchroniseLevelsCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/controller/LevelSynchronisation.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"
#include "shell/service/IDerarService.h"

SynchroniseLevelsCommand::SynchroniseLevelsCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), derar(locator.Resolve<IDerarService>()), levels(locator.Resolve<ILevelsModel>())
{
}

void SynchroniseLevelsCommand::Execute()
{
    if (derar == nullptr || levels == nullptr)
        return;
    for (const SP<Level>& level : levels->GetLevels())
        LevelSynchronisation::CopyLevel(*derar, *level);
    LevelSynchronisation::CopyEpisodeFlags(*derar, *levels);
}
