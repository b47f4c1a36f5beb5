#pragma once
// Builds a document from the scanner's reports. Open elements and finished children wait in a
// pending list; when an element closes, its children move to the document together. One
// missing end tag is repaired: the end tag of the parent closes the open child first.

#include "core/containers/CVector.h"
#include "xml/CXmlDocument.h"
#include "xml/IXMLParser.h"

namespace Xml
{
class CXmlParser : public IXMLParser
{
public:
    explicit CXmlParser(CXmlDocument& document);

    void StartTag(const char* name, unsigned int length, unsigned int line) override;
    void SetTagValue(const char* text, unsigned int length, unsigned int line) override;
    void SetTagAttribute(const char* name, unsigned int nameLength, const char* value,
                         unsigned int valueLength) override;
    void EndTag(const char* name, unsigned int length, unsigned int line) override;

    // True while some element has not been closed.
    bool HasOpenElement() const { return current >= 0; }

private:
    void Close(int index);

    CXmlDocument& document;
    CVector<CXmlDocument::SNode> pending;
    int current; // pending index of the innermost open element, -1 for none
};
} // namespace Xml
