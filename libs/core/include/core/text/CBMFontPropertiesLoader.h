#pragma once
// Reads a BMFont descriptor in its XML form into a bitmap font: the common metrics and one
// glyph per <char> of <chars>. Kerning and everything else is ignored.

class CBitmapFont;

namespace Xml
{
class CXmlDocument;
}

class CBMFontPropertiesLoader
{
public:
    // lineSpacing is added to the file's line height. True when the root is <font> and every
    // glyph was read; a missing or malformed file leaves the font as it was (logged).
    static bool Load(CBitmapFont* font, const char* path, int lineSpacing);
    // The same from a parsed descriptor; name is used in messages.
    static bool Load(CBitmapFont* font, const Xml::CXmlDocument& document, const char* name, int lineSpacing);
};
