/*
 * Tests the font whose glyphs the platform draws into a texture, which a quad then shows. The
 * fixture tests print into one scene object and read the outcome back from its mesh bounds and its
 * material's texture. The SystemFontLayout tests call the static size and wrapping rules directly,
 * so they need neither a context nor a font. Expected positions include a one pixel shift of the
 * quad against its pivot.
 */
#include "core/math/CAABB.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/text/CSystemFont.h"
#include "core/text/CSystemFontPlatform.h"
#include "core/text/SFontTextProperties.h"
#include "coretest/SceneDrawing.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Keeps one object, mesh and material for the length of a test, so successive prints overwrite
// each other. A result needed for a later comparison has to be copied before the next print.
class SystemFont : public SceneDrawing
{
protected:
    void SetUp() override
    {
        SceneDrawing::SetUp();
        object.SetMesh(&mesh);
        object.AddMaterial(&material);
    }
    void TearDown() override
    {
        // The texture must go before the GL context; cleared slots would keep it.
        for (CMaterialTexture& slot : material.textures)
            slot.texture = SP<CTexture>();
        SceneDrawing::TearDown();
    }

    // Needs a print first, since the mesh starts with null data. It returns a copy, which later
    // prints leave alone.
    CAABB Quad() const { return CAABB(mesh.GetData()->GetBoundingBox()); }

    SFontTextProperties properties;
    CMesh mesh{SP<CMeshData>(), false, false};
    CMaterial material;
    // Declared after the mesh and material it points to, so it is destroyed before them.
    CSceneObject object{nullptr, -1, 0};
};
} // namespace

TEST_F(SystemFont, ScaleAndOffsetAdjustThePlatformsProperties)
{
    // No program is needed, as this test adjusts properties without printing.
    CSystemFont font(textures, "DejaVu Sans", nullptr, Math::CVector2f(2, 2), Math::CVector2f(0, -0.5f));
    const SFontTextProperties adjusted = font.AdjustProperties(properties);
    EXPECT_EQ(adjusted.size.x, 40.0f);
    EXPECT_EQ(adjusted.size.y, 40.0f);
    // The offset is a fraction of the scaled size: the default size 20 times 2 is 40, and -0.5
    // times 40 is -20. Taken from the unscaled size it would be -10.
    EXPECT_EQ(adjusted.pivot.y, -20.0f);
    EXPECT_TRUE(font.IsVolatile());
}

TEST_F(SystemFont, TheNamedFontDrawsIntoOneReusedTexture)
{
    CSystemFont font(textures, "DejaVu Sans", program, Math::CVector2f(1, 1), Math::CVector2f(0, 0));
    ASSERT_TRUE(font.Print(&object, "Hi", properties));
    ASSERT_NE(font.GetPlatform()->GetFontFile(), nullptr);
    EXPECT_NE(std::string(font.GetPlatform()->GetFontFile()).find("DejaVuSans"), std::string::npos);
    // Held to compare identity after the second print: the longer text must be drawn into this
    // very texture, not into a new one.
    SP<CTexture> texture = material.textures[0].texture;
    const float narrow = Quad().maxX - Quad().minX;
    font.Print(&object, "A longer text", properties);
    // Printing again must refill the first slot rather than add another.
    EXPECT_EQ(material.textures.GetSize(), 1);
    EXPECT_EQ(material.textures[0].texture, texture);
    EXPECT_GT(Quad().maxX - Quad().minX, narrow);
    const unsigned int width = texture->GetWidth();
    // Zero only for a power of two (or zero): 512 & 511 is 0, while 300 & 299 is 296.
    EXPECT_EQ(width & (width - 1), 0u);
    EXPECT_GE(static_cast<float>(width), Quad().maxX - Quad().minX);
    // Released before the GL context goes.
    texture = SP<CTexture>();
}

