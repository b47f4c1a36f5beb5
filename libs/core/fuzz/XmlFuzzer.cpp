// Any bytes given to the XML reader build a document whose every handle and getter is safe, and
// whose lists form whole trees: every node is reached once, from the last node back, and every
// attribute belongs to one node; every name, value and text lies within the bytes read.
#include "core/base/CLog.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "xml/CXml.h"
#include "xml/CXmlDocument.h"
#include "xml/CXmlNode.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
void CheckSpan(const char* span, unsigned int length, const char* text, size_t size)
{
    if (span == nullptr ? length != 0
                        : span < text || length > size || static_cast<size_t>(span - text) > size - length)
        std::abort();
}

void CheckRange(int first, int count, int size)
{
    if (first < 0 || count < 0 || count > size || first > size - count)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    const char* text = reinterpret_cast<const char*>(data);
    Xml::CXmlDocument document;
    Xml::CXml::Parse(document, text, static_cast<unsigned int>(size));
    const CVector<Xml::CXmlDocument::SNode>& nodes = document.GetNodes();
    const CVector<Xml::CXmlDocument::SAttribute>& attributes = document.GetAttributes();

    std::vector<bool> reached(static_cast<size_t>(nodes.GetSize()), false);
    std::vector<bool> owned(static_cast<size_t>(attributes.GetSize()), false);
    // Iterative, so that deep nesting cannot exhaust the stack here. The list is whole trees one
    // after another, each ending with its top element; the root is the last of them.
    CVector<int> stack;
    for (int end = nodes.GetSize(); end > 0;)
    {
        const int top = end - 1;
        int start = top;
        stack.PushBack(top);
        while (stack.GetSize() > 0)
        {
            const int index = stack[stack.GetSize() - 1];
            stack.Resize(stack.GetSize() - 1);
            if (reached[static_cast<size_t>(index)])
                std::abort();
            reached[static_cast<size_t>(index)] = true;
            start = index < start ? index : start;

            const Xml::CXmlDocument::SNode& node = nodes[index];
            CheckSpan(node.name, node.nameLength, text, size);
            CheckSpan(node.value, node.valueLength, text, size);
            CheckRange(node.firstAttribute, node.attributeCount, attributes.GetSize());
            for (int a = node.firstAttribute; a < node.firstAttribute + node.attributeCount; ++a)
            {
                if (owned[static_cast<size_t>(a)])
                    std::abort();
                owned[static_cast<size_t>(a)] = true;
                CheckSpan(attributes[a].name, attributes[a].nameLength, text, size);
                CheckSpan(attributes[a].value, attributes[a].valueLength, text, size);
            }
            CheckRange(node.firstChild, node.childCount, nodes.GetSize());
            for (int c = 0; c < node.childCount; ++c)
                stack.PushBack(node.firstChild + c);

            const Xml::CXmlNode handle(&document, &node);
            CString value;
            handle.GetValue(value, "");
            handle.GetNameStringId();
            handle.GetAttributeInt("id", 0);
            handle.GetAttributeFloat("x", 0.0f);
            handle.GetAttributeBool("visible", false);
            handle.GetAttribute("name", value, "");
            handle.Find("object");
        }
        // The tree fills the list from its first node to its top.
        for (int index = start; index < top; ++index)
        {
            if (!reached[static_cast<size_t>(index)])
                std::abort();
        }
        end = start;
    }
    const Xml::CXmlNode root(document);
    if (root.IsNull() != (nodes.GetSize() == 0))
        std::abort();
    return 0;
}
