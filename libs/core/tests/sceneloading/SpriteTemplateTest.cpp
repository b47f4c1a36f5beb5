/*
 * Checks the numbers a sprite template carries (texture coordinates, box, untrimmed rectangle and
 * rotated flag) without building a mesh. Templates are made from a texture, from a definition that
 * knows only a path and a size, and through an atlas lookup that falls back to a single file. One
 * test covers how an inner picture is mapped into an outer one, and the atlas test expects the
 * same arithmetic when a rectangle picks part of a picture. The textures need only a nominal size,
 * since that is what rectangles are divided by.
 */
#include "core/gl/COglContext.h"
#include "core/math/CVector2f.h"
#include "core/math/CVector2i.h"
#include "core/sceneloading/CAtlas.h"
#include "core/sceneloading/CAtlasSpriteFactory.h"
#include "core/sceneloading/CAtlases.h"
#include "core/sceneloading/CSpriteTemplate.h"
#include "core/sceneloading/CSpriteTemplateDefinition.h"
#include "core/texture/CTexture.h"
#include "core/texture/CTextureManager.h"
#include "coretest/GLCallRecorder.h"
#include "coretest/GeometryTestUtil.h"

#include <gtest/gtest.h>

namespace
{
// The pair (s0, t0) belongs to the minimum corner of the box and (s1, t1) to the maximum, so a
// flipped sprite has s0 > s1 or t0 > t1 rather than a flag.
struct SCoords
{
    float s0, t0, s1, t1;
};

// Float comparison with a small tolerance is needed because the expected values come from
// divisions such as 10 / 100. The checks are not fatal, so one failure still reports the other
// coordinates.
void ExpectCoords(const SSpriteTemplateData& data, const SCoords& expected)
{
    EXPECT_FLOAT_EQ(data.s0, expected.s0);
    EXPECT_FLOAT_EQ(data.t0, expected.t0);
    EXPECT_FLOAT_EQ(data.s1, expected.s1);
    EXPECT_FLOAT_EQ(data.t1, expected.t1);
}

// Textures are recorded, not uploaded; missing files become the 256 x 256 placeholder.
class SpriteTemplates : public ::testing::Test
{
protected:
    SP<CTexture> Texture(unsigned int width, unsigned int height)
    {
        // The size is given straight to the constructor and no image is supplied. The texture
        // receives the address of the fixture's context.
        return SP<CTexture>(new CTexture(&context, width, height));
    }

    GLCallRecorder recorder;
    COglContext context{OPENGL_ES_2_0};
    CTextureManager textures{&context, CTextureManager::TEXTURE_RESOLUTION_FULL, false};
};
} // namespace

