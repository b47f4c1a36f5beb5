#include "genericswitcher/model/component/MatchableComponentDescriptionDTO.h"

#include "genericswitcher/util/JSONParserUtil.h"

namespace GenericSwitcher
{
MatchableComponentDescriptionDTO::MatchableComponentDescriptionDTO() : color(0) {}

bool MatchableComponentDescriptionDTO::FromJson(const Json::CJsonNode& node)
{
    // An element that is not a string gives the empty text, so later names keep their places.
    const bool names = JSONParserUtil::GetCStringArrayFromObject(&node, "matchEffectClassNames", matchEffectClassNames);
    const bool hasColor = JSONParserUtil::GetIntegerFromObject(&node, "color", JSONParserUtil::Required, color);
    return names && hasColor;
}
} // namespace GenericSwitcher
