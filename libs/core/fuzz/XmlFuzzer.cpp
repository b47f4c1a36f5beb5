// Any bytes given to the XML reader build a document whose every handle and getter is safe.
#include "core/base/CLog.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "xml/CXml.h"
#include "xml/CXmlDocument.h"
#include "xml/CXmlNode.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    Xml::CXmlDocument document;
    Xml::CXml::Parse(document, reinterpret_cast<const char*>(data), static_cast<unsigned int>(size));

    // Iterative, so that deep nesting cannot exhaust the stack here.
    CVector<Xml::CXmlNode> stack;
    stack.PushBack(Xml::CXmlNode(document));
    int visited = 0;
    while (stack.GetSize() > 0)
    {
        const Xml::CXmlNode node = stack[stack.GetSize() - 1];
        stack.Resize(stack.GetSize() - 1);
        ++visited;
        CString text;
        node.GetValue(text, "");
        node.GetNameStringId();
        node.GetAttributeInt("id", 0);
        node.GetAttributeFloat("x", 0.0f);
        node.GetAttributeBool("visible", false);
        node.GetAttribute("name", text, "");
        node.Find("object");
        for (int i = 0; i < node.GetNumChildren(); ++i)
            stack.PushBack(node[static_cast<unsigned int>(i)]);
    }
    return visited >= 0 ? 0 : 1;
}
