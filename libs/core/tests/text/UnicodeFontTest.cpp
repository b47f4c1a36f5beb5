/*
 * Checks how CUnicodeFont turns a string into a textured quad on a scene object: its position, its
 * texture, line widths, fitting and shadow. The fixture keeps one object, mesh and material as
 * members, and each print writes to the mesh and material that Quad and Texture read. A test
 * therefore has to print before it uses those helpers, and copy a value it wants to compare across
 * prints. The last tests give the font limits or a file it cannot work with and require that it
 * still returns.
 */
#include "core/math/CAABB.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/text/CUnicodeFont.h"
#include "core/text/SFontTextProperties.h"
#include "coretest/LogCapture.h"
#include "coretest/SceneDrawing.h"

#include <gtest/gtest.h>

namespace
{
const std::string FONT_FILE = (std::string(GRELL_RES_DIR) + "/fonts/DejaVuSans.ttf");

class UnicodeFont : public SceneDrawing
{
protected:
    void SetUp() override
    {
        SceneDrawing::SetUp();
        // The 1.2 is the line height as a multiple of the font size, which the line advance test
        // counts on.
        font = new CUnicodeFont(textures, FONT_FILE.c_str(), program, Math::CVector2f(1, 1), Math::CVector2f(0, 0),
                                1.2f, 100000);
        object.SetMesh(&mesh);
        object.AddMaterial(&material);
    }
    void TearDown() override
    {
        delete font;
        // The texture must go before the GL context; cleared slots would keep it.
        for (CMaterialTexture& slot : material.textures)
            slot.texture = SP<CTexture>();
        SceneDrawing::TearDown();
    }

    // Covers the whole mesh, so with a shadow it would span both quads.
    CAABB Quad() const { return CAABB(mesh.GetData()->GetBoundingBox()); }
    CTexture& Texture() { return *material.textures[0].texture; }

    CUnicodeFont* font = nullptr;
    SFontTextProperties properties;
    CMesh mesh{SP<CMeshData>(), false, false};
    CMaterial material;
    // Declared after the mesh and the material it points to, so it is destroyed before them.
    CSceneObject object{nullptr, -1, 0};
};
} // namespace

// The quad begins one pixel before the pivot on both axes, so a pivot of (10, 5) puts its corner
// at (9, 4).
TEST_F(UnicodeFont, ALeftLineStartsOnePixelInAndItsQuadAtThePivot)
{
    properties.pivot = Math::CVector2f(10, 5);
    ASSERT_TRUE(font->Print(&object, "Hi", properties));
    EXPECT_EQ(material.program, program);
    EXPECT_EQ(material.textures[0].filters.bits, 0x39);
    EXPECT_EQ(Quad().minX, 9.0f);
    EXPECT_EQ(Quad().minY, 4.0f);
    // Two letters but four vertices: the text is one quad, not one for each character.
    EXPECT_EQ(mesh.GetData()->GetVertexCount(), 4);
    EXPECT_GT(Texture().GetResource().GetByteSize(), 0u);
    EXPECT_FALSE(font->Print(nullptr, "Hi", properties));
}

TEST_F(UnicodeFont, TheTextureGrowsToAPowerOfTwoAboveTheText)
{
    font->Print(&object, "a", properties);
    // Kept as a number, because the next print changes what Texture() returns.
    const unsigned int small = Texture().GetWidth();
    font->Print(&object, "A text far wider than the first one was", properties);
    const unsigned int wide = Texture().GetWidth();
    EXPECT_GT(wide, small);
    // A power of two has a single bit set, and wide & (wide - 1) clears the lowest one: 256 & 255
    // is 0, while 300 & 299 is 296.
    EXPECT_EQ(wide & (wide - 1), 0u);
    EXPECT_GE(static_cast<float>(wide), Quad().maxX - Quad().minX + 2.0f);
    EXPECT_EQ(Texture().GetResource().GetPixelWidth(), wide);
}

