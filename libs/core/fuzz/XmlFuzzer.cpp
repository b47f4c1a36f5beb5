// Any bytes given to the XML reader build a document whose every handle and getter is safe, and
// whose lists form trees: every node is reached once from the nodes that are nobody's child,
// the root among them, and every attribute belongs to one node at most; every name, value and
// text lies within the bytes read.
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

    // Each node is the child of one node at most, never its own; each attribute belongs to one
    // node at most.
    std::vector<int> parents(static_cast<size_t>(nodes.GetSize()), -1);
    std::vector<bool> owned(static_cast<size_t>(attributes.GetSize()), false);
    for (int index = 0; index < nodes.GetSize(); ++index)
    {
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
        for (int c = node.firstChild; c < node.firstChild + node.childCount; ++c)
        {
            if (c == index || parents[static_cast<size_t>(c)] >= 0)
                std::abort();
            parents[static_cast<size_t>(c)] = index;
        }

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
    // The root is nobody's child, and every node is reached from the nodes that are nobody's
    // child (elements left open at the end leave their children so): no cycle. Iterative, so
    // that deep nesting cannot exhaust the stack here.
    if (nodes.GetSize() > 0 && parents.back() >= 0)
        std::abort();
    CVector<int> stack;
    int reached = 0;
    for (int top = 0; top < nodes.GetSize(); ++top)
    {
        if (parents[static_cast<size_t>(top)] >= 0)
            continue;
        stack.PushBack(top);
        while (stack.GetSize() > 0)
        {
            const Xml::CXmlDocument::SNode& node = nodes[stack[stack.GetSize() - 1]];
            stack.Resize(stack.GetSize() - 1);
            ++reached;
            for (int c = node.firstChild; c < node.firstChild + node.childCount; ++c)
                stack.PushBack(c);
        }
    }
    if (reached != nodes.GetSize())
        std::abort();
    const Xml::CXmlNode root(document);
    if (root.IsNull() != (nodes.GetSize() == 0))
        std::abort();
    return 0;
}
