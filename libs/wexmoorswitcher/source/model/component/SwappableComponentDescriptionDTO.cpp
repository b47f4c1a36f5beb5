#include "genericswitcher/model/component/SwappableComponentDescriptionDTO.h"

#include "genericswitcher/util/JSONParserUtil.h"

namespace GenericSwitcher
{
SwappableComponentDescriptionDTO::SwappableComponentDescriptionDTO() {}

bool SwappableComponentDescriptionDTO::FromJson(const Json::CJsonNode& node)
{
    // Each list stops at its first element of the wrong type, keeping those before it.
    const bool names = JSONParserUtil::PopulateCStringVectorArray(&node, "swapEffectClassNames",
                                                                  JSONParserUtil::Optional, swapEffectClassNames);
    const bool valid = JSONParserUtil::PopulateUnsignedVectorArray(&node, "validSwapEffectIds",
                                                                   JSONParserUtil::Optional, validSwapEffectIds);
    const bool invalid = JSONParserUtil::PopulateUnsignedVectorArray(&node, "invalidSwapEffectIds",
                                                                     JSONParserUtil::Optional, invalidSwapEffectIds);
    // A list that is there but is no array is left empty; it is still worth a warning.
    const char* const lists[] = {"swapEffectClassNames", "validSwapEffectIds", "invalidSwapEffectIds"};
    bool arrays = true;
    for (const char* list : lists)
    {
        const JSONParserUtil::NodeArray* elements = nullptr;
        arrays = JSONParserUtil::GetArrayFromObject(&node, list, JSONParserUtil::Optional, elements) && arrays;
    }
    return names && valid && invalid && arrays;
}
} // namespace GenericSwitcher
