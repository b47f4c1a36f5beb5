/*
 * Reads the list of remove effect class names from JSON and passes on the parser's verdict as its
 * own result.
 */
#include "genericswitcher/model/component/RemovableComponentDescriptionDTO.h"

#include "genericswitcher/util/JSONParserUtil.h"

namespace GenericSwitcher
{
RemovableComponentDescriptionDTO::RemovableComponentDescriptionDTO() {}

bool RemovableComponentDescriptionDTO::FromJson(const Json::CJsonNode& node)
{
    return JSONParserUtil::GetCStringArrayFromObject(&node, "removeEffectClassNames", removeEffectClassNames);
}
} // namespace GenericSwitcher
