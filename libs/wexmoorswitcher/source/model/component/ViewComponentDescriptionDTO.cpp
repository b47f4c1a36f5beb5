#include "genericswitcher/model/component/ViewComponentDescriptionDTO.h"

#include "genericswitcher/util/JSONParserUtil.h"

namespace GenericSwitcher
{
bool ViewComponentDescriptionDTO::FromJson(const Json::CJsonNode& node)
{
    const JSONParserUtil::NodeArray* elements = nullptr;
    if (!JSONParserUtil::GetArrayFromObject(&node, "elements", JSONParserUtil::Optional, elements))
        return false;
    bool allUsable = true;
    for (int i = 0; elements != nullptr && i < elements->GetSize(); ++i)
    {
        // An element without a usable scene id still takes its place, with the empty id.
        CString movieClipId("");
        allUsable = JSONParserUtil::GetCStringFromObject((*elements)[i], "movieClipId", JSONParserUtil::Required,
                                                         movieClipId) &&
                    allUsable;
        elementMovieClipIds.PushBack(movieClipId);
    }
    return allUsable;
}
} // namespace GenericSwitcher
