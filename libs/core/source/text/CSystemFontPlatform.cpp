/*
 * Draws text with FreeType into a single texture and builds the quad that shows it. OpenFace asks
 * Fontconfig for a font file the first time text is generated and keeps the opened face for later
 * calls. GenerateText then breaks the text into lines, measures them, lets Layout choose texture
 * size and quad, copies the glyphs into a pixel buffer and fills texture and mesh. The size set on
 * the shared face affects all measuring, so it has to come before the line breaking.
 */
#include "core/text/CSystemFontPlatform.h"

#include "core/base/CLog.h"
#include "core/image/CImage.h"
#include "core/math/CAABB.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/sceneloading/CQuadFactory.h"
#include "core/strings/CUtf8StringHelper.h"
#include "core/text/CFontUtil.h"
#include "core/text/SFontTextProperties.h"
#include "core/texture/CTexture.h"
#include "core/texture/CTextureManager.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

struct CSystemFontPlatform::SFace
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

namespace
{
struct SLine
{
    // Byte range of the line's text.
    int begin;
    // One past the last byte. A line feed or space at which the line was broken lies outside the
    // range: "a\nbc" gives 0 to 1 and 2 to 4.
    int end;
    int width;
};

int Advance(FT_Face face, int code)
{
    if (code == '\n' || code == '\r' || FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_DEFAULT) != 0)
        return 0;
    // FreeType gives advances in 64ths of a pixel, so 640 becomes 10.
    return static_cast<int>(face->glyph->advance.x >> 6);
}

int Measure(FT_Face face, const char* text, int begin, int end)
{
    int width = 0;
    for (int at = begin; at < end;)
    {
        const CUtf8StringHelper::SCharCode ch = CFontUtil::Decode(text + at);
        width += Advance(face, ch.code);
        at += ch.length;
    }
    return width;
}

// Breaks the text into lines of at most wrapWidth: at line feeds, at the last space that
// keeps the line within the width, or inside a word too long for a line. Every line takes one
// character at least, so the breaking always ends.
void BreakLines(FT_Face face, const char* text, int wrapWidth, std::vector<SLine>& lines)
{
    int lineBegin = 0;
    int at = 0;
    int width = 0;
    int lastSpace = -1;
    while (text[at] != '\0')
    {
        const CUtf8StringHelper::SCharCode ch = CFontUtil::Decode(text + at);
        if (ch.code == '\n')
        {
            lines.push_back({lineBegin, at, width});
            at += ch.length;
            lineBegin = at;
            width = 0;
            lastSpace = -1;
            continue;
        }
        const int advance = Advance(face, ch.code);
        // A space may run past the width, as it then serves as the next break point. Requiring at
        // > lineBegin lets a single character wider than the line stay on it.
        if (width + advance > wrapWidth && at > lineBegin && ch.code != ' ')
        {
            if (lastSpace > lineBegin)
            {
                // Measured afresh because width also counts the characters after the space. With
                // 10 pixels per character and a width of 50, "ab cdef" overflows at e: the line
                // "ab" is stored with width 20, and reading resumes at c.
                lines.push_back({lineBegin, lastSpace, Measure(face, text, lineBegin, lastSpace)});
                at = lastSpace + 1;
            }
            else
            {
                lines.push_back({lineBegin, at, width});
            }
            lineBegin = at;
            width = 0;
            lastSpace = -1;
            continue;
        }
        if (ch.code == ' ')
            lastSpace = at;
        width += advance;
        at += ch.length;
    }
    // The last line is stored even if empty, so an empty text gives one line and "a\n" gives two.
    lines.push_back({lineBegin, at, width});
}
} // namespace

namespace
{
// The next power of two not below n; 1 for an empty text, so that the texture always exists.
int PowerOfTwoNotBelow(int n)
{
    // Starts at 1 and doubles: 300 gives 512. GenerateText limits its sizes to MAX_SIZE
    // beforehand.
    int size = 1;
    while (size < n && size < CSystemFontPlatform::MAX_SIZE)
        size *= 2;
    return size;
}
} // namespace

int CSystemFontPlatform::GetWrapWidth(int maxWidth)
{
    // A limit below 1, or one of MAX_SIZE and more, means wrapping at MAX_SIZE.
    return maxWidth >= 1 && maxWidth <= MAX_SIZE - 1 ? maxWidth : MAX_SIZE;
}

