#pragma once
// An XML document parsed from text in a test, named like a file for the loaders' messages.

#include "xml/CXml.h"
#include "xml/CXmlDocument.h"
#include "xml/CXmlNode.h"

#include <string>

class XmlText
{
public:
    explicit XmlText(const std::string& source, const char* name = "test.xml") : text(source), document(name)
    {
        Xml::CXml::Parse(document, text.data(), static_cast<unsigned int>(text.size()));
    }
    XmlText(const XmlText&) = delete;
    XmlText& operator=(const XmlText&) = delete;

    // The root element; null for text without elements.
    Xml::CXmlNode Root() const { return Xml::CXmlNode(document); }

private:
    // The document's spans point into this text.
    std::string text;
    Xml::CXmlDocument document;
};
