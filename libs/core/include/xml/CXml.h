#pragma once
// Parses XML text into a document.

namespace Xml
{
class CXmlDocument;

class CXml
{
public:
    // Replaces what the document held. True when every element was closed; the elements that
    // did close are kept either way.
    static bool Parse(CXmlDocument& document, const char* text, unsigned int length);
};
} // namespace Xml