CSystemFontPlatform::STextLayout CSystemFontPlatform::Layout(float w, float h, const SFontTextProperties& properties)
{
    STextLayout layout;
    layout.textureWidth = PowerOfTwoNotBelow(static_cast<int>(w));
    layout.textureHeight = PowerOfTwoNotBelow(static_cast<int>(h));
    // Only part of the texture is filled. A text of 300 by 40 gets a 512 by 64 texture and
    // coordinates up to about 0.586 and 0.625. The texture sides are at least 1, so neither
    // division is by zero.
    layout.textureCoords =
        CAABB(0.0f, 0.0f, w / static_cast<float>(layout.textureWidth), h / static_cast<float>(layout.textureHeight));
    CAABB quad(0.0f, 0.0f, w, h);
    // Alignment places the box around the pivot, which is added below. For a width of 300 the quad
    // runs from -1 to 299 when left-aligned, -150 to 150 when centred and -299 to 1 when
    // right-aligned.
    switch (properties.alignment)
    {
    case SFontTextProperties::ALIGNMENT_LEFT:
        quad = CAABB(-1.0f, -1.0f, w - 1.0f, h - 1.0f);
        break;
    case SFontTextProperties::ALIGNMENT_CENTER:
        quad = CAABB(-0.5f * w, -1.0f, 0.5f * w, h - 1.0f);
        break;
    case SFontTextProperties::ALIGNMENT_RIGHT:
        quad = CAABB(1.0f - w, -1.0f, 1.0f, h - 1.0f);
        break;
    default:
        break;
    }
    quad.minX += properties.pivot.x;
    quad.maxX += properties.pivot.x;
    quad.minY += properties.pivot.y;
    quad.maxY += properties.pivot.y;
    layout.quad = quad;
    return layout;
}

CSystemFontPlatform::CSystemFontPlatform(CTextureManager* textures, const char* fontName)
    : textures(textures), fontName(fontName), face(nullptr), failed(false)
{
}

CSystemFontPlatform::~CSystemFontPlatform()
{
    if (face != nullptr)
    {
        // The face has to go first, because FT_Done_FreeType also destroys the faces of its
        // library.
        if (face->face != nullptr)
            FT_Done_Face(face->face);
        if (face->library != nullptr)
            FT_Done_FreeType(face->library);
        delete face;
    }
}

bool CSystemFontPlatform::OpenFace()
{
    if (face != nullptr)
        return true;
    // A failure is remembered, so the search is not repeated and the error is logged once per
    // object.
    if (failed)
        return false;
    const char* name = fontName.IsNull() ? "" : fontName.Get();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    // Fontconfig expects both substitutions before FcFontMatch. The match is the closest installed
    // font, which need not bear the requested name.
    if (pattern != nullptr && FcConfigSubstitute(nullptr, pattern, FcMatchPattern))
    {
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcChar8* file = nullptr;
        // The returned string belongs to match, so match is destroyed only after the string has
        // been used.
        if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr)
            fontFile.Set(reinterpret_cast<const char*>(file));
        if (match != nullptr)
            FcPatternDestroy(match);
    }
    if (pattern != nullptr)
        FcPatternDestroy(pattern);

    SFace* opened = new SFace();
    if (fontFile.IsNull() || FT_Init_FreeType(&opened->library) != 0 ||
        FT_New_Face(opened->library, fontFile.Get(), 0, &opened->face) != 0)
    {
        CLog::Error("System font \"%s\": no installed font could be opened (%s); its texts draw nothing", name,
                    fontFile.IsNull() ? "none found" : fontFile.Get());
        if (opened->library != nullptr)
            FT_Done_FreeType(opened->library);
        delete opened;
        failed = true;
        return false;
    }
    face = opened;
    return true;
}

