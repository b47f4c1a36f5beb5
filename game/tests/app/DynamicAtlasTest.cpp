#include "app/DynamicAtlas.h"

#include "core/gl/COglContext.h"
#include "core/image/CPngWriter.h"
#include "core/math/CAABB.h"
#include "core/texture/CTexture.h"
#include "core/texture/CTextureManager.h"
#include "coretest/GLTestContext.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"
#include "coretest/TestData.h"
#include "gametest/TextureTest.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
typedef DynamicAtlas::SRectangle SRect;

// The packer alone: no texture manager, so nothing is uploaded.
TEST(DynamicAtlasPacker, ChoosesTheSmallestFittingFreeRectangleAndTheFirstOnATie)
{
    struct SCase
    {
        const char* what;
        std::vector<SRect> free;
        Math::CVector2i size;
        int expected;
    };
    const SCase cases[] = {
        {"nothing free", {}, {1, 1}, -1},
        {"exact fit", {{0, 0, 10, 10}}, {10, 10}, 0},
        {"one pixel too wide", {{0, 0, 10, 10}}, {11, 10}, -1},
        {"one pixel too tall", {{0, 0, 10, 10}}, {10, 11}, -1},
        {"smaller area wins", {{0, 0, 100, 100}, {0, 0, 20, 20}, {0, 0, 50, 50}}, {10, 10}, 1},
        {"too narrow skipped although smallest", {{0, 0, 5, 100}, {0, 0, 30, 30}}, {10, 10}, 1},
        {"equal areas: the first", {{0, 0, 40, 10}, {0, 0, 10, 40}, {0, 0, 20, 20}}, {10, 10}, 0},
        {"zero-width rectangles never fit", {{5, 0, 5, 100}, {0, 0, 8, 8}}, {1, 1}, 1},
    };
    for (const SCase& c : cases)
    {
        DynamicAtlas atlas(nullptr, Math::CVector2i(0, 0), 4);
        CVector<SRect>& free = const_cast<CVector<SRect>&>(atlas.GetFreeRectangles());
        free.Clear();
        for (const SRect& r : c.free)
            free.PushBack(r);
        EXPECT_EQ(atlas.FindFreeArea(c.size), c.expected) << c.what;
    }
}

// Square RGBA pictures, each of one colour, written as PNG files.
class DynamicAtlasTest : public TextureTest
{
protected:
    DynamicAtlasTest() : TextureTest(16, 16) {}

    std::string Picture(int width, int height, unsigned char red = 200)
    {
        const std::string path =
            folder.Path() + std::to_string(width) + "x" + std::to_string(height) + "_" + std::to_string(red) + ".png";
        std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
        for (size_t i = 0; i < rgba.size(); i += 4)
        {
            rgba[i] = red;
            rgba[i + 1] = 10;
            rgba[i + 2] = 20;
            rgba[i + 3] = 255;
        }
        EXPECT_TRUE(CPngWriter::Write(path.c_str(), width, height, rgba.data()));
        return path;
    }

    // The atlas texture's pixels at (x, y), read through a framebuffer it is attached to.
    SRgba TexturePixel(const DynamicAtlas& atlas, int x, int y)
    {
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, atlas.GetTexture()->GetName(), 0);
        SRgba pixel = {0, 0, 0, 0};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        glDeleteFramebuffers(1, &framebuffer);
        gl.Context().BindFramebuffer();
        return pixel;
    }

    static CAABB Placement(const CSpriteTemplate* sprite, const DynamicAtlas& atlas)
    {
        // Texture coordinates back to atlas pixels.
        const SSpriteTemplateData& data = sprite->GetData();
        const float w = static_cast<float>(atlas.GetTexture()->GetWidth());
        const float h = static_cast<float>(atlas.GetTexture()->GetHeight());
        return CAABB(data.s0 * w, data.t0 * h, data.s1 * w, data.t1 * h);
    }

    TempFolder folder;
};

TEST_F(DynamicAtlasTest, FirstTwoPicturesAreSplitGuillotineFashion)
{
    DynamicAtlas atlas(textures, Math::CVector2i(1024, 1024), 400);
    const std::string picture = Picture(100, 100);

    const CSpriteTemplate* first = atlas.AddImage(CStringId("a"), picture.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTexture().Get(), atlas.GetTexture().Get());
    const CAABB placed = Placement(first, atlas);
    EXPECT_FLOAT_EQ(placed.minX, 2.0f);
    EXPECT_FLOAT_EQ(placed.minY, 2.0f);
    EXPECT_FLOAT_EQ(placed.maxX, 102.0f);
    EXPECT_FLOAT_EQ(placed.maxY, 102.0f);
    ASSERT_EQ(atlas.GetFreeRectangles().GetSize(), 2);
    EXPECT_EQ(atlas.GetFreeRectangles()[0], (SRect{0, 104, 104, 1024}));
    EXPECT_EQ(atlas.GetFreeRectangles()[1], (SRect{104, 0, 1024, 1024}));

    const CSpriteTemplate* second = atlas.AddImage(CStringId("b"), picture.c_str());
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(Placement(second, atlas).minX, 2.0f);
    EXPECT_FLOAT_EQ(Placement(second, atlas).minY, 106.0f);

    // The picture is in the texture where the template says, the padding stays transparent.
    EXPECT_TRUE(PixelNear(TexturePixel(atlas, 2, 106), SRgba{200, 10, 20, 255}));
    EXPECT_TRUE(PixelNear(TexturePixel(atlas, 101, 205), SRgba{200, 10, 20, 255}));
    EXPECT_TRUE(PixelNear(TexturePixel(atlas, 1, 106), SRgba{0, 0, 0, 0}));
    EXPECT_TRUE(PixelNear(TexturePixel(atlas, 102, 106), SRgba{0, 0, 0, 0}));
}

