#pragma once
// How the providers read their part of the game-service configuration: a JSON object whose
// member of the provider's name holds its definitions.

#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"

#include <cstring>

namespace Derar
{
// The member name of the object in text, read into parser, when it is of the type; null for
// unreadable text, another root, or a member missing or of another type. It lives as long as
// the parser.
inline const Json::CJsonNode* FindProviderMember(Json::CJsonParser& parser, const char* text, const char* name,
                                                 Json::CJsonNode::EType type)
{
    const bool read = text != nullptr &&
                      Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text),
                                              static_cast<int>(std::strlen(text))) &&
                      parser.IsValid() && parser.GetRoot() != nullptr &&
                      parser.GetRoot()->GetType() == Json::CJsonNode::JSON_OBJECT;
    const Json::CJsonNode* member = read ? parser.GetRoot()->GetObjectValue(name) : nullptr;
    return member != nullptr && member->GetType() == type ? member : nullptr;
}
} // namespace Derar
