#pragma once
// A JSON text parsed for a test; the tree lives as long as the document.

#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"

#include <cstring>

class JsonTestDocument
{
public:
    explicit JsonTestDocument(const char* text)
    {
        Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text),
                                static_cast<int>(std::strlen(text)));
    }

    // Null when the text is not one complete document.
    const Json::CJsonNode* Root() const { return parser.GetRoot(); }

private:
    Json::CJsonParser parser;
};
