/*
 * Refreshes from the backend the one level named by a level-updated event, where
 * SynchroniseLevelsCommand goes through all of them.
 */
#include "shell/controller/SynchroniseSingleLevelCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/controller/LevelSynchronisation.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"
#include "shell/service/DerarServiceLevelUpdatedEvent.h"
#include "shell/service/IDerarService.h"

SynchroniseSingleLevelCommand::SynchroniseSingleLevelCommand(Robotlegs::ServiceLocator& locator,
                                                             const Flash::Event& event)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , levels(locator.Resolve<ILevelsModel>())
    , event(static_cast<const DerarServiceLevelUpdatedEvent&>(event))
{
}

void SynchroniseSingleLevelCommand::Execute()
{
    if (derar == nullptr || levels == nullptr)
        return;
    const SP<Level> level = LevelSynchronisation::FindUpdatedLevel(*levels, event.GetLevelId());
    // An id that matches no level ends the command here, before the episode flags are copied.
    if (!level)
        return;
    LevelSynchronisation::CopyLevel(*derar, *level);
    // Takes the whole levels model, not just the updated level, and follows the level copy as in
    // the full synchronisation.
    LevelSynchronisation::CopyEpisodeFlags(*derar, *levels);
}
