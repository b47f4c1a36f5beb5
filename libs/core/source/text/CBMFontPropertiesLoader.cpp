/*
 * Reads a BMFont XML descriptor into a CBitmapFont: line metrics from the common element, then a
 * glyph from each usable char element. The path overload opens the file and hands it to the
 * document overload, which does the work. Metrics are set before the atlas size is checked, so a
 * load that fails there can still have changed them.
 */
#include "core/text/CBMFontPropertiesLoader.h"

#include "core/base/CLog.h"
#include "core/text/CBitmapFont.h"
#include "xml/CXmlFile.h"
#include "xml/CXmlNode.h"

namespace
{
// Glyphs per font: BMFont files of the largest scripts stay far below it, and a hostile count
// must not reserve without bound.
const int MAX_CHARS = 65536;
} // namespace

bool CBMFontPropertiesLoader::Load(CBitmapFont* font, const char* path, int lineSpacing)
{
    if (font == nullptr)
        return false;
    Xml::CXmlFile file(path);
    // The name is printed with %s in the log messages, which must not receive a null pointer.
    return Load(font, file, path != nullptr ? path : "(null)", lineSpacing);
}

bool CBMFontPropertiesLoader::Load(CBitmapFont* font, const Xml::CXmlDocument& document, const char* name,
                                   int lineSpacing)
{
    if (font == nullptr)
        return false;
    Xml::CXmlNode root(document);
    if (!root.CompareName("font"))
    {
        CLog::Error("Bitmap font %s: missing or without a <font> root; the font draws no glyphs", name);
        return false;
    }
    const Xml::CXmlNode common = root.Find("common");
    const int scaleW = common.GetAttributeInt("scaleW", 0);
    const int scaleH = common.GetAttributeInt("scaleH", 0);
    if (!common.IsNull())
    {
        font->SetBase(common.GetAttributeInt("base", 0));
        // The descriptor's line height takes the place of the one given at construction, so the
        // spacing has to be added here again.
        font->SetLineHeight(common.GetAttributeInt("lineHeight", 0) + lineSpacing);
    }
    if (scaleW <= 0 || scaleH <= 0)
    {
        // Texture coordinates are divided by the atlas size.
        CLog::Error("Bitmap font %s: atlas size %d x %d is not positive; no glyphs read", name, scaleW, scaleH);
        return false;
    }
    const Xml::CXmlNode chars = root.Find("chars");
    const int count = chars.GetAttributeInt("count", 0);
    // Asks for twice the declared count, so 200 glyphs ask for 400. Capping before doubling keeps
    // the product from overflowing. The count is only a hint, as the loop below goes by the
    // children that are really there.
    if (count > 0)
        font->ReserveChars(2 * (count < MAX_CHARS ? count : MAX_CHARS));
    const float width = static_cast<float>(scaleW);
    const float height = static_cast<float>(scaleH);
    int skipped = 0;
    for (int i = 0; i < chars.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode entry = chars[static_cast<unsigned int>(i)];
        if (!entry.CompareName("char"))
            continue;
        const int id = entry.GetAttributeInt("id", 0);
        const int x = entry.GetAttributeInt("x", 0);
        const int y = entry.GetAttributeInt("y", 0);
        const int w = entry.GetAttributeInt("width", 0);
        const int h = entry.GetAttributeInt("height", 0);
        // A negative id would turn into a huge key in the cast to unsigned long below. A size of
        // zero is allowed, since a space has an advance but no picture.
        if (id < 0 || w < 0 || h < 0 || w > scaleW || h > scaleH)
        {
            ++skipped;
            continue;
        }
        CBitmapFont::SCharData glyph;
        glyph.width = w;
        glyph.top = entry.GetAttributeFloat("yoffset", 0.0f);
        // With a yoffset of 3 and a height of 10 the glyph spans 3 to 13, measured downwards from
        // the top of the line.
        glyph.bottom = glyph.top + static_cast<float>(h);
        glyph.xAdvance = entry.GetAttributeFloat("xadvance", 0.0f);
        glyph.xOffset = entry.GetAttributeFloat("xoffset", 0.0f);
        // Pixels become fractions of the atlas: x 64 and width 32 in a 256 wide atlas give 0.25 to
        // 0.375.
        glyph.uLeft = static_cast<float>(x) / width;
        glyph.vTop = static_cast<float>(y) / height;
        glyph.uRight = (static_cast<float>(x) + static_cast<float>(w)) / width;
        glyph.vBottom = (static_cast<float>(y) + static_cast<float>(h)) / height;
        font->SetChar(static_cast<unsigned long>(id), glyph);
    }
    if (skipped > 0)
        CLog::Error("Bitmap font %s: %d glyphs with a negative id or a size outside the atlas skipped", name, skipped);
    // False does not mean an empty font here: the glyphs that were accepted stay in it.
    return skipped == 0;
}
