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

    CAABB Quad() const { return CAABB(mesh.GetData()->GetBoundingBox()); }

    SFontTextProperties properties;
    CMesh mesh{SP<CMeshData>(), false, false};
    CMaterial material;
    CSceneObject object{nullptr, -1, 0};
};
} // namespace

TEST_F(SystemFont, ScaleAndOffsetAdjustThePlatformsProperties)
{
    CSystemFont font(textures, "DejaVu Sans", nullptr, Math::CVector2f(2, 2), Math::CVector2f(0, -0.5f));
    const SFontTextProperties adjusted = font.AdjustProperties(properties);
    EXPECT_EQ(adjusted.size.x, 40.0f);
    EXPECT_EQ(adjusted.size.y, 40.0f);
    EXPECT_EQ(adjusted.pivot.y, -20.0f);
    EXPECT_TRUE(font.IsVolatile());
}

TEST_F(SystemFont, TheNamedFontDrawsIntoOneReusedTexture)
{
    CSystemFont font(textures, "DejaVu Sans", program, Math::CVector2f(1, 1), Math::CVector2f(0, 0));
    ASSERT_TRUE(font.Print(&object, "Hi", properties));
    ASSERT_NE(font.GetPlatform()->GetFontFile(), nullptr);
    EXPECT_NE(std::string(font.GetPlatform()->GetFontFile()).find("DejaVuSans"), std::string::npos);
    SP<CTexture> texture = material.textures[0].texture;
    const float narrow = Quad().maxX - Quad().minX;
    font.Print(&object, "A longer text", properties);
    EXPECT_EQ(material.textures.GetSize(), 1);
    EXPECT_EQ(material.textures[0].texture, texture);
    EXPECT_GT(Quad().maxX - Quad().minX, narrow);
    const unsigned int width = texture->GetWidth();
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
    const CAABB left = Quad();
    EXPECT_EQ(left.minX, 99.0f);
    EXPECT_EQ(left.minY, 49.0f);
    properties.alignment = SFontTextProperties::ALIGNMENT_RIGHT;
    font.Print(&object, "Two words", properties);
    EXPECT_EQ(Quad().maxX, 101.0f);
    properties.alignment = SFontTextProperties::ALIGNMENT_CENTER;
    font.Print(&object, "Two words", properties);
    EXPECT_FLOAT_EQ(Quad().minX + Quad().maxX, 200.0f);

    properties.maxWidth = 60;
    font.Print(&object, "Two words", properties);
    EXPECT_GT(Quad().maxY - Quad().minY, 1.5f * (left.maxY - left.minY));
    EXPECT_LE(Quad().maxX - Quad().minX, 60.0f);
    // A width the platform cannot wrap at (1024 and more) wraps at 1024: one line here.
    properties.maxWidth = 5000;
    font.Print(&object, "Two words", properties);
    EXPECT_EQ(Quad().maxY - Quad().minY, left.maxY - left.minY);
}
