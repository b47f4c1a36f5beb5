/*
 * Builds a document's flat node and attribute lists from the tag events of a reader. Open elements
 * and finished children wait in pending, and current is the index of the innermost open element,
 * or -1 outside any. Closing an element moves its children to the document together, which keeps
 * them contiguous; the element itself follows when its parent closes.
 */
#include "xml/CXmlParser.h"

#include "core/strings/qvString.h"

namespace
{
bool NameEquals(const Xml::CXmlDocument::SNode& node, const char* name, unsigned int length)
{
    return node.nameLength == length && (length == 0 || qvStrnCmp(node.name, name, length) == 0);
}
} // namespace

namespace Xml
{
CXmlParser::CXmlParser(CXmlDocument& document) : document(document), pending(64), current(-1) {}

void CXmlParser::StartTag(const char* name, unsigned int length, unsigned int /*line*/)
{
    CXmlDocument::SNode node;
    node.name = name;
    node.nameLength = length;
    node.parent = current;
    current = pending.PushBack(node);
}

void CXmlParser::SetTagValue(const char* text, unsigned int length, unsigned int /*line*/)
{
    if (current < 0)
        return;
    // Text after a child element replaces the text before it, as only one span is kept.
    pending[current].value = text;
    pending[current].valueLength = length;
}

void CXmlParser::SetTagAttribute(const char* name, unsigned int nameLength, const char* value, unsigned int valueLength)
{
    if (current < 0)
        return;
    CVector<CXmlDocument::SAttribute>& attributes = document.GetAttributes();
    CXmlDocument::SAttribute attribute;
    attribute.name = name;
    attribute.nameLength = nameLength;
    attribute.value = value;
    attribute.valueLength = valueLength;
    const int index = attributes.PushBack(attribute);
    CXmlDocument::SNode& node = pending[current];
    // Attributes arrive before any child starts, so one start index and a count cover them.
    if (node.attributeCount == 0)
        node.firstAttribute = index;
    ++node.attributeCount;
}

void CXmlParser::EndTag(const char* name, unsigned int length, unsigned int /*line*/)
{
    if (current < 0)
        return;
    if (NameEquals(pending[current], name, length))
    {
        Close(current);
        return;
    }
    const int parent = pending[current].parent;
    // An end tag may skip one unclosed element: with b open inside a, the end of a closes both.
    // One that matches neither is ignored.
    if (parent >= 0 && NameEquals(pending[parent], name, length))
    {
        Close(current);
        Close(parent);
    }
}

void CXmlParser::Close(int index)
{
    CVector<CXmlDocument::SNode>& nodes = document.GetNodes();
    // Everything pending after the innermost open element is a finished direct child of it;
    // deeper descendants moved to the document when those children closed.
    CXmlDocument::SNode& node = pending[index];
    // With a at 0 and its finished children at 1 and 2, this gives 3 - 0 - 1 = 2.
    node.childCount = pending.GetSize() - index - 1;
    if (node.childCount > 0)
    {
        node.firstChild = nodes.GetSize();
        for (int i = index + 1; i < pending.GetSize(); ++i)
            nodes.PushBack(pending[i]);
        pending.Resize(index + 1);
    }
    current = pending[index].parent;
    if (current < 0)
    {
        // A top-level element has no parent to move it later, so it goes to the document now,
        // after its children.
        nodes.PushBack(pending[index]);
        pending.Resize(index);
    }
}
} // namespace Xml