TEST_F(SystemFont, QuadsFollowAlignmentAndWrapping)
{
    CSystemFont font(textures, "DejaVu Sans", program, Math::CVector2f(1, 1), Math::CVector2f(0, 0));
    properties.pivot = Math::CVector2f(100, 50);
    font.Print(&object, "Two words", properties);
    // Kept as the measure of a single line for the wrapping checks below.
    const CAABB left = Quad();
    // Left aligned, the quad starts one pixel before the pivot on both axes: 100 - 1 and 50 - 1.
    EXPECT_EQ(left.minX, 99.0f);
    EXPECT_EQ(left.minY, 49.0f);
    properties.alignment = SFontTextProperties::ALIGNMENT_RIGHT;
    font.Print(&object, "Two words", properties);
    // Right aligned, the far edge lies one pixel past the pivot: 100 + 1.
    EXPECT_EQ(Quad().maxX, 101.0f);
    properties.alignment = SFontTextProperties::ALIGNMENT_CENTER;
    font.Print(&object, "Two words", properties);
    // The edges add up to twice the pivot's x, so the middle is at 100 whatever the text's width.
    EXPECT_FLOAT_EQ(Quad().minX + Quad().maxX, 200.0f);

    properties.maxWidth = 60;
    font.Print(&object, "Two words", properties);
    // At 60 wide the two words no longer share a line. The factor 1.5 tells two lines from one
    // without relying on the exact line height.
    EXPECT_GT(Quad().maxY - Quad().minY, 1.5f * (left.maxY - left.minY));
    EXPECT_LE(Quad().maxX - Quad().minX, 60.0f);
    // A width the platform cannot wrap at (1024 and more) wraps at 1024: one line here.
    properties.maxWidth = 5000;
    font.Print(&object, "Two words", properties);
    EXPECT_EQ(Quad().maxY - Quad().minY, left.maxY - left.minY);
}

TEST(SystemFontLayout, TextureSidesAreTheNextPowersOfTwoAndTheBoxFollowsAlignment)
{
    struct SCase
    {
        const char* what;
        float w, h;
        // A plain int, so that a value outside the enumeration, such as 7, can be passed too.
        int alignment;
        Math::CVector2f pivot;
        int textureWidth, textureHeight;
        CAABB quad;
    };
    // With size 300 x 40 and pivot (10, 5), right alignment gives maxX = 10 + 1 = 11 and minX = 11
    // - 300 = -289. Centring gives 10 - 150 = -140 up to 160. Both take y from 5 - 1 = 4 to 44.
    // Alignment 7 gets no shift at all. An empty text still gets a 1 x 1 texture, so the texture
    // coordinates never divide by zero.
    const SCase cases[] = {
        {"300 x 40, left", 300, 40, SFontTextProperties::ALIGNMENT_LEFT, {0, 0}, 512, 64, CAABB(-1, -1, 299, 39)},
        {"a power of two stays", 64, 32, SFontTextProperties::ALIGNMENT_LEFT, {0, 0}, 64, 32, CAABB(-1, -1, 63, 31)},
        {"empty", 0, 0, SFontTextProperties::ALIGNMENT_LEFT, {0, 0}, 1, 1, CAABB(-1, -1, -1, -1)},
        {"right edge at offset + 1",
         300,
         40,
         SFontTextProperties::ALIGNMENT_RIGHT,
         {10, 5},
         512,
         64,
         CAABB(-289, 4, 11, 44)},
        {"centred on the offset",
         300,
         40,
         SFontTextProperties::ALIGNMENT_CENTER,
         {10, 5},
         512,
         64,
         CAABB(-140, 4, 160, 44)},
        {"other alignments leave the box", 300, 40, 7, {10, 5}, 512, 64, CAABB(10, 5, 310, 45)},
    };
    for (const SCase& c : cases)
    {
        SFontTextProperties properties;
        properties.alignment = c.alignment;
        properties.pivot = c.pivot;
        const CSystemFontPlatform::STextLayout layout = CSystemFontPlatform::Layout(c.w, c.h, properties);
        EXPECT_EQ(layout.textureWidth, c.textureWidth) << c.what;
        EXPECT_EQ(layout.textureHeight, c.textureHeight) << c.what;
        // The text fills just a part of the rounded-up texture, so the coordinates end at that
        // fraction instead of 1.
        EXPECT_FLOAT_EQ(layout.textureCoords.maxX, c.w / static_cast<float>(c.textureWidth)) << c.what;
        EXPECT_FLOAT_EQ(layout.textureCoords.maxY, c.h / static_cast<float>(c.textureHeight)) << c.what;
        EXPECT_EQ(layout.textureCoords.minX, 0.0f) << c.what;
        EXPECT_FLOAT_EQ(layout.quad.minX, c.quad.minX) << c.what;
        EXPECT_FLOAT_EQ(layout.quad.minY, c.quad.minY) << c.what;
        EXPECT_FLOAT_EQ(layout.quad.maxX, c.quad.maxX) << c.what;
        EXPECT_FLOAT_EQ(layout.quad.maxY, c.quad.maxY) << c.what;
    }
    // 300 / 512 and 40 / 64 exactly.
    const CSystemFontPlatform::STextLayout layout = CSystemFontPlatform::Layout(300, 40, SFontTextProperties());
    // Exact comparison works because dividing by a power of two loses nothing in a float.
    EXPECT_EQ(layout.textureCoords.maxX, 300.0f / 512.0f);
    EXPECT_EQ(layout.textureCoords.maxY, 40.0f / 64.0f);
}

