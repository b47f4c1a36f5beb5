/*
 * Runs the recent progression helper over each level and then once for the episodes, with the
 * backend as the source and the progression model as the place for the results.
 */
#include "shell/controller/UpdateRecentLevelProgressionCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/controller/RecentLevelProgression.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"
#include "shell/model/RecentProgressionModel.h"
#include "shell/service/IDerarService.h"

UpdateRecentLevelProgressionCommand::UpdateRecentLevelProgressionCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , levels(locator.Resolve<ILevelsModel>())
    , progression(locator.Resolve<RecentProgressionModel>())
{
}

void UpdateRecentLevelProgressionCommand::Execute()
{
    // With no levels the episode step is skipped as well, not only the loop.
    if (derar == nullptr || levels == nullptr || progression == nullptr || levels->GetTotalNumberOfLevels() == 0)
        return;
    for (const SP<Level>& level : levels->GetLevels())
        RecentLevelProgression::RecordLevel(*derar, *progression, *level);
    RecentLevelProgression::RecordEpisodes(*derar, *levels, *progression);
}
