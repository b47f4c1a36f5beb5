/*
 * Reads an optional maxQuantity from a JSON object. It starts at 0, and the parser's verdict is
 * passed on as the result.
 */
#include "switcher/model/component/BonusQuantityComponentDescriptionDTO.h"

#include "genericswitcher/util/JSONParserUtil.h"

using GenericSwitcher::JSONParserUtil;

BonusQuantityComponentDescriptionDTO::BonusQuantityComponentDescriptionDTO() : maxQuantity(0) {}

bool BonusQuantityComponentDescriptionDTO::FromJson(const Json::CJsonNode& node)
{
    return JSONParserUtil::GetUnsignedFromObject(&node, "maxQuantity", JSONParserUtil::Optional, maxQuantity);
}
