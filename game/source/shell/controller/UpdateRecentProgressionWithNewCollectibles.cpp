/*
 * Raises the recent progression model's flag for added collectibles; it takes no event, so neither
 * their ids nor their number is recorded.
 */
#include "shell/controller/UpdateRecentProgressionWithNewCollectibles.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/RecentProgressionModel.h"

UpdateRecentProgressionWithNewCollectibles::UpdateRecentProgressionWithNewCollectibles(
    Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), progression(locator.Resolve<RecentProgressionModel>())
{
}

void UpdateRecentProgressionWithNewCollectibles::Execute()
{
    if (progression != nullptr)
        progression->SetHasRecentlyAddedCollectibles(true);
}
