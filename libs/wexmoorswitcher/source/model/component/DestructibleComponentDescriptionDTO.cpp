/*
 * Reads the destructible settings from JSON, going on after a bad member so that the usable ones
 * are still taken.
 */
#include "genericswitcher/model/component/DestructibleComponentDescriptionDTO.h"

#include "genericswitcher/util/JSONParserUtil.h"

namespace GenericSwitcher
{
// The 0 remains when no health is given; DestructibleComponentDescription::Init turns it into 1.
DestructibleComponentDescriptionDTO::DestructibleComponentDescriptionDTO() : DestructibleSettings(0) {}

bool DestructibleComponentDescriptionDTO::FromJson(const Json::CJsonNode& node)
{
    // Every member is optional; a mistyped one keeps its default.
    bool allUsable = JSONParserUtil::GetBoolFromObject(&node, "fromOutline", JSONParserUtil::Optional, fromOutline);
    // The read stands left of the &&, so it runs even when allUsable is already false. Turned
    // around, a mistyped fromOutline would leave the later members unread.
    allUsable =
        JSONParserUtil::GetBoolFromObject(&node, "fromOwnCoordinates", JSONParserUtil::Optional, fromOwnCoordinates) &&
        allUsable;
    allUsable = JSONParserUtil::GetIntegerFromObject(&node, "health", JSONParserUtil::Optional, health) && allUsable;
    allUsable =
        JSONParserUtil::GetCStringArrayFromObject(&node, "healthStageAnimationNames", healthStageAnimationNames) &&
        allUsable;
    allUsable = JSONParserUtil::GetCStringFromObject(&node, "destructionSoundId", JSONParserUtil::Optional,
                                                     destructionSoundId) &&
                allUsable;
    return allUsable;
}
} // namespace GenericSwitcher
