/*
 * Reads an unsigned number from a JSON object, with 0 for a missing key or a non-integer value.
 */
#include "shell/util/JsonMembers.h"

#include "json/CJsonNode.h"

unsigned int JsonMembers::Number(const Json::CJsonNode& entry, const char* key)
{
    const Json::CJsonNode* value = entry.GetObjectValue(key);
    return value != nullptr && value->GetType() == Json::CJsonNode::JSON_INTEGER
               ? static_cast<unsigned int>(value->GetInteger())
               : 0;
}