TEST_F(SpriteTemplates, CoordinatesComeFromTheNominalSizeAndFlipsSwapThem)
{
    struct SCase
    {
        const char* name;
        bool withTexture;
        CAABB rectangle;
        ETexureFlip flip;
        SCoords expected;
    };
    // With a 64 x 32 texture, 16 / 64 = 0.25 and 48 / 64 = 0.75 in s, while 8 / 32 = 0.25 and 32 /
    // 32 = 1 in t. A flip exchanges the two values of its axis only.
    const SCase cases[] = {
        {"a part of a 64 x 32 texture", true, CAABB(16, 8, 48, 32), TEXTURE_FLIP_NONE, {0.25f, 0.25f, 0.75f, 1.0f}},
        {"flipped in u", true, CAABB(16, 8, 48, 32), TEXTURE_FLIP_U, {0.75f, 0.25f, 0.25f, 1.0f}},
        {"flipped in v", true, CAABB(16, 8, 48, 32), TEXTURE_FLIP_V, {0.25f, 1.0f, 0.75f, 0.25f}},
        {"without a texture the rectangle is the coordinates",
         false,
         CAABB(0.1f, 0.2f, 0.3f, 0.4f),
         TEXTURE_FLIP_NONE,
         {0.1f, 0.2f, 0.3f, 0.4f}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CSpriteTemplate sprite =
            CSpriteTemplate::Create(c.withTexture ? Texture(64, 32) : SP<CTexture>(), c.rectangle, c.flip, false);
        ExpectCoords(sprite.GetData(), c.expected);
        // The box keeps the rectangle's size but starts at the origin, whatever the flip: (16,
        // 8)-(48, 32) becomes 32 x 24. With no separate untrimmed rectangle given, both come out
        // equal.
        const float width = c.rectangle.maxX - c.rectangle.minX;
        const float height = c.rectangle.maxY - c.rectangle.minY;
        ExpectBox(sprite.GetData().box, CAABB(0, 0, width, height));
        ExpectBox(sprite.GetData().untrimmed, CAABB(0, 0, width, height));
    }

    // Flip 3 on a whole texture: (1, 1) at the box's minimum corner, (0, 0) at its maximum.
    const CSpriteTemplate whole = CSpriteTemplate::Create(Texture(64, 32), TEXTURE_FLIP_UV, true);
    ExpectCoords(whole.GetData(), {1, 1, 0, 0});
    // The rotated flag is only stored here; the box stays 64 x 32 and is not turned to 32 x 64.
    ExpectBox(whole.GetData().box, CAABB(0, 0, 64, 32));
    EXPECT_TRUE(whole.GetData().rotated);
}

TEST_F(SpriteTemplates, DefinitionsOfRotatedPicturesTurnTheirBox)
{
    const CSpriteTemplateDefinition rotated = CSpriteTemplateDefinition::CreateTemplateWithOriginalSize(
        "atlas.png", Math::CVector2i(100, 200), CAABB(10, 20, 30, 60), CAABB(5, 15, 35, 65), TEXTURE_FLIP_NONE, true);
    // The rectangle is 20 wide and 40 high in the atlas, so the box of the turned picture is 40 x
    // 20. The untrimmed rectangle is kept as passed, and the coordinates still follow the unturned
    // rectangle: 10 / 100 and 20 / 200 are 0.1, 30 / 100 and 60 / 200 are 0.3.
    ExpectBox(rotated.GetData().box, CAABB(0, 0, 40, 20));
    ExpectBox(rotated.GetData().untrimmed, CAABB(5, 15, 35, 65));
    ExpectCoords(rotated.GetData(), {0.1f, 0.1f, 0.3f, 0.3f});
    EXPECT_STREQ(rotated.GetTexturePath(), "atlas.png");

    // A zero size gives zero coordinates on that axis instead of a division by zero.
    const CSpriteTemplateDefinition empty = CSpriteTemplateDefinition::Create(
        "", Math::CVector2i(0, 10), CAABB(1, 2, 3, 4), CAABB(0, 0, 2, 2), TEXTURE_FLIP_NONE, false);
    ExpectCoords(empty.GetData(), {0, 0.2f, 0, 0.4f});
}

TEST_F(SpriteTemplates, MappingNarrowsTheOuterRectangleAndCombinesRotations)
{
    struct SCase
    {
        const char* name;
        bool outerRotated;
        bool innerRotated;
        SCoords expected;
        bool rotated;
    };
    // Outer (0.5, 0.5)-(0.75, 0.75); inner the quarter (0.25, 0.25)-(0.5, 0.5) of it.
    const SCase cases[] = {
        {"upright in upright", false, false, {0.5625f, 0.5625f, 0.625f, 0.625f}, false},
        {"turned in upright", false, true, {0.5625f, 0.5625f, 0.625f, 0.625f}, true},
        {"turned in turned comes out upright", true, true, {0.625f, 0.625f, 0.5625f, 0.5625f}, false},
        {"upright in turned stays turned", true, false, {0.5625f, 0.5625f, 0.625f, 0.625f}, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SSpriteTemplateData outer;
        outer.s0 = outer.t0 = 0.5f;
        outer.s1 = outer.t1 = 0.75f;
        outer.rotated = c.outerRotated;
        outer.box = CAABB(100, 200, 140, 240);
        outer.untrimmed = CAABB(1, 2, 3, 4);
        SSpriteTemplateData inner;
        inner.s0 = inner.t0 = 0.25f;
        inner.s1 = inner.t1 = 0.5f;
        inner.rotated = c.innerRotated;
        inner.box = CAABB(5, 6, 15, 26);
        // ApplyMapping changes the outer data in place. Its box takes the inner box moved by the
        // outer minimum corner, 100 + 5 to 100 + 15 and 200 + 6 to 200 + 26, while the untrimmed
        // rectangle remains the outer one.
        outer.ApplyMapping(inner);
        ExpectCoords(outer, c.expected);
        EXPECT_EQ(outer.rotated, c.rotated);
        ExpectBox(outer.box, CAABB(105, 206, 115, 226));
        ExpectBox(outer.untrimmed, CAABB(1, 2, 3, 4));
    }
}

TEST_F(SpriteTemplates, AtlasPicturesAreFoundByPathAndSingleFilesLoadWhole)
{
    CAtlases atlases;
    CAtlas* atlas = new CAtlas(2);
    // The definition names the atlas image, while the key it is added under is the path of the
    // single picture. Lookups use that key, and the texture then comes from the definition's path.
    CSpriteTemplateDefinition picture = CSpriteTemplateDefinition::CreateTemplateWithOriginalSize(
        "res/atlas.png", Math::CVector2i(160, 160), CAABB(80, 80, 120, 120), CAABB(70, 70, 130, 130), TEXTURE_FLIP_NONE,
        false);
    atlas->AddSpriteTemplateDefinition(CStringId("res/icon.png"), picture);
    atlases.AddAtlas(atlas);

    // The whole atlas picture: its coordinates, box and untrimmed rectangle as they stand.
    const CSpriteTemplate whole = CAtlasSpriteFactory::Create(&atlases, &textures, nullptr, "res/icon.png", nullptr,
                                                              nullptr, TEXTURE_FLIP_NONE, false);
    ExpectCoords(whole.GetData(), {0.5f, 0.5f, 0.75f, 0.75f});
    ExpectBox(whole.GetData().box, CAABB(0, 0, 40, 40));
    ExpectBox(whole.GetData().untrimmed, CAABB(70, 70, 130, 130));
    ASSERT_TRUE(whole.GetTexture());
    // Entry 0 is the atlas image, not the requested icon path.
    EXPECT_EQ(textures.GetTextureFile(0).fileName.Get(), std::string("res/atlas.png"));

    // A rectangle selects part of the picture in the picture's own units.
    const CAABB rectangle(10, 10, 20, 20);
    const CSpriteTemplate part = CAtlasSpriteFactory::Create(&atlases, &textures, nullptr, "res/icon.png", &rectangle,
                                                             nullptr, TEXTURE_FLIP_NONE, false);
    // The picture is 40 units wide, so 10 to 20 is the quarter from 0.25 to 0.5 of it. Mapped into
    // 0.5 to 0.75 that gives 0.5625 to 0.625, and the box shrinks to the 10 x 10 selection.
    ExpectCoords(part.GetData(), {0.5625f, 0.5625f, 0.625f, 0.625f});
    ExpectBox(part.GetData().box, CAABB(0, 0, 10, 10));

    // A size replaces the box.
    const Math::CVector2f size(30, 5);
    const CSpriteTemplate sized = CAtlasSpriteFactory::Create(&atlases, &textures, nullptr, "res/icon.png", nullptr,
                                                              &size, TEXTURE_FLIP_NONE, false);
    // Only the box changes; the coordinates still cover the whole picture, which is therefore
    // stretched to 30 x 5.
    ExpectBox(sized.GetData().box, CAABB(0, 0, 30, 5));
    ExpectCoords(sized.GetData(), {0.5f, 0.5f, 0.75f, 0.75f});

    // Not in any atlas: the file itself, whole, with a box of its nominal size (the placeholder's).
    const CSpriteTemplate single = CAtlasSpriteFactory::Create(&atlases, &textures, nullptr, "res/other.png", nullptr,
                                                               nullptr, TEXTURE_FLIP_NONE, true);
    ExpectCoords(single.GetData(), {0, 0, 1, 1});
    ExpectBox(single.GetData().box, CAABB(0, 0, 256, 256));
    EXPECT_TRUE(single.GetData().rotated);
    // Index 1 holds only if the three atlas sprites above shared one entry for res/atlas.png, so
    // the order of the calls in this test matters.
    EXPECT_EQ(textures.GetTextureFile(1).fileName.Get(), std::string("res/other.png"));
}
