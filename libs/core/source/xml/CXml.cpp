#include "xml/CXml.h"

#include "xml/CXmlDocument.h"
#include "xml/CXmlParser.h"
#include "xml/CXmlReader.h"

#include <climits>

namespace Xml
{
bool CXml::Parse(CXmlDocument& document, const char* text, unsigned int length)
{
    document.GetNodes().Clear();
    document.GetAttributes().Clear();
    if (text == nullptr || length == 0)
        return true;
    if (length > INT_MAX)
        length = INT_MAX;
    // The lists grow with what the document holds; reserving by the text's length would cost
    // a comment or a long text as much as that many elements.
    CXmlParser parser(document);
    CXmlReader::ReadXml(parser, text, static_cast<int>(length));
    return !parser.HasOpenElement();
}
} // namespace Xml
