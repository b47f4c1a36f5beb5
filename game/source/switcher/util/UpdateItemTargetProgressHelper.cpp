#include "switcher/util/UpdateItemTargetProgressHelper.h"

#include "model/IItemTargetProgressModel.h"
#include "model/ISwitcherLevel.h"
#include "model/ItemTarget.h"
#include "model/facet/BoardObjectFacet.h"
#include "model/facet/FacetUtils.h"
#include "switcher/model/facet/ItemValueFacet.h"

UpdateItemTargetProgressHelper::UpdateItemTargetProgressHelper(GenericSwitcher::ISwitcherLevel& level,
                                                               GenericSwitcher::IItemTargetProgressModel& itemTargetProgressModel)
    : level(level), itemTargetProgressModel(itemTargetProgressModel)
{
}

void UpdateItemTargetProgressHelper::IncreaseProgressWithBoardObject(const SP<GenericSwitcher::BoardObjectFacet>& boardObject)
{
    if (boardObject.IsNull())
        return;
    const unsigned int typeId = boardObject->GetTypeId();
    const SP<ItemValueFacet> itemValue = GenericSwitcher::FacetUtils::AttemptGetFacetFromFacet<GenericSwitcher::BoardObjectFacet, ItemValueFacet>(boardObject);
    const int amount = itemValue.IsNull() ? 1 : itemValue->GetItemValue();
    for (const SP<GenericSwitcher::ItemTarget>& target : level.GetItemTargets())
    {
        if (static_cast<unsigned int>(target->GetTypeId()) == typeId)
            itemTargetProgressModel.IncreaseItemTargetProgress(typeId, amount);
    }
}