TEST_F(DynamicAtlasTest, SameIdIsNotReadTwice)
{
    DynamicAtlas atlas(textures, Math::CVector2i(256, 256), 16);
    const std::string picture = Picture(10, 10);
    ASSERT_NE(atlas.AddImage(CStringId("friend"), picture.c_str()), nullptr);
    const int freeCount = atlas.GetFreeRectangles().GetSize();

    // The file is gone: only the table can answer.
    std::remove(picture.c_str());
    const CSpriteTemplate* again = atlas.AddImage(CStringId("friend"), picture.c_str());
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(Placement(again, atlas).minX, 2.0f);
    EXPECT_EQ(atlas.GetFreeRectangles().GetSize(), freeCount);
}

TEST_F(DynamicAtlasTest, RefusesWhatDoesNotFitOrCannotBeReadAndChangesNothing)
{
    LogCapture log;
    DynamicAtlas atlas(textures, Math::CVector2i(1024, 1024), 16);
    // 1021 + 2 x 2 padding = 1025 pixels.
    EXPECT_EQ(atlas.AddImage(CStringId("wide"), Picture(1021, 10).c_str()), nullptr);
    EXPECT_EQ(atlas.AddImage(CStringId("missing"), (folder.Path() + "none.png").c_str()), nullptr);
    EXPECT_EQ(atlas.GetSpriteTemplate(CStringId("wide")), nullptr);
    ASSERT_EQ(atlas.GetFreeRectangles().GetSize(), 1);
    EXPECT_EQ(atlas.GetFreeRectangles()[0], (SRect{0, 0, 1024, 1024}));
    // The widest picture that fits still does.
    EXPECT_NE(atlas.AddImage(CStringId("fits"), Picture(1020, 10).c_str()), nullptr);
}

TEST_F(DynamicAtlasTest, HoldsEightyOnePortraitsAndRefusesTheNextWithoutEvicting)
{
    DynamicAtlas atlas(textures, Math::CVector2i(1024, 1024), 400);
    const std::string picture = Picture(100, 100);
    LogCapture log;
    for (int i = 0; i < 81; ++i)
        ASSERT_NE(atlas.AddImage(CStringId(("p" + std::to_string(i)).c_str()), picture.c_str()), nullptr) << i;
    EXPECT_EQ(atlas.AddImage(CStringId("p81"), picture.c_str()), nullptr);
    for (int i = 0; i < 81; ++i)
        EXPECT_NE(atlas.GetSpriteTemplate(CStringId(("p" + std::to_string(i)).c_str())), nullptr) << i;
    // A smaller picture still finds room in the leftovers.
    EXPECT_NE(atlas.AddImage(CStringId("small"), Picture(10, 10).c_str()), nullptr);
}

TEST_F(DynamicAtlasTest, OpaquePicturesGainFullAlpha)
{
    DynamicAtlas atlas(textures, Math::CVector2i(64, 64), 4);
    ASSERT_NE(atlas.AddImage(CStringId("rgb"), TestDataPath("portraits/opaque_rgb.jpg").c_str()), nullptr);
    EXPECT_EQ(TexturePixel(atlas, 2, 2)[3], 255);
    EXPECT_EQ(TexturePixel(atlas, 9, 9)[3], 255);
    EXPECT_EQ(TexturePixel(atlas, 10, 10)[3], 0);
}

TEST_F(DynamicAtlasTest, RecreateForgetsEveryEntryAndClearsTheTexture)
{
    DynamicAtlas atlas(textures, Math::CVector2i(128, 128), 4);
    const std::string picture = Picture(20, 20);
    ASSERT_NE(atlas.AddImage(CStringId("a"), picture.c_str()), nullptr);
    atlas.Recreate();
    EXPECT_EQ(atlas.GetSpriteTemplate(CStringId("a")), nullptr);
    ASSERT_EQ(atlas.GetFreeRectangles().GetSize(), 1);
    EXPECT_EQ(atlas.GetFreeRectangles()[0], (SRect{0, 0, 128, 128}));
    EXPECT_TRUE(PixelNear(TexturePixel(atlas, 5, 5), SRgba{0, 0, 0, 0}));
}

TEST_F(DynamicAtlasTest, IsRemadeWhenItsTextureWasLost)
{
    DynamicAtlas atlas(textures, Math::CVector2i(128, 128), 4);
    ASSERT_NE(atlas.AddImage(CStringId("a"), Picture(20, 20, 50).c_str()), nullptr);

    // A context loss as the application goes through it, with the atlas not told.
    textures->DestroyTextures();
    context->ReleaseResources();
    EXPECT_EQ(atlas.GetTexture()->GetName(), 0u);
    context->RecreateResources();

    const CSpriteTemplate* b = atlas.AddImage(CStringId("b"), Picture(20, 20, 150).c_str());
    ASSERT_NE(b, nullptr);
    EXPECT_NE(atlas.GetTexture()->GetName(), 0u);
    EXPECT_EQ(atlas.GetSpriteTemplate(CStringId("a")), nullptr);
    // The new picture takes the first place of an empty atlas.
    EXPECT_FLOAT_EQ(Placement(b, atlas).minX, 2.0f);
    EXPECT_FLOAT_EQ(Placement(b, atlas).minY, 2.0f);
    EXPECT_TRUE(PixelNear(TexturePixel(atlas, 2, 2), SRgba{150, 10, 20, 255}));
    EXPECT_TRUE(PixelNear(TexturePixel(atlas, 60, 60), SRgba{0, 0, 0, 0}));
}
} // namespace
