/*
 * Lays out text with a synthetic font and reads the resulting vertex buffers back, so positions
 * and colours can be checked without a texture. The fixture's Print sends text through SetText
 * into a mesh, and Quads reduces the mesh to one corner per glyph. Separate cases cover line
 * offsets, shrinking to fit, reuse of mesh data and loading glyph metrics from XML.
 */
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/text/CBMFontPropertiesLoader.h"
#include "core/text/CBitmapFont.h"
#include "core/text/SFontTextProperties.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Glyphs 10 wide with an advance of 10 (spaces too), 16 high below a line top; lines 20 apart.
class BitmapFont : public ::testing::Test
{
protected:
    BitmapFont() : font(SP<CTexture>(), 0, 20, nullptr, Math::CVector2f(1, 1), 0, false)
    {
        CBitmapFont::SCharData glyph;
        glyph.width = 10;
        glyph.top = 2;
        glyph.bottom = 18;
        glyph.xAdvance = 10;
        glyph.uRight = 1;
        glyph.vBottom = 1;
        for (int c = 'a'; c <= 'z'; ++c)
            font.SetChar(static_cast<unsigned long>(c), glyph);
        // Only the width changes, so a space draws nothing wide but still advances by 10.
        glyph.width = 0;
        font.SetChar(' ', glyph);
        properties.size = Math::CVector2f(1, 1);
    }

    // Prints into a fresh mesh; the mesh stays for inspection.
    CMeshData* Print(const char* text)
    {
        // SetText reuses mesh data that is large enough, so the old data is dropped to keep one
        // case from affecting the next. The returned pointer is owned by the mesh and should not
        // be used after another Print.
        mesh.SetData(SP<CMeshData>());
        font.SetText(&mesh, properties, text);
        return mesh.GetData().Get();
    }

    // The left x and top y of each drawn quad (the text's, after any shadow).
    static std::vector<std::pair<float, float>> Quads(CMeshData* data)
    {
        std::vector<std::pair<float, float>> quads;
        const float* p = data->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloats();
        // Each glyph has four vertices of two floats, and the first vertex is the top left corner,
        // so one step of 4 moves to the next quad.
        for (int v = 0; v < data->GetVertexCount(); v += 4)
            quads.push_back({p[2 * v], p[2 * v + 1]});
        return quads;
    }

    CBitmapFont font;
    // The fixture is rebuilt for each test, but within a test the changes made for one row carry
    // over to the next.
    SFontTextProperties properties;
    CMesh mesh{SP<CMeshData>(), false, false};
};
} // namespace

TEST_F(BitmapFont, LinesAlignAndLeftLinesStartAtZero)
{
    struct SCase
    {
        int alignment;
        float pivotX;
        float firstX;
    };
    // "abc" is 30 wide: centred lines start half the truncated width left of the pivot.
    const SCase cases[] = {{0, 50, 0}, {1, 50, 35}, {2, 50, 20}};
    for (const SCase& c : cases)
    {
        properties.alignment = c.alignment;
        properties.pivot = Math::CVector2f(c.pivotX, 7);
        const auto quads = Quads(Print("abc"));
        ASSERT_EQ(quads.size(), 3u);
        EXPECT_EQ(quads[0].first, c.firstX) << c.alignment;
        // The pivot's y of 7 plus the glyph's top of 2.
        EXPECT_EQ(quads[0].second, 9.0f);
    }
    int glyphs = 0;
    properties.alignment = 1;
    properties.pivot = Math::CVector2f(0, 0);
    EXPECT_EQ(font.GetLineOffset("abcde", properties, glyphs), -25.0f);
    // Five advances of 11 make 55, and integer halving gives 27 instead of 27.5.
    properties.size = Math::CVector2f(1.1f, 1);
    // 55 wide: truncated before halving.
    EXPECT_EQ(font.GetLineOffset("abcde", properties, glyphs), -27.0f);
}

