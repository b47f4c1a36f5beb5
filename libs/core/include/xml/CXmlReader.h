#pragma once
// The engine's forgiving XML scanner. It skips comments, declarations and document types
// (with an internal subset of declarations in brackets), reads double-quoted attribute values
// and reports tags and texts to a parser. It knows no CDATA, single quotes or entity
// references: such bytes stay as written. It never reads outside the input and always
// terminates, whatever the bytes.

class IXMLParser;

class CXmlReader
{
public:
    static void ReadXml(IXMLParser& parser, const char* text, int length);
};
