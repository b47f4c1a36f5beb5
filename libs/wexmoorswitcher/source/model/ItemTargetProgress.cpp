/*
 * Counts progress towards one item target and saves the count together with the target itself.
 */
#include "genericswitcher/model/ItemTargetProgress.h"

#include "genericswitcher/model/ItemTarget.h"
#include "genericswitcher/util/JsonValueUtil.h"
#include "json/CJsonNode.h"

namespace GenericSwitcher
{
void ItemTargetProgress::IncreaseProgressAmount(int amount)
{
    // Wraps like the counter it stands for instead of overflowing.
    progressAmount = static_cast<int>(static_cast<unsigned int>(progressAmount) + static_cast<unsigned int>(amount));
}

bool ItemTargetProgress::HasBeenHit() const
{
    // Checked before the cast, which would turn -1 into the largest unsigned value and so reach
    // any target. Going past the amount counts as a hit, and a target of 0 is hit from the start.
    if (progressAmount < 0)
        return false;
    return static_cast<unsigned int>(progressAmount) >= itemTarget->GetAmount();
}

void ItemTargetProgress::FromJsonObject(const Json::CJsonNode& node)
{
    progressAmount = static_cast<int>(JsonValueUtil::GetIntegerOrZero(node, "progressAmount"));
    const Json::CJsonNode* target = node.GetObjectValue("itemTarget");
    // The target is overwritten in place, so everyone sharing it sees the loaded values; without a
    // saved object it stays as it is.
    if (target != nullptr && target->GetType() == Json::CJsonNode::JSON_OBJECT)
        itemTarget->FromJsonObject(*target);
}

void ItemTargetProgress::ToJsonObject(Json::CJsonNode& node) const
{
    node.AddObjectValue("progressAmount", static_cast<long long>(progressAmount));
    Json::CJsonNode* target = node.AddObjectValue("itemTarget", Json::CJsonNode::JSON_OBJECT);
    itemTarget->ToJsonObject(*target);
}
} // namespace GenericSwitcher
