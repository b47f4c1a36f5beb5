/*
 * Reads the booster type ids from a JSON text and, where present, the ids that are unlocked from
 * the start.
 */
#include "derar/booster/CBoosterProvider.h"

#include "derar/core/ProviderJson.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"

namespace Derar
{
void CBoosterProvider::InitFromJson(const char* text)
{
    // Set before parsing, so a text without "boosterIds" counts as initialized too.
    initialized = true;
    Json::CJsonParser parser;
    const Json::CJsonNode* list = FindProviderMember(parser, text, "boosterIds", Json::CJsonNode::JSON_ARRAY);
    if (list == nullptr)
        return;
    // An entry that is not an integer keeps its place as 0, whereas the loop below drops it.
    for (const Json::CJsonNode* element : *list->GetArray())
        ids.PushBack(element->GetType() == Json::CJsonNode::JSON_INTEGER ? element->GetInteger() : 0);
    const Json::CJsonNode* root = parser.GetRoot();
    const Json::CJsonNode* unlocked = root->GetObjectValue("unlockedBoosterIds");
    if (unlocked == nullptr || unlocked->GetType() != Json::CJsonNode::JSON_ARRAY)
        return;
    for (const Json::CJsonNode* element : *unlocked->GetArray())
    {
        if (element->GetType() == Json::CJsonNode::JSON_INTEGER)
            unlockedIds.PushBack(element->GetInteger());
    }
}
} // namespace Derar