void CSystemFontPlatform::GenerateText(CMesh* mesh, SP<CTexture> texture, const SFontTextProperties& properties,
                                       const char* text)
{
    if (text == nullptr)
        text = "";
    // Each quad takes 4 vertices and 6 indices; a coloured text with a shadow reserves 8 and 12.
    const int quads = properties.useColors && properties.shadow ? 2 : 1;
    if (!texture || !CFontUtil::PrepareMeshData(mesh, 4 * quads, 6 * quads, properties.useColors, false))
        return;
    CMeshData* data = mesh->GetData().Get();
    const int pixelSize = CFontUtil::ToInt(properties.size.x);
    // The order matters, as the face may be used only once OpenFace has succeeded. Only size.x
    // sets the glyph size; the 0 makes the width follow the height. On failure the mesh is
    // emptied, so an earlier text does not stay visible.
    if (!OpenFace() || pixelSize < 1 || FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
    {
        data->SetVertexCount(0);
        data->SetIndexCount(0);
        data->UpdateBoundingBox();
        return;
    }
    FT_Face ft = face->face;
    const int wrapWidth = GetWrapWidth(properties.maxWidth);
    std::vector<SLine> lines;
    BreakLines(ft, text, wrapWidth, lines);
    const int ascender = static_cast<int>(ft->size->metrics.ascender >> 6);
    int lineHeight = static_cast<int>(ft->size->metrics.height >> 6);
    // Keeps the division by lineHeight below valid.
    if (lineHeight < 1)
        lineHeight = 1;

    int measuredWidth = 0;
    for (const SLine& line : lines)
        measuredWidth = line.width > measuredWidth ? line.width : measuredWidth;
    // Trailing spaces can make a line wider than the wrap width, hence this second limit.
    measuredWidth = measuredWidth > MAX_SIZE ? MAX_SIZE : measuredWidth;
    int lineCount = static_cast<int>(lines.size());
    // Lines that do not fit are dropped whole. If MAX_SIZE were 1024, a line height of 30 would
    // keep 34 lines, or 1020 pixels.
    if (lineCount * lineHeight > MAX_SIZE)
        lineCount = MAX_SIZE / lineHeight;
    const int measuredHeight = lineCount * lineHeight;

    const STextLayout layout =
        Layout(static_cast<float>(measuredWidth), static_cast<float>(measuredHeight), properties);
    const int imageWidth = layout.textureWidth;
    const int imageHeight = layout.textureHeight;
    std::vector<unsigned char> pixels(static_cast<size_t>(imageWidth) * static_cast<size_t>(imageHeight), 0);
    for (int l = 0; l < lineCount; ++l)
    {
        // Lines are drawn left-aligned inside the box; alignment places the box.
        const SLine& line = lines[static_cast<size_t>(l)];
        int penX = 0;
        // Rows count downwards. With a line height of 30 and an ascender of 24, the second line's
        // baseline is row 54, and a glyph with bitmap_top 20 starts at row 34.
        const int baseline = l * lineHeight + ascender;
        for (int at = line.begin; at < line.end;)
        {
            const CUtf8StringHelper::SCharCode ch = CFontUtil::Decode(text + at);
            at += ch.length;
            // A skipped character does not move the pen, in keeping with Advance, which counts it
            // as 0.
            if (ch.code == '\r' || FT_Load_Char(ft, static_cast<FT_ULong>(ch.code), FT_LOAD_RENDER) != 0)
                continue;
            const FT_Bitmap& bitmap = ft->glyph->bitmap;
            const int gx = penX + ft->glyph->bitmap_left;
            const int gy = baseline - ft->glyph->bitmap_top;
            // Only 8-bit grey bitmaps stored top row first are copied. Other glyphs, such as a
            // space without pixels, still move the pen.
            if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.buffer != nullptr && bitmap.pitch > 0)
            {
                for (int r = 0; r < static_cast<int>(bitmap.rows); ++r)
                {
                    const int y = gy + r;
                    if (y < 0 || y >= measuredHeight)
                        continue;
                    for (int c = 0; c < static_cast<int>(bitmap.width); ++c)
                    {
                        const int x = gx + c;
                        const unsigned char coverage = bitmap.buffer[r * bitmap.pitch + c];
                        // Glyph boxes can overlap, so empty pixels are not written; they would
                        // erase parts of a neighbouring glyph.
                        if (coverage != 0 && x >= 0 && x < measuredWidth)
                            pixels[static_cast<size_t>(y) * imageWidth + x] = coverage;
                    }
                }
            }
            penX += static_cast<int>(ft->glyph->advance.x >> 6);
        }
    }

    const CImage image = CFontUtil::AlphaImage(pixels.data(), imageWidth, imageHeight);
    if (textures != nullptr)
        textures->SetTextureImageData(*texture, image, false, true);

    CQuadFactory::SetQuadUV(data, layout.quad.minX, layout.quad.minY, layout.quad.maxX, layout.quad.maxY, 0.0f,
                            layout.textureCoords.minX, layout.textureCoords.minY, layout.textureCoords.maxX,
                            layout.textureCoords.maxY, false);
    if (properties.useColors)
        CFontUtil::ColourQuad(data, properties.color);
    data->SetVertexCount(4);
    data->SetIndexCount(6);
    CFontUtil::AlignVertically(data, static_cast<ETextVerticalAlignment>(properties.verticalAlignment), 0.0f);
    if (properties.shadow)
        CFontUtil::AddShadow(data, properties.shadowColor, properties.shadowOffset);
    // Comes last, after the alignment and shadow steps have worked on the mesh data.
    data->UpdateBoundingBox();
}
