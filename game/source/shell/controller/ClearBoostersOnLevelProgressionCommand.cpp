/*
 * Runs the unlock booster clearing of RecentLevelProgression over every level in the model, where
 * the single-level command does it for one.
 */
#include "shell/controller/ClearBoostersOnLevelProgressionCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/controller/RecentLevelProgression.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"
#include "shell/service/IDerarService.h"

ClearBoostersOnLevelProgressionCommand::ClearBoostersOnLevelProgressionCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , levels(locator.Resolve<ILevelsModel>())
    , boosters(locator.Resolve<BoostersModel>())
{
}

void ClearBoostersOnLevelProgressionCommand::Execute()
{
    if (derar == nullptr || levels == nullptr || boosters == nullptr)
        return;
    // Each entry is dereferenced without a test, so the levels list must hold no empty pointers.
    for (const SP<Level>& level : levels->GetLevels())
        RecentLevelProgression::ClearLevelUnlockBooster(*derar, *boosters, *level);
}
