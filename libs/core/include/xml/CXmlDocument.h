#pragma once
// The elements and attributes of one XML text in two flat lists. The children of an element
// are consecutive in the node list in document order, and so are its attributes; the root
// is the last node. Names, values and texts are spans into the parsed text.

#include "core/base/IUncopyable.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"

namespace Xml
{
class CXmlDocument : private IUncopyable
{
public:
    struct SNode
    {
        const char* name = nullptr;
        const char* value = nullptr; // the element's text, null when it has none
        unsigned int nameLength = 0;
        unsigned int valueLength = 0;
        int firstChild = 0; // index in the node list
        int childCount = 0;
        int firstAttribute = 0; // index in the attribute list
        int attributeCount = 0;
        int parent = -1; // used while building only
    };

    struct SAttribute
    {
        const char* name = nullptr;
        const char* value = nullptr;
        unsigned int nameLength = 0;
        unsigned int valueLength = 0;
    };

    // The name is copied; it is what the text was read from, for messages.
    explicit CXmlDocument(const char* name = nullptr) : name(name != nullptr ? name : "") {}

    const char* GetName() const { return name.Get(); }

    CVector<SNode>& GetNodes() { return nodes; }
    const CVector<SNode>& GetNodes() const { return nodes; }
    CVector<SAttribute>& GetAttributes() { return attributes; }
    const CVector<SAttribute>& GetAttributes() const { return attributes; }

private:
    CString name;
    CVector<SNode> nodes;
    CVector<SAttribute> attributes;
};
} // namespace Xml