TEST_F(BitmapFont, WrapsAtSpacesAndInsideLongWords)
{
    struct SCase
    {
        const char* text;
        int maxWidth;
        std::vector<std::pair<float, float>> quads;
    };
    // In the first row a word and its space take 70, so the next word would end at 130 and moves
    // down by 20, from y 2 to 22. In the second, two glyphs end at 20 and a third would reach 30,
    // over the limit of 25. A maximum width of -1 turns wrapping off, leaving just the newline to
    // break the line.
    const SCase cases[] = {
        // Words 60 wide in 100: one per line, the spaces at the breaks not drawn.
        {"abcdef abcdef",
         100,
         {{0, 2},
          {10, 2},
          {20, 2},
          {30, 2},
          {40, 2},
          {50, 2},
          {0, 22},
          {10, 22},
          {20, 22},
          {30, 22},
          {40, 22},
          {50, 22}}},
        // A word wider than the line breaks before the character that overflows.
        {"abcde", 25, {{0, 2}, {10, 2}, {0, 22}, {10, 22}, {0, 42}}},
        {"ab\ncd", -1, {{0, 2}, {10, 2}, {0, 22}, {10, 22}}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        properties.maxWidth = c.maxWidth;
        EXPECT_EQ(Quads(Print(c.text)), c.quads);
    }
}

TEST_F(BitmapFont, HeightLimitCutsAndFitShrinks)
{
    properties.maxWidth = 25;
    properties.maxHeight = 20;
    // The width allows two glyphs per line and the height only the first line, so three of the
    // five glyphs are left out.
    EXPECT_EQ(Quads(Print("abcde")).size(), 2u);

    // Three lines of 20 in a height of 50: the size shrinks until the walk stays below it.
    properties.maxWidth = 30;
    // At full size each "abc" exactly fills a line of 30, and three lines take 60. While they stay
    // three lines, the factor has to come down to about 50 / 60, or 0.83; the checks below only
    // bound it between 0.5 and 1.
    properties.maxHeight = 50;
    properties.overflowBehaviour = SFontTextProperties::OVERFLOW_FIT;
    properties.size = Math::CVector2f(1, 1);
    // ScaleToFit writes the size it finds into the properties it is given, so it works on a copy
    // and the original keeps size 1 for the second try.
    SFontTextProperties fitted = properties;
    font.ScaleToFit(fitted, "abc abc abc");
    EXPECT_LT(fitted.size.y, 1.0f);
    EXPECT_GT(fitted.size.y, 0.5f);
    // One line always fits at factor 1.
    fitted = properties;
    font.ScaleToFit(fitted, "abc");
    EXPECT_EQ(fitted.size.y, 1.0f);
}

TEST_F(BitmapFont, GradientOutlineAndShadowFillTheirChannels)
{
    properties.gradient = true;
    properties.color = CColorf(1, 0, 0, 1);
    properties.gradientColor = CColorf(0, 0, 1, 1);
    properties.outline = true;
    properties.outlineColor = CColorf(0, 1, 0, 1);
    CMeshData* data = Print("a");
    // Colours take four floats per vertex, in the order top left, bottom left, top right. Index 4
    // + 2 is therefore the blue of vertex 1, and 8 the red of vertex 2.
    const float* c = data->GetVertexBuffer(CMeshData::mColorsBufferName)->GetFloats();
    EXPECT_EQ(c[0], 1.0f);     // top left: colour
    EXPECT_EQ(c[4 + 2], 1.0f); // bottom left: gradient colour
    EXPECT_EQ(c[8], 1.0f);     // top right: colour
    // The outline colour sits in a second colour buffer, which is absent once the outline is
    // turned off; index 1 is the green of vertex 0.
    const float* outline = data->GetVertexBuffer(CMeshData::mColors2BufferName)->GetFloats();
    EXPECT_EQ(outline[1], 1.0f);

    properties.outline = false;
    properties.gradient = false;
    properties.shadow = true;
    data = Print("ab");
    // Two glyphs drawn twice make 4 quads, with 4 vertices and 6 indices each.
    EXPECT_EQ(data->GetVertexCount(), 16);
    EXPECT_EQ(data->GetIndexCount(), 24);
    EXPECT_EQ(data->GetVertexBuffer(CMeshData::mColors2BufferName), nullptr);
    const float* p = data->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloats();
    EXPECT_EQ(p[0], 2.0f);     // the shadow's first quad, moved by (2, 2)
    // The shadow takes vertices 0 to 7, so the text starts at vertex 8, which is float 16.
    EXPECT_EQ(p[2 * 8], 0.0f); // the text's first quad
}

TEST_F(BitmapFont, MeshDataIsReusedWhileLargeEnough)
{
    // SetText is called directly here, because Print would drop the data and hide the reuse.
    font.SetText(&mesh, properties, "abcdef");
    CMeshData* first = mesh.GetData().Get();
    font.SetText(&mesh, properties, "ab");
    EXPECT_EQ(mesh.GetData().Get(), first);
    // The count follows the current text, 2 glyphs of 4 vertices, although the data was made for
    // 24.
    EXPECT_EQ(first->GetVertexCount(), 8);
    // Ten glyphs need 40 vertices, more than the 24 available, so the mesh gets new data. The old
    // pointer is only compared from here on, not read.
    font.SetText(&mesh, properties, "abcdefghij");
    EXPECT_NE(mesh.GetData().Get(), first);
    EXPECT_EQ(mesh.GetData()->GetVertexCount(), 40);
    // A null text leaves the mesh as it was.
    font.SetText(&mesh, properties, nullptr);
    EXPECT_EQ(mesh.GetData()->GetVertexCount(), 40);
}

TEST(BMFontProperties, ReadsGlyphsAndRejectsMalformedFiles)
{
    TempFolder folder;
    const std::string good = folder.Write("good.xml", "<font><common lineHeight=\"30\" base=\"24\" scaleW=\"128\" "
                                                      "scaleH=\"64\"/><chars count=\"2\">"
                                                      "<char id=\"65\" x=\"32\" y=\"16\" width=\"16\" height=\"32\" "
                                                      "xoffset=\"1\" yoffset=\"2\" xadvance=\"18\"/>"
                                                      "<kerning/><char id=\"66\" width=\"4\" height=\"4\"/>"
                                                      "</chars></font>");
    CBitmapFont font(SP<CTexture>(), 0, 10, nullptr, Math::CVector2f(1, 1), 0, false);
    // The last argument is added to the line height in the file, 30 + 4 = 34, which replaces the
    // 10 given to the constructor.
    EXPECT_TRUE(CBMFontPropertiesLoader::Load(&font, good.c_str(), 4));
    EXPECT_EQ(font.GetBase(), 24);
    EXPECT_EQ(font.GetLineHeight(), 34);
    const CBitmapFont::SCharData* a = font.GetChar('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 16);
    EXPECT_EQ(a->top, 2.0f);
    // The yoffset of 2 plus the height of 32.
    EXPECT_EQ(a->bottom, 34.0f);
    EXPECT_EQ(a->xAdvance, 18.0f);
    // Texture coordinates are divided by the atlas size: 32 / 128 is 0.25 across, and (16 + 32) /
    // 64 is 0.75 down.
    EXPECT_EQ(a->uLeft, 0.25f);
    EXPECT_EQ(a->vBottom, 0.75f);
    // This glyph follows a kerning element, so an unrelated element among the glyphs must be
    // skipped and not end the reading.
    EXPECT_NE(font.GetChar('B'), nullptr);

    struct SCase
    {
        const char* name;
        const char* xml;
    };
    // A zero atlas size would make the texture coordinates divide by zero. The last row has a
    // glyph 9 wide in an atlas of 8, a negative id and a count far above its two entries, yet one
    // error is expected.
    const SCase bad[] = {
        {"missing", nullptr},
        {"wrong root", "<fnt/>"},
        {"zero atlas", "<font><common scaleW=\"0\" scaleH=\"0\"/><chars><char id=\"67\"/></chars></font>"},
        {"glyph outside", "<font><common scaleW=\"8\" scaleH=\"8\"/><chars count=\"2000000000\">"
                          "<char id=\"67\" width=\"9\" height=\"1\"/><char id=\"-5\"/></chars></font>"},
    };
    for (const SCase& c : bad)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const std::string path = c.xml ? folder.Write("bad.xml", c.xml) : folder.Path() + "absent.xml";
        EXPECT_FALSE(CBMFontPropertiesLoader::Load(&font, path.c_str(), 0));
        // A missing file is also reported by the file layer.
        EXPECT_EQ(log.ErrorCount(), c.xml ? 1 : 2);
        // Id 67 is 'C', which the good file lacks, so finding none shows that a refused file added
        // no such glyph.
        EXPECT_EQ(font.GetChar('C'), nullptr);
    }
}
