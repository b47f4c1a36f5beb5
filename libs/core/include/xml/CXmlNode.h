#pragma once
// A copyable handle on one element of a parsed document, valid while the document lives.
// Missing elements are null handles: they have no children, and every getter on them returns
// the caller's default. Names are compared exactly, case included.

#include "core/strings/CStringId.h"
#include "xml/CXmlAttribute.h"
#include "xml/CXmlDocument.h"

class CString;

namespace Xml
{
class CXmlNode
{
public:
    CXmlNode() : document(nullptr), node(nullptr) {}
    // The root: the last node of the document; null for an empty document.
    explicit CXmlNode(const CXmlDocument& document);
    CXmlNode(const CXmlDocument* document, const CXmlDocument::SNode* node) : document(document), node(node) {}

    bool IsNull() const { return node == nullptr; }
    // What the document was read from, for messages; empty for a null node.
    const char* GetDocumentName() const
    {
        return document != nullptr && document->GetName() != nullptr ? document->GetName() : "";
    }

    int GetNumChildren() const;
    // Child i in document order; null when i is not below GetNumChildren().
    CXmlNode operator[](unsigned int i) const;
    // The first child of that name, or a null node.
    CXmlNode Find(const char* name, bool required = false) const;
    CXmlAttribute FindAttribute(const char* name, bool required = false) const;
    bool CompareName(const char* name, bool required = false) const;
    // 0 for a null node or an empty name.
    CStringId GetNameStringId() const;

    // The element's text (from its first non-space byte, trailing spaces kept), or defaultText
    // when the node is null or has no text.
    void GetValue(CString& out, const char* defaultText, bool required = false) const;
    // The text, not terminated, and its length; null and 0 when there is none.
    const char* GetValue(unsigned int& length, bool required = false) const;

    int GetAttributeInt(const char* name, int defaultValue, bool required = false) const;
    float GetAttributeFloat(const char* name, float defaultValue, bool required = false) const;
    bool GetAttributeBool(const char* name, bool defaultValue, bool required = false) const;
    CStringId GetAttributeStringId(const char* name, const CStringId& defaultValue, bool required = false) const;
    void GetAttribute(const char* name, CString& out, const char* defaultText, bool required = false) const;
    const char* GetAttribute(const char* name, unsigned int& length, bool required = false) const;

private:
    const CXmlDocument* document;
    const CXmlDocument::SNode* node;
};
} // namespace Xml
