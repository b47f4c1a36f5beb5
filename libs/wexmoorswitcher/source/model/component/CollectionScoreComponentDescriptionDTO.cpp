/*
 * Reads the score settings from JSON and reports whether both were usable, while keeping whatever
 * could be read.
 */
#include "genericswitcher/model/component/CollectionScoreComponentDescriptionDTO.h"

#include "genericswitcher/util/JSONParserUtil.h"

namespace GenericSwitcher
{
CollectionScoreComponentDescriptionDTO::CollectionScoreComponentDescriptionDTO() {}

bool CollectionScoreComponentDescriptionDTO::FromJson(const Json::CJsonNode& node)
{
    // Both members are required; a missing or mistyped one keeps its default.
    const bool hasScore =
        JSONParserUtil::GetIntegerFromObject(&node, "scorePerItem", JSONParserUtil::Required, scorePerItem);
    // Read into its own variable before the two are combined, so a bad score does not keep the
    // flag from being read.
    const bool hasFlag = JSONParserUtil::GetBoolFromObject(&node, "onlyAwardScoreIfItemTarget",
                                                           JSONParserUtil::Required, onlyAwardScoreIfItemTarget);
    return hasScore && hasFlag;
}
} // namespace GenericSwitcher
