/*
 * Reads the level definitions from the "starlevel" object of a JSON text, one member per level
 * with its list of star scores; each call replaces the earlier definitions.
 */
#include "core/base/CLog.h"
#include "derar/starlevel/CStarLevel.h"
#include "json/CJsonNamedNode.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"

#include <cstdlib>

namespace Derar
{
void CStarLevelProvider::InitFromJson(const char* text, int length)
{
    definitions.Clear();
    // Set even if the text turns out to be unusable, which leaves an empty list.
    initialized = true;
    Json::CJsonParser parser;
    const bool read = text != nullptr && length > 0 &&
                      Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text), length) &&
                      parser.IsValid() && parser.GetRoot() != nullptr;
    const Json::CJsonNode* levels = read ? parser.GetRoot()->GetObjectValue("starlevel") : nullptr;
    if (levels == nullptr || levels->GetType() != Json::CJsonNode::JSON_OBJECT)
    {
        CLog::Error("Star levels: the omniverse text has no \"starlevel\" object; no levels");
        return;
    }
    for (const Json::CJsonNamedNode* member : *levels->GetObject())
    {
        CStarLevelDefinition definition;
        // The member's name is the level id: "12" gives 12, and a name that is no number gives 0.
        definition.id = member->GetName() != nullptr ? std::atoi(member->GetName()) : 0;
        const Json::CJsonNode* scores = member->GetValue();
        if (scores != nullptr && scores->GetType() == Json::CJsonNode::JSON_ARRAY)
        {
            for (const Json::CJsonNode* score : *scores->GetArray())
            {
                // A score of another type becomes 0 and is not skipped, because its position
                // decides the number of stars.
                definition.starScores.PushBack(
                    score->GetType() == Json::CJsonNode::JSON_INTEGER ? static_cast<int>(score->GetInteger()) : 0);
            }
        }
        definitions.PushBack(definition);
    }
}
} // namespace Derar
