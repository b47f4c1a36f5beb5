/*
 * Checks what a fresh material holds, which differences count when two materials are compared, and
 * how the blend helper couples blending to depth writes. The comparison test applies one small
 * change to a copy and compares it with the untouched base, so each row isolates a single field.
 * Names and unused bits may differ without breaking equality, while state, colour or texture
 * differences must break it.
 */
#include "core/render/CMaterial.h"
#include "core/render/CMaterialUtil.h"

#include <gtest/gtest.h>

#include <functional>

TEST(Material, StartsWithTheEngineDefaults)
{
    CMaterial material;
    EXPECT_EQ(material.cull.bits, 0x01);
    EXPECT_EQ(material.blend.bits, 0x2C);
    EXPECT_EQ(material.depth.bits, 0x19);
    EXPECT_EQ(material.program, nullptr);
    EXPECT_EQ(material.lightState.ambient, CColorf(0.2f, 0.2f, 0.2f, 1));
    EXPECT_EQ(material.lightState.diffuse, CColorf(0.8f, 0.8f, 0.8f, 1));
    EXPECT_EQ(material.lightState.specular, CColorf(0, 0, 0, 1));
    EXPECT_EQ(material.lightState.emissive, CColorf(0, 0, 0, 1));
    EXPECT_TRUE(material.lightState.enabled);
    EXPECT_EQ(material.color, CColorf::White);
    EXPECT_EQ(material.dimming, 0.0f);
    EXPECT_EQ(material.textures.GetSize(), 0);
    EXPECT_TRUE(material.name.IsNull());
}

TEST(Material, IdenticalMeansEqualInEverythingThatReachesGl)
{
    struct SCase
    {
        const char* name;
        std::function<void(CMaterial&)> change;
        // The answer expected from IsIdentical once change has been applied to one of two equal
        // materials.
        bool identical;
    };
    const SCase cases[] = {
        {"nothing", [](CMaterial&) {}, true},
        {"the name", [](CMaterial& m) { m.name = CStringId("other"); }, true},
        {"the spare blend bit", [](CMaterial& m) { m.blend.bits |= 0x80; }, true},
        {"a texture's name id", [](CMaterial& m) { m.textures[0].name = CStringId("b.png"); }, true},
        {"a texture's spare filter bits", [](CMaterial& m) { m.textures[0].filters.bits |= 0xC0; }, true},
        {"blending on", [](CMaterial& m) { m.blend.SetEnabled(true); }, false},
        {"the cull face", [](CMaterial& m) { m.cull.SetFace(CCullState::FACE_FRONT); }, false},
        {"depth write", [](CMaterial& m) { m.depth.SetWriteEnabled(false); }, false},
        {"the colour", [](CMaterial& m) { m.color.a = 0.5f; }, false},
        {"the dimming", [](CMaterial& m) { m.dimming = 0.5f; }, false},
        {"the shininess", [](CMaterial& m) { m.lightState.shininess = 2; }, false},
        {"the wrap across s", [](CMaterial& m) { m.textures[0].filters.bits ^= 0x10; }, false},
        {"a second texture", [](CMaterial& m) { m.textures.PushBack(m.textures[0]); }, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMaterial base;
        CMaterialTexture texture;
        texture.name = CStringId("a.png");
        // With 0x39 both bit cases really alter the byte: OR with 0xC0 gives 0xF9, which must
        // still compare equal, and flipping 0x10 gives 0x29, which must not.
        texture.filters.bits = 0x39;
        base.textures.PushBack(texture);
        // The copy needs texture entries of its own. Were they shared with base, a change to
        // textures[0] would show on both sides and the wrap case would wrongly compare equal.
        CMaterial changed = base;
        c.change(changed);
        // Asked both ways round, because the answer must not depend on which material is the
        // caller.
        EXPECT_EQ(base.IsIdentical(changed), c.identical);
        EXPECT_EQ(changed.IsIdentical(base), c.identical);
    }
}

TEST(Material, SetBlendTradesDepthWritesForBlending)
{
    CMaterial material;
    material.depth.bits = 0x1A; // function 2, write on, test on
    CMaterialUtil::SetBlend(&material, true);
    EXPECT_TRUE(material.blend.IsEnabled());
    EXPECT_TRUE(material.depth.IsTestEnabled());
    EXPECT_FALSE(material.depth.IsWriteEnabled());
    // The compare function shares its byte with the write and test flags, so this catches a helper
    // that overwrites the whole byte.
    EXPECT_EQ(material.depth.GetFunction(), 2);

    CMaterialUtil::SetBlend(&material, false);
    EXPECT_FALSE(material.blend.IsEnabled());
    EXPECT_TRUE(material.depth.IsTestEnabled());
    EXPECT_TRUE(material.depth.IsWriteEnabled());
}
