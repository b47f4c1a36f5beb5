/*
 * Parses steal settings from JSON: a number of turns, optional effect class names and a list of
 * steals. An unusable field does not stop the read but makes the result false, so after a false
 * return the object can be partly filled. Only an unusable steals array ends the read early.
 */
#include "switcher/model/component/StealComponentDescriptionDTO.h"

#include "genericswitcher/util/JSONParserUtil.h"

using GenericSwitcher::JSONParserUtil;

StealComponentDescriptionDTO::StealComponentDescriptionDTO() : knockedOutTurns(0) {}

bool StealComponentDescriptionDTO::FromJson(const Json::CJsonNode& node)
{
    bool allUsable =
        JSONParserUtil::GetIntegerFromObject(&node, "knockedOutTurns", JSONParserUtil::Required, knockedOutTurns);
    // The parser call stands to the left of && so that it runs even after an earlier field has
    // failed; the reads below keep this order.
    allUsable = JSONParserUtil::PopulateCStringVectorArray(&node, "KnockoutStealEffectClassNames",
                                                           JSONParserUtil::Optional, knockoutStealEffectClassNames) &&
                allUsable;
    const JSONParserUtil::NodeArray* elements = nullptr;
    if (!JSONParserUtil::GetArrayFromObject(&node, "steals", JSONParserUtil::Required, elements) || elements == nullptr)
        return false;
    for (const Json::CJsonNode* element : *elements)
    {
        SStealEntry steal;
        allUsable = ReadSteal(*element, steal) && allUsable;
        // Added even when ReadSteal rejects it, so the list matches the JSON array in length and
        // order.
        steals.PushBack(steal);
    }
    return allUsable;
}

bool StealComponentDescriptionDTO::ReadSteal(const Json::CJsonNode& element, SStealEntry& steal)
{
    bool allUsable = JSONParserUtil::GetUnsignedFromObject(&element, "typeId", JSONParserUtil::Required, steal.typeId);
    allUsable =
        JSONParserUtil::GetUnsignedFromObject(&element, "weight", JSONParserUtil::Required, steal.weight) && allUsable;
    allUsable = JSONParserUtil::GetBoolFromObject(&element, "stealFromPossibleSwaps", JSONParserUtil::Required,
                                                  steal.stealFromPossibleSwaps) &&
                allUsable;
    const char* animation = nullptr;
    // The name is kept as its FNV hash, not as text; a null string counts as a failure because
    // there is nothing to hash.
    if (JSONParserUtil::GetStringFromObject(&element, "stealAnimationName", JSONParserUtil::Required, animation) &&
        animation != nullptr)
        steal.stealAnimationName = CStringId::FromValue(CStringId::CalculateFNV(animation));
    else
        allUsable = false;
    return allUsable;
}
