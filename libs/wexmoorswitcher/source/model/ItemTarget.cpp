/*
 * Reads and writes an item target's type and amount as JSON; both directions must use the same
 * keys. Writing goes through long long, so an unsigned amount above INT_MAX keeps its value.
 */
#include "genericswitcher/model/ItemTarget.h"

#include "genericswitcher/util/JsonValueUtil.h"
#include "json/CJsonNode.h"

namespace GenericSwitcher
{
void ItemTarget::FromJsonObject(const Json::CJsonNode& node)
{
    typeId = static_cast<int>(JsonValueUtil::GetIntegerOrZero(node, "typeId"));
    amount = static_cast<unsigned int>(JsonValueUtil::GetIntegerOrZero(node, "amount"));
}

void ItemTarget::ToJsonObject(Json::CJsonNode& node) const
{
    node.AddObjectValue("typeId", static_cast<long long>(typeId));
    node.AddObjectValue("amount", static_cast<long long>(amount));
}
} // namespace GenericSwitcher
