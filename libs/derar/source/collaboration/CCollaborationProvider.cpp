#include "derar/collaboration/CCollaborationProvider.h"

#include "core/base/CLog.h"
#include "json/CJsonNamedNode.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"

#include <cstdlib>
#include <cstring>

namespace Derar
{
void CCollaborationProvider::InitFromJson(const char* text)
{
    definitions.Clear();
    initialized = true;
    Json::CJsonParser parser;
    const bool read = text != nullptr &&
                      Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text),
                                              static_cast<int>(std::strlen(text))) &&
                      parser.IsValid() && parser.GetRoot() != nullptr &&
                      parser.GetRoot()->GetType() == Json::CJsonNode::JSON_OBJECT;
    const Json::CJsonNode* gates = read ? parser.GetRoot()->GetObjectValue("collaboration") : nullptr;
    if (gates == nullptr || gates->GetType() != Json::CJsonNode::JSON_OBJECT)
        return;
    for (const Json::CJsonNamedNode* member : *gates->GetObject())
    {
        CCollaborationContainerDefinition definition;
        definition.id = member->GetName() != nullptr ? std::atoi(member->GetName()) : 0;
        const Json::CJsonNode* count = member->GetValue();
        const long long slots =
            count != nullptr && count->GetType() == Json::CJsonNode::JSON_INTEGER ? count->GetInteger() : 0;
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
