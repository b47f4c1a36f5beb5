/*
 * Brings the recent progression up to date after the backend has updated a single level. The level
 * named by the event is recorded first, then the episodes, which are worked out from the levels
 * model as a whole.
 */
#include "shell/controller/UpdateRecentSingleLevelProgressionCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/controller/LevelSynchronisation.h"
#include "shell/controller/RecentLevelProgression.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"
#include "shell/model/RecentProgressionModel.h"
#include "shell/service/DerarServiceLevelUpdatedEvent.h"
#include "shell/service/IDerarService.h"

UpdateRecentSingleLevelProgressionCommand::UpdateRecentSingleLevelProgressionCommand(Robotlegs::ServiceLocator& locator,
                                                                                     const Flash::Event& event)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , levels(locator.Resolve<ILevelsModel>())
    , progression(locator.Resolve<RecentProgressionModel>())
    , event(static_cast<const DerarServiceLevelUpdatedEvent&>(event))
{
}

void UpdateRecentSingleLevelProgressionCommand::Execute()
{
    // Without levels there is nothing to match the id against, so the command stops before either
    // step.
    if (derar == nullptr || levels == nullptr || progression == nullptr || levels->GetTotalNumberOfLevels() == 0)
        return;
    // An id that matches no level skips only this step; the episodes below are recorded all the
    // same.
    if (const SP<Level> level = LevelSynchronisation::FindUpdatedLevel(*levels, event.GetLevelId()))
        RecentLevelProgression::RecordLevel(*derar, *progression, *level);
    RecentLevelProgression::RecordEpisodes(*derar, *levels, *progression);
}
