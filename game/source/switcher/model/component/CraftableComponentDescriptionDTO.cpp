/*
 * Reads a required id from a JSON object. On a fresh object, a missing id leaves it at -1.
 */
#include "switcher/model/component/CraftableComponentDescriptionDTO.h"

#include "genericswitcher/util/JSONParserUtil.h"

using GenericSwitcher::JSONParserUtil;

CraftableComponentDescriptionDTO::CraftableComponentDescriptionDTO() : id(-1) {}

bool CraftableComponentDescriptionDTO::FromJson(const Json::CJsonNode& node)
{
    if (node.GetType() != Json::CJsonNode::JSON_OBJECT || node.GetObjectValue("id") == nullptr)
        return false;
    if (JSONParserUtil::GetIntegerFromObject(&node, "id", JSONParserUtil::Required, id))
        return true;
    // An id that is present but unreadable ends as 0, unlike a missing one.
    id = 0;
    return false;
}