TEST(SystemFontLayout, WidthsTheWrapCannotUseWrapAt1024)
{
    // Pairs of requested and used width. Widths from 1 to 1023 are kept; zero, negative and larger
    // ones become 1024.
    const int cases[][2] = {{0, 1024}, {2000, 1024}, {-1, 1024}, {1024, 1024}, {1, 1}, {1023, 1023}};
    for (const int* c : cases)
        EXPECT_EQ(CSystemFontPlatform::GetWrapWidth(c[0]), c[1]) << c[0];
}

TEST_F(SystemFont, LongTextsWrapAt1024ForWidthsOf0And2000)
{
    CSystemFont font(textures, "DejaVu Sans", program, Math::CVector2f(1, 1), Math::CVector2f(0, 0));
    std::string text;
    // 60 times 9 characters make 540, far more than fits into 1024 pixels at the default size of
    // 20.
    for (int i = 0; i < 60; ++i)
        text += "wrapping ";
    properties.maxWidth = 1024;
    font.Print(&object, text.c_str(), properties);
    const CAABB at1024 = Quad();
    EXPECT_LE(at1024.maxX - at1024.minX, 1024.0f);
    // Higher than twice the font size, so the text did wrap.
    EXPECT_GT(at1024.maxY - at1024.minY, 40.0f);
    for (int width : {0, 2000})
    {
        properties.maxWidth = width;
        font.Print(&object, text.c_str(), properties);
        EXPECT_EQ(Quad().maxX, at1024.maxX) << width;
        EXPECT_EQ(Quad().maxY, at1024.maxY) << width;
        const unsigned int textureWidth = material.textures[0].texture->GetWidth();
        // The wrapped lines are more than 512 wide, so the next power of two is 1024.
        EXPECT_EQ(textureWidth, 1024u) << width;
    }
}

TEST_F(SystemFont, MeshDataIsReusedUntilTheColourStreamChanges)
{
    CSystemFont font(textures, "DejaVu Sans", program, Math::CVector2f(1, 1), Math::CVector2f(0, 0));
    font.Print(&object, "One", properties);
    const CMeshData* first = mesh.GetData().Get();
    font.Print(&object, "Two", properties);
    EXPECT_EQ(mesh.GetData().Get(), first);
    // Without colours the vertices have a different set of streams, so the old mesh data cannot be
    // refilled and has to be replaced.
    properties.useColors = false;
    font.Print(&object, "Three", properties);
    EXPECT_NE(mesh.GetData().Get(), first);
    EXPECT_EQ(mesh.GetData()->GetVertexBuffer(CMeshData::mColorsBufferName), nullptr);
}
