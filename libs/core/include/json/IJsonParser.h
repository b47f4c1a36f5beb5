#pragma once
// Receives the tokens of one JSON document from Json::CJsonReader.

#include "json/JSON_parser.h"

namespace Json
{
class IJsonParser
{
public:
    virtual ~IJsonParser() {}
    // type is a JSON_type; value is null for tokens that carry none.
    virtual void Parse(int type, const JSON_value_struct* value) = 0;
    // The document was broken or cut short: whatever was built from it must not be used.
    virtual void Invalidate() = 0;
};
} // namespace Json
