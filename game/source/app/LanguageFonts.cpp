#include "app/LanguageFonts.h"

#include "core/base/CLog.h"
#include "core/math/CVector2f.h"
#include "core/sceneloading/CXmlObjectsParser.h"
#include "core/strings/CStaticString.h"
#include "core/strings/CStringId.h"
#include "core/text/CFonts.h"
#include "xml/CXmlFile.h"
#include "xml/CXmlNode.h"

namespace
{
// The bitmap fonts put a text's baseline on its origin, the Unicode font the top of what it
// draws: lifted by a capital's height (DejaVu's, in em) the stand-ins sit where the bitmap texts
// sat, inside their buttons and plates.
const float CAPITAL_HEIGHT = 0.73f;
} // namespace

int LanguageFonts::RegisterUnicodeUnderBitmapNames(CFonts& fonts, const char* path)
{
    const char* fileName = path != nullptr ? path : "(null)";
    Xml::CXmlFile file(path);
    Xml::CXmlNode root(file);
    if (!root.CompareName("Fonts"))
        return 0;
    const CStringId unicodeName(UNICODE_FONT);
    int unicodeIndex = -1;
    for (int i = 0; i < root.GetNumChildren() && unicodeIndex < 0; ++i)
    {
        const Xml::CXmlNode entry = root[static_cast<unsigned int>(i)];
        if (entry.CompareName("UnicodeFont") && entry.GetAttributeStringId("name", CStringId()) == unicodeName)
            unicodeIndex = i;
    }
    if (unicodeIndex < 0)
    {
        CLog::Error("Fonts %s: no UnicodeFont \"%s\"; the language's texts print with the bitmap fonts", fileName,
                    UNICODE_FONT);
        return 0;
    }
    // Read as the fonts loader reads the entry, so the stand-ins print as the Unicode font does.
    const Xml::CXmlNode unicode = root[static_cast<unsigned int>(unicodeIndex)];
    unsigned int length = 0;
    const char* value = unicode.GetAttribute("filename", length);
    CStaticString<256> fontFile;
    fontFile.Set(value, static_cast<int>(length));
    const CStringId shader = unicode.GetAttributeStringId("shader", CStringId());
    const Math::CVector2f offset(unicode.GetAttributeFloat("offsetX", 0.0f),
                                 unicode.GetAttributeFloat("offsetY", 0.0f) - CAPITAL_HEIGHT);
    const float lineHeight = unicode.GetAttributeFloat("lineHeight", 0.0f);
    Math::CVector2f scale(0.0f, 0.0f);
    CXmlObjectsParser::ParseVector2f(unicode.Find("Scale"), scale);

    int registered = 0;
    for (int i = 0; i < root.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode entry = root[static_cast<unsigned int>(i)];
        if (!entry.CompareName("BitmapFont"))
            continue;
        const CStringId name = entry.GetAttributeStringId("name", CStringId());
        const bool known = fonts.GetFont(name) != nullptr;
        fonts.AddUnicodeFont(name, fontFile.Get(), shader, offset, lineHeight, scale);
        if (!known && fonts.GetFont(name) != nullptr)
            ++registered;
    }
    CLog::Info("Fonts %s: %d bitmap fonts print with \"%s\" (%s)", fileName, registered, UNICODE_FONT, fontFile.Get());
    return registered;
}
