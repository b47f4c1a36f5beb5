/*
 * Clears the unlock booster of the one level named by a level-updated event, leaving the rule for
 * clearing to RecentLevelProgression.
 */
#include "shell/controller/ClearBoostersForSingleLevelProgressionCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/controller/LevelSynchronisation.h"
#include "shell/controller/RecentLevelProgression.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"
#include "shell/service/DerarServiceLevelUpdatedEvent.h"
#include "shell/service/IDerarService.h"

// The cast is unchecked, so this command may be bound only to events of the level-updated type.
ClearBoostersForSingleLevelProgressionCommand::ClearBoostersForSingleLevelProgressionCommand(
    Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , levels(locator.Resolve<ILevelsModel>())
    , boosters(locator.Resolve<BoostersModel>())
    , event(static_cast<const DerarServiceLevelUpdatedEvent&>(event))
{
}

void ClearBoostersForSingleLevelProgressionCommand::Execute()
{
    if (derar == nullptr || levels == nullptr || boosters == nullptr)
        return;
    // An id above the number of levels, or one the model does not know, gives an empty pointer,
    // and nothing is cleared.
    if (const SP<Level> level = LevelSynchronisation::FindUpdatedLevel(*levels, event.GetLevelId()))
        RecentLevelProgression::ClearLevelUnlockBooster(*derar, *boosters, *level);
}
