/*
 * Reads the fly animation name from a JSON object. The field is required, so the parser's verdict
 * on it decides the whole read.
 */
#include "switcher/model/component/ItemTargetViewComponentDescriptionDTO.h"

#include "genericswitcher/util/JSONParserUtil.h"

using GenericSwitcher::JSONParserUtil;

ItemTargetViewComponentDescriptionDTO::ItemTargetViewComponentDescriptionDTO() : flyAnimationName("") {}

bool ItemTargetViewComponentDescriptionDTO::FromJson(const Json::CJsonNode& node)
{
    return JSONParserUtil::GetCStringFromObject(&node, "flyAnimationName", JSONParserUtil::Required, flyAnimationName);
}
