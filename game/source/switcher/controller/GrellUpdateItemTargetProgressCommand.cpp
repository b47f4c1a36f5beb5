#include "switcher/controller/GrellUpdateItemTargetProgressCommand.h"

#include "genericswitcher/event/BoardObjectsCollectedEvent.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/util/UpdateItemTargetProgressHelper.h"

GrellUpdateItemTargetProgressCommand::GrellUpdateItemTargetProgressCommand(
    Robotlegs::ServiceLocator& locator, const GenericSwitcher::BoardObjectsCollectedEvent& event)
    : Robotlegs::Command(locator)
    , boardObjects(event.GetBoardObjects())
    , level(locator.Resolve<GenericSwitcher::ISwitcherLevel>())
    , itemTargetProgressModel(locator.Resolve<GenericSwitcher::IItemTargetProgressModel>())
{
}

void GrellUpdateItemTargetProgressCommand::Execute()
{
    if (level == nullptr || itemTargetProgressModel == nullptr)
        return;
    UpdateItemTargetProgressHelper helper(*level, *itemTargetProgressModel);
    bool anyCounts = false;
    for (int i = 0; i < boardObjects.GetSize() && !anyCounts; ++i)
        anyCounts = helper.CountsTowardsATarget(boardObjects[i]);
    if (!anyCounts)
        return;
    // A copy: counting announces progress, and a listener may change the sender's list. A
    // collection of kinds without a target announces nothing and needs none.
    const CVector<SP<GenericSwitcher::BoardObjectFacet>> collected = boardObjects;
    for (int i = 0; i < collected.GetSize(); ++i)
        helper.IncreaseProgressWithBoardObject(collected[i]);
}
