/*
 * Gives read access to a parsed document through small handles, each holding a document pointer
 * and a pointer to one of its nodes. Lookups walk index ranges in the document's flat lists:
 * children lie side by side from firstChild, attributes from firstAttribute. A failed lookup
 * returns an empty handle whose own lookups fail in turn, so calls can be chained and the caller's
 * default comes out at the end. Handles point into those lists, so the document must outlive them
 * and must not be parsed again meanwhile.
 */
#include "xml/CXmlNode.h"

#include "core/strings/CString.h"
#include "core/strings/qvString.h"

namespace
{
// Names are spans inside the XML text, so the length is compared before the characters; a null
// text matches nothing, not even an empty name.
bool SpanEquals(const char* span, unsigned int spanLength, const char* text)
{
    if (text == nullptr)
        return false;
    const unsigned long length = qvStrLen(text);
    return spanLength == length && (length == 0 || qvStrnCmp(span, text, length) == 0);
}
} // namespace

namespace Xml
{
CXmlNode::CXmlNode(const CXmlDocument& document) : document(&document), node(nullptr)
{
    // The parser adds an element after its children, so the last node is the root; with several
    // top-level elements it is the last one closed.
    const CVector<CXmlDocument::SNode>& nodes = document.GetNodes();
    if (nodes.GetSize() > 0)
        node = &nodes[nodes.GetSize() - 1];
}

int CXmlNode::GetNumChildren() const { return node != nullptr ? node->childCount : 0; }

CXmlNode CXmlNode::operator[](unsigned int i) const
{
    // The unsigned comparison also rejects a negative index from a caller, which arrives here as a
    // huge value.
    if (node == nullptr || i >= static_cast<unsigned int>(node->childCount))
        return CXmlNode();
    return CXmlNode(document, &document->GetNodes()[node->firstChild + static_cast<int>(i)]);
}

CXmlNode CXmlNode::Find(const char* name, bool /*required*/) const
{
    if (node == nullptr)
        return CXmlNode();
    const CVector<CXmlDocument::SNode>& nodes = document->GetNodes();
    // Looks at direct children only, in document order, so the first of several equal names wins.
    for (int i = 0; i < node->childCount; ++i)
    {
        const CXmlDocument::SNode& child = nodes[node->firstChild + i];
        if (SpanEquals(child.name, child.nameLength, name))
            return CXmlNode(document, &child);
    }
    return CXmlNode();
}

CXmlAttribute CXmlNode::FindAttribute(const char* name, bool /*required*/) const
{
    if (node == nullptr)
        return CXmlAttribute();
    const CVector<CXmlDocument::SAttribute>& attributes = document->GetAttributes();
    for (int i = 0; i < node->attributeCount; ++i)
    {
        const CXmlDocument::SAttribute& attribute = attributes[node->firstAttribute + i];
        if (SpanEquals(attribute.name, attribute.nameLength, name))
            return CXmlAttribute(&attribute);
    }
    return CXmlAttribute();
}

bool CXmlNode::CompareName(const char* name, bool /*required*/) const
{
    return node != nullptr && SpanEquals(node->name, node->nameLength, name);
}

CStringId CXmlNode::GetNameStringId() const
{
    if (node == nullptr || node->nameLength == 0)
        return CStringId();
    return CStringId::FromValue(CStringId::CalculateFNV(node->name, node->nameLength));
}

void CXmlNode::GetValue(CString& out, const char* defaultText, bool /*required*/) const
{
    // An element without text has a null value and takes the default, just like a missing node.
    if (node == nullptr || node->value == nullptr)
        out.Set(defaultText);
    else
        out.Set(node->value, static_cast<int>(node->valueLength));
}

const char* CXmlNode::GetValue(unsigned int& length, bool /*required*/) const
{
    if (node == nullptr || node->value == nullptr)
    {
        length = 0;
        return nullptr;
    }
    length = node->valueLength;
    return node->value;
}

// A missing node or attribute needs no test here: the empty attribute returns defaultValue.
int CXmlNode::GetAttributeInt(const char* name, int defaultValue, bool required) const
{
    return FindAttribute(name, required).GetValueInt(defaultValue, required);
}

float CXmlNode::GetAttributeFloat(const char* name, float defaultValue, bool required) const
{
    return FindAttribute(name, required).GetValueFloat(defaultValue, required);
}

bool CXmlNode::GetAttributeBool(const char* name, bool defaultValue, bool required) const
{
    return FindAttribute(name, required).GetValueBool(defaultValue, required);
}

CStringId CXmlNode::GetAttributeStringId(const char* name, const CStringId& defaultValue, bool required) const
{
    return FindAttribute(name, required).GetValueStringId(defaultValue, required);
}

void CXmlNode::GetAttribute(const char* name, CString& out, const char* defaultText, bool required) const
{
    FindAttribute(name, required).GetValue(out, defaultText, required);
}

const char* CXmlNode::GetAttribute(const char* name, unsigned int& length, bool required) const
{
    return FindAttribute(name, required).GetValue(length, required);
}
} // namespace Xml
