#pragma once
// Reads the layout of a text from an XML element: font, limits, pivot, size, colours,
// alignments, overflow, shadow, outline and gradient. Shared by "Text" elements and styles.

struct SFontTextProperties;

namespace Xml
{
class CXmlNode;
}

class CTextStylesLoader
{
public:
    // What the element says goes over properties; anything absent stays, except the font,
    // which becomes 0 (so that the loader's default applies). Shadow, outline and gradient are
    // only ever switched on here. Returns true.
    static bool ParseStyleNode(const Xml::CXmlNode& node, SFontTextProperties& properties);
};
