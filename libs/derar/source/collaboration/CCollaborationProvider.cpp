/*
 * Rebuilds the gate definitions from the "collaboration" object of a JSON text: a member's name
 * becomes the gate id, its integer value the slot count.
 */
#include "derar/collaboration/CCollaborationProvider.h"

#include "core/base/CLog.h"
#include "derar/core/ProviderJson.h"
#include "json/CJsonNamedNode.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"

#include <cstdlib>

namespace Derar
{
void CCollaborationProvider::InitFromJson(const char* text)
{
    definitions.Clear();
    // Set before the lookup, so a text without the object still leaves this initialized, with no
    // definitions.
    initialized = true;
    Json::CJsonParser parser;
    const Json::CJsonNode* gates = FindProviderMember(parser, text, "collaboration", Json::CJsonNode::JSON_OBJECT);
    if (gates == nullptr)
        return;
    for (const Json::CJsonNamedNode* member : *gates->GetObject())
    {
        CCollaborationContainerDefinition definition;
        definition.id = member->GetName() != nullptr ? std::atoi(member->GetName()) : 0;
        const Json::CJsonNode* count = member->GetValue();
        const long long slots =
            count != nullptr && count->GetType() == Json::CJsonNode::JSON_INTEGER ? count->GetInteger() : 0;
        // Checked on the long long, since the cast to int could turn a huge value into a small
        // one. A count that is no integer became 0 and is kept.
        if (slots < 0 || slots > MAX_SLOTS)
        {
            CLog::Error("Collaboration: gate %d asks %lld slots; refused, it gets none", definition.id, slots);
            continue;
        }
        definition.slotCount = static_cast<int>(slots);
        definitions.PushBack(definition);
    }
}
} // namespace Derar
