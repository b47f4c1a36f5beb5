/*
 * Turns an XML document with a <Fonts> root into registrations on a CFonts object. Load walks the
 * root's children in document order and picks one of three Add methods by element name. Before
 * that walk it gathers the bitmap fonts' picture names and passes them on in one call; the public
 * DecodeAhead does just this step, so a caller can run it ahead of Load. Nothing is kept between
 * calls, and each of the two public methods opens the file for itself.
 */
#include "core/text/CFontsLoader.h"

#include "core/base/CLog.h"
#include "core/math/CVector2f.h"
#include "core/sceneloading/CXmlObjectsParser.h"
#include "core/strings/CStaticString.h"
#include "core/strings/CString.h"
#include "core/text/CFonts.h"
#include "xml/CXmlAttribute.h"
#include "xml/CXmlFile.h"
#include "xml/CXmlNode.h"

#include <climits>

namespace
{
typedef CStaticString<256> CAttributeText;

// The font's offset is the file's offsetY negated; the one value without a negation stays put.
int Negate(int value) { return value == INT_MIN ? INT_MAX : -value; }

void ReadText(const Xml::CXmlNode& node, const char* name, CAttributeText& out)
{
    unsigned int length = 0;
    const char* value = node.GetAttribute(name, length);
    out.Set(value, static_cast<int>(length));
}

// The "Scale" child. Absent, the scale is (0, 0) and the font draws nothing visible, which is
// worth a word in the log.
Math::CVector2f ReadScale(const Xml::CXmlNode& entry, const char* path, const char* fontName)
{
    Math::CVector2f scale(0.0f, 0.0f);
    if (!CXmlObjectsParser::ParseVector2f(entry.Find("Scale"), scale))
        CLog::Warning("Fonts %s: font \"%s\" has no <Scale> and draws nothing visible", path, fontName);
    return scale;
}
} // namespace

namespace
{
// Collects the texture names of the BitmapFont children and hands them over together. Entries with
// an empty texture are left out, while a picture named by two fonts is listed twice. Callers
// inside CFontsLoader must write ::DecodeAhead, because the plain name finds the member function
// first.
void DecodeAhead(CFonts& fonts, const Xml::CXmlNode& root)
{
    CVector<CString> pictures;
    for (int i = 0; i < root.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode entry = root[static_cast<unsigned int>(i)];
        CAttributeText texture;
        ReadText(entry, "texture", texture);
        if (entry.CompareName("BitmapFont") && texture.Get()[0] != '\0')
            pictures.PushBack(CString(texture.Get()));
    }
    fonts.DecodeBitmapTexturesAhead(pictures);
}
} // namespace

void CFontsLoader::DecodeAhead(CFonts& fonts, const char* path)
{
    Xml::CXmlFile file(path);
    Xml::CXmlNode root(file);
    // A file without fonts is reported by Load.
    if (root.CompareName("Fonts"))
        ::DecodeAhead(fonts, root);
}

void CFontsLoader::Load(CFonts& fonts, const char* path)
{
    // Stands in for a null path in the log messages, since a null pointer must not be formatted
    // with %s.
    const char* fileName = path != nullptr ? path : "(null)";
    Xml::CXmlFile file(path);
    Xml::CXmlNode root(file);
    if (!root.CompareName("Fonts"))
    {
        CLog::Error("Fonts %s: missing or without a <Fonts> root; no fonts registered", fileName);
        return;
    }
    // The bitmap fonts' pictures decode side by side while the fonts are added one by one.
    ::DecodeAhead(fonts, root);
    // Children with any other element name fall through all three branches and are skipped without
    // a log entry.
    for (int i = 0; i < root.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode entry = root[static_cast<unsigned int>(i)];
        // The text form of the name serves the warning in ReadScale only; the font is registered
        // under nameId.
        CAttributeText name;
        ReadText(entry, "name", name);
        const CStringId nameId = entry.GetAttributeStringId("name", CStringId());
        const CStringId shader = entry.GetAttributeStringId("shader", CStringId());
        if (entry.CompareName("BitmapFont"))
        {
            CAttributeText texture;
            CAttributeText bmProperties;
            ReadText(entry, "texture", texture);
            ReadText(entry, "bmProperties", bmProperties);
            // Only bitmap fonts have their offsetY read as an integer and negated. The other two
            // kinds pass offsetX and offsetY on as floats with the sign they have in the file.
            fonts.AddBitmapFont(nameId, texture.Get(), bmProperties.Get(), shader,
                                entry.GetAttributeInt("charWidth", 32), entry.GetAttributeInt("charHeight", 32),
                                entry.GetAttributeInt("mapWidth", 16), entry.GetAttributeInt("mapHeight", 8),
                                entry.GetAttributeInt("lineSpacing", 0), entry.GetAttributeInt("characterSpacing", 0),
                                ReadScale(entry, fileName, name.Get()), Negate(entry.GetAttributeInt("offsetY", 0)),
                                entry.GetAttributeBool("useSdf", false));
        }
        else if (entry.CompareName("UnicodeFont"))
        {
            CAttributeText fontFile;
            ReadText(entry, "filename", fontFile);
            fonts.AddUnicodeFont(
                nameId, fontFile.Get(), shader,
                Math::CVector2f(entry.GetAttributeFloat("offsetX", 0.0f), entry.GetAttributeFloat("offsetY", 0.0f)),
                entry.GetAttributeFloat("lineHeight", 0.0f), ReadScale(entry, fileName, name.Get()));
        }
        else if (entry.CompareName("SystemFont"))
        {
            CAttributeText fontName;
            ReadText(entry, "fontName", fontName);
            fonts.AddSystemFont(
                nameId, fontName.Get(), shader,
                Math::CVector2f(entry.GetAttributeFloat("offsetX", 0.0f), entry.GetAttributeFloat("offsetY", 0.0f)),
                ReadScale(entry, fileName, name.Get()));
        }
    }
}
