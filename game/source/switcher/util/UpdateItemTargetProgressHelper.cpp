/*
 * Matches a board object's type id against the level's item targets, either to answer whether one
 * of them matches or to add the object's item value to the progress model. A null object counts
 * for nothing in both methods.
 */
#include "switcher/util/UpdateItemTargetProgressHelper.h"

#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/ItemTarget.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "switcher/model/facet/ItemValueFacet.h"

UpdateItemTargetProgressHelper::UpdateItemTargetProgressHelper(
    GenericSwitcher::ISwitcherLevel& level, GenericSwitcher::IItemTargetProgressModel& itemTargetProgressModel)
    : level(level), itemTargetProgressModel(itemTargetProgressModel)
{
}

bool UpdateItemTargetProgressHelper::CountsTowardsATarget(
    const SP<GenericSwitcher::BoardObjectFacet>& boardObject) const
{
    if (boardObject.IsNull())
        return false;
    const unsigned int typeId = boardObject->GetTypeId();
    for (const SP<GenericSwitcher::ItemTarget>& target : level.GetItemTargets())
    {
        // The target's id is cast so that both sides compare as unsigned; the first match settles
        // the answer.
        if (static_cast<unsigned int>(target->GetTypeId()) == typeId)
            return true;
    }
    return false;
}

void UpdateItemTargetProgressHelper::IncreaseProgressWithBoardObject(
    const SP<GenericSwitcher::BoardObjectFacet>& boardObject)
{
    if (boardObject.IsNull())
        return;
    const unsigned int typeId = boardObject->GetTypeId();
    const int amount = ItemValueFacet::GetItemValueOf(boardObject->GetEntity(), 1);
    for (const SP<GenericSwitcher::ItemTarget>& target : level.GetItemTargets())
    {
        // The loop goes on after a match: two targets of the same type lead to two increases, each
        // by the full amount.
        if (static_cast<unsigned int>(target->GetTypeId()) == typeId)
            itemTargetProgressModel.IncreaseItemTargetProgress(typeId, amount);
    }
}
