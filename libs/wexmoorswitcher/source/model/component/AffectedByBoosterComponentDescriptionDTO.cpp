#include "genericswitcher/model/component/AffectedByBoosterComponentDescriptionDTO.h"

#include "genericswitcher/util/JSONParserUtil.h"

namespace GenericSwitcher
{
AffectedByBoosterComponentDescriptionDTO::AffectedByBoosterComponentDescriptionDTO() {}

bool AffectedByBoosterComponentDescriptionDTO::FromJson(const Json::CJsonNode& node)
{
    // An element that is not an integer reads as 0.
    return JSONParserUtil::GetUnsignedArrayFromObject(&node, "boosterIds", boosterIds);
}
} // namespace GenericSwitcher