TEST_F(UnicodeFont, LineAdvanceWidthLimitAndFit)
{
    // 20 * 1.2 = 24.
    EXPECT_EQ(font->GetLineAdvance(20), 24);
    properties.size = Math::CVector2f(20, 20);
    const int both = font->GetLineWidth("ab", properties);
    const int first = font->GetLineWidth("a", properties);
    properties.maxWidth = both;
    // A width equal to the limit does not fit.
    EXPECT_EQ(font->GetLineWidth("ab", properties), first);
    // The first line still ends after the "a", so the words that follow do not change its width.
    EXPECT_EQ(font->GetLineWidth("ab cd", properties), first);

    // -1 turns the width limit off, so only the height decides the fit.
    properties.maxWidth = -1;
    // Three lines of 24 do not stay below 40.
    properties.maxHeight = 40;
    properties.pivot = Math::CVector2f(10, 10);
    properties.overflowBehaviour = SFontTextProperties::OVERFLOW_FIT;
    // ScaleToFit changes the properties it is given, so each fit works on a copy of the unscaled
    // ones.
    SFontTextProperties fitted = properties;
    font->ScaleToFit(fitted, "one\ntwo\nthree");
    EXPECT_LT(fitted.size.y, 20.0f);
    EXPECT_EQ(fitted.size.y, static_cast<float>(static_cast<int>(fitted.size.y)));
    // The pivot shrinks by the factor; the size is that factor cut to whole pixels.
    EXPECT_LT(fitted.pivot.x, 10.0f);
    // With a factor of 0.53, for example, the pivot would become 5.3 and the size 20 * 0.53 =
    // 10.6, cut to 10.
    EXPECT_EQ(fitted.size.y, static_cast<float>(static_cast<int>(20.0f * fitted.pivot.x / 10.0f)));
    fitted = properties;
    // One line of 24 stays below 40, so nothing shrinks.
    font->ScaleToFit(fitted, "one");
    EXPECT_EQ(fitted.size.y, 20.0f);
}

// A title fitted to its width in a height of a line and a half: the bitmap fonts shrink it onto
// one line, and so does the Unicode font, which other languages print with.
TEST_F(UnicodeFont, AFittedTextWiderThanItsWidthShrinksOntoOneLine)
{
    properties.size = Math::CVector2f(20, 20);
    // The limit is the width of the shorter text, so the longer one cannot fit at size 20. A
    // height of 30 holds one line of 24 but not two, which take 48, so wrapping is no way out.
    properties.maxWidth = font->GetLineWidth("Magic beans", properties);
    properties.maxHeight = 30;
    properties.overflowBehaviour = SFontTextProperties::OVERFLOW_FIT;
    SFontTextProperties fitted = properties;
    font->ScaleToFit(fitted, "Magic beans added!");
    EXPECT_LT(fitted.size.y, 20.0f);
    SFontTextProperties unlimited = fitted;
    unlimited.maxWidth = -1;
    // If the fitted text still wrapped, its first line would be narrower than the same text
    // measured without a limit.
    EXPECT_EQ(font->GetLineWidth("Magic beans added!", fitted), font->GetLineWidth("Magic beans added!", unlimited));
}

TEST_F(UnicodeFont, ShadowWithColoursIsASecondQuadDrawnFirst)
{
    properties.shadow = true;
    properties.shadowOffset = Math::CVector3f(3, 4, 0);
    font->Print(&object, "Hi", properties);
    CMeshData& data = *mesh.GetData();
    ASSERT_EQ(data.GetVertexCount(), 8);
    const float* p = data.GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloats();
    // Four vertices of two floats each put the second quad at index 8. The first quad is the
    // shadow, moved by (3, 4) from the text, and drawing it first leaves the text on top.
    EXPECT_EQ(p[0], p[8] + 3.0f);
    EXPECT_EQ(p[1], p[9] + 4.0f);
}

// Each case takes away something a layout loop could rely on to move forward, so returning at all
// is part of the check.
TEST_F(UnicodeFont, LayoutsThatCannotProgressStillEnd)
{
    struct SCase
    {
        const char* name;
        float lineHeight;
        int maxWidth;
        int maxHeight;
        const char* text;
    };
    const SCase cases[] = {
        {"no character fits a line", 1.2f, 1, -1, "WWW WWW"},
        {"no line advance", 0.0f, 30, 1000, "many words on one line that never moves down"},
        {"a line advance of -1 uses the face's", -1.0f / 20.0f, 30, -1, "a b c"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The line height is given to the constructor, so each case needs a font of its own.
        CUnicodeFont other(textures, FONT_FILE.c_str(), program, Math::CVector2f(1, 1), Math::CVector2f(0, 0),
                           c.lineHeight, 100000);
        properties.maxWidth = c.maxWidth;
        properties.maxHeight = c.maxHeight;
        EXPECT_TRUE(other.Print(&object, c.text, properties));
        EXPECT_EQ(mesh.GetData()->GetVertexCount(), 4);
    }
}

TEST_F(UnicodeFont, AnUnopenableFontDrawsNothingAndSaysSoOnce)
{
    // The capture begins before the font is made, so an error logged by the constructor would
    // count too.
    LogCapture log;
    CUnicodeFont missing(textures, "res/fonts/absent.ttf", program, Math::CVector2f(1, 1), Math::CVector2f(0, 0), 1.2f,
                         100000);
    // Print returns true even though the mesh stays empty; IsUsable is what tells that the font
    // could not be opened.
    EXPECT_TRUE(missing.Print(&object, "Hi", properties));
    EXPECT_TRUE(missing.Print(&object, "Hi again", properties));
    EXPECT_EQ(mesh.GetData()->GetVertexCount(), 0);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_FALSE(missing.IsUsable());
}
