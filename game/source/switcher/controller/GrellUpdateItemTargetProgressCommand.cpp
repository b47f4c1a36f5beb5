#include "switcher/controller/GrellUpdateItemTargetProgressCommand.h"

#include "core/containers/CStaticVector.h"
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
    // collection of kinds without a target announces nothing and needs none. A move mostly
    // collects a few objects at a time: their copy stays on the stack.
    constexpr int ON_STACK = 16;
    if (boardObjects.GetSize() <= ON_STACK)
    {
        CStaticVector<SP<GenericSwitcher::BoardObjectFacet>, ON_STACK> collected;
        for (const SP<GenericSwitcher::BoardObjectFacet>& boardObject : boardObjects)
            collected.PushBack(boardObject);
        for (int i = 0; i < collected.GetSize(); ++i)
            helper.IncreaseProgressWithBoardObject(collected[i]);
        return;
    }
    const CVector<SP<GenericSwitcher::BoardObjectFacet>> collected = boardObjects;
    for (int i = 0; i < collected.GetSize(); ++i)
        helper.IncreaseProgressWithBoardObject(collected[i]);
}
