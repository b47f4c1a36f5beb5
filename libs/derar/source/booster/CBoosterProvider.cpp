#include "derar/booster/CBoosterProvider.h"

#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"

#include <cstring>

namespace Derar
{
void CBoosterProvider::InitFromJson(const char* text)
{
    initialized = true;
    Json::CJsonParser parser;
    const bool read = text != nullptr &&
                      Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text),
                                              static_cast<int>(std::strlen(text))) &&
                      parser.IsValid() && parser.GetRoot() != nullptr &&
                      parser.GetRoot()->GetType() == Json::CJsonNode::JSON_OBJECT;
    const Json::CJsonNode* list = read ? parser.GetRoot()->GetObjectValue("boosterIds") : nullptr;
    if (list == nullptr || list->GetType() != Json::CJsonNode::JSON_ARRAY)
        return;
    for (const Json::CJsonNode* element : *list->GetArray())
        ids.PushBack(element->GetType() == Json::CJsonNode::JSON_INTEGER ? element->GetInteger() : 0);
}
} // namespace Derar
