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
    // About one element or attribute per 8 bytes, so that building rarely grows the lists.
    const int reserve = static_cast<int>(length / 8);
    document.GetNodes().Reserve(reserve);
    document.GetAttributes().Reserve(reserve);
    CXmlParser parser(document);
    CXmlReader::ReadXml(parser, text, static_cast<int>(length));
    return !parser.HasOpenElement();
}
} // namespace Xml
