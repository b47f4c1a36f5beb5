/*
 * Builds sprite meshes and sprite scene objects on a recorded GL context, then reads the vertex
 * floats and material state back to compare them with numbers worked out by hand. The fixture
 * supplies a texture manager and textures with real pixel dimensions, because the coordinate inset
 * depends on the uploaded size. The tests go from coordinates, through positions and rewriting an
 * existing mesh, to the finished object with its material and bounds.
 */
#include "core/gl/COglContext.h"
#include "core/image/CImage.h"
#include "core/math/CVector2f.h"
#include "core/mesh/CMesh.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CSpriteFactory.h"
#include "core/sceneloading/CSpriteSceneObjectFactory.h"
#include "core/sceneloading/CSpriteTemplate.h"
#include "core/texture/CTexture.h"
#include "core/texture/CTextureManager.h"
#include "coretest/GLCallRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Uploads are recorded, not made: the pixel size is what the context records.
class SpriteFactory : public ::testing::Test
{
protected:
    SP<CTexture> Uploaded(int width, int height)
    {
        // image.pixels points into the local vector, so that pointer is good only until this
        // method returns. The cast comes first so that the whole product, four bytes per RGBA
        // pixel, is computed in size_t.
        SP<CTexture> texture = textures.CreateTexture();
        std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 0xFF);
        CImage image;
        image.pixels = pixels.data();
        image.width = width;
        image.height = height;
        image.format = CImage::FORMAT_RGBA8888;
        textures.SetTextureImageData(*texture, image, false, false);
        return texture;
    }

    static std::vector<float> Buffer(const CMesh& mesh, const CStringId& name)
    {
        const CVertexBuffer* buffer = mesh.GetVertexBuffer(name);
        // A sprite is read as exactly four vertices, so a two-component buffer gives eight floats.
        // The mesh must have a buffer of this name, since the pointer is used unchecked. The
        // floats are copied and stay valid after the mesh is gone.
        return std::vector<float>(buffer->GetFloats(), buffer->GetFloats() + 4 * buffer->GetComponents());
    }

    GLCallRecorder recorder;
    // The manager below takes the address of this context, so the context has to be declared
    // first; it is then also destroyed after the manager.
    COglContext context{OPENGL_ES_2_0};
    CTextureManager textures{&context, CTextureManager::TEXTURE_RESOLUTION_FULL, false};
};
} // namespace

TEST_F(SpriteFactory, CoordinatesArePulledInByHalfATexelOfTheUpload)
{
    const float half = 0.5f / 64.0f;
    const float halfT = 0.5f / 32.0f;
    struct SCase
    {
        const char* name;
        ETexureFlip flip;
        std::vector<float> uvs;
    };
    // Vertices run (left, low t), (left, high t), (right, low t), (right, high t). For 64 x 32 the
    // inset is 0.0078125 in u and 0.015625 in t, and a flip in u swaps the left and right values
    // while t stays.
    const SCase cases[] = {
        {"upright", TEXTURE_FLIP_NONE, {half, halfT, half, 1 - halfT, 1 - half, halfT, 1 - half, 1 - halfT}},
        {"mirrored", TEXTURE_FLIP_U, {1 - half, halfT, 1 - half, 1 - halfT, half, halfT, half, 1 - halfT}},
    };
    SP<CTexture> texture = Uploaded(64, 32);
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CMesh> mesh(
            CSpriteFactory::CreateSprite(CSpriteTemplate::Create(texture, c.flip, false), false, false));
        const std::vector<float> uvs = Buffer(*mesh, CMeshData::mUvsBufferName);
        ASSERT_EQ(uvs.size(), c.uvs.size());
        for (size_t i = 0; i < uvs.size(); ++i)
            EXPECT_FLOAT_EQ(uvs[i], c.uvs[i]) << i;
    }

    // Without a texture nothing is pulled in.
    std::unique_ptr<CMesh> bare(CSpriteFactory::CreateSprite(CSpriteTemplate(), false, false));
    EXPECT_EQ(Buffer(*bare, CMeshData::mUvsBufferName), (std::vector<float>{0, 0, 0, 1, 1, 0, 1, 1}));
    EXPECT_EQ(Buffer(*bare, CMeshData::mPositionsBufferName), (std::vector<float>{0, 0, 0, 64, 64, 0, 64, 64}));
}

TEST_F(SpriteFactory, ScaleAndPivotPlaceTheQuadAndRewritesKeepTheMesh)
{
    const CSpriteTemplate sprite;
    std::unique_ptr<CMesh> mesh(
        CSpriteFactory::CreateSprite(sprite, Math::CVector2f(2, 2), Math::CVector2f(32, 32), false, false));
    // The pivot is subtracted before scaling: (0 - 32) * 2 = -64 and (64 - 32) * 2 = 64. Scaling
    // first would give -32 and 96.
    EXPECT_EQ(Buffer(*mesh, CMeshData::mPositionsBufferName), (std::vector<float>{-64, -64, -64, 64, 64, -64, 64, 64}));

    CMeshData* data = mesh->GetData().Get();
    CSpriteTemplate other = CSpriteTemplate::Create(SP<CTexture>(), CAABB(0, 0, 0.5f, 0.5f), TEXTURE_FLIP_NONE, true);
    CSpriteFactory::SetSprite(mesh.get(), other, Math::CVector2f(1, 1), Math::CVector2f(0, 0));
    // SetSprite has to write into the data the mesh already holds, so a pointer taken before the
    // call still matches.
    EXPECT_EQ(mesh->GetData().Get(), data);
    EXPECT_EQ(Buffer(*mesh, CMeshData::mPositionsBufferName), (std::vector<float>{0, 0, 0, 0.5f, 0.5f, 0, 0.5f, 0.5f}));
    // The rotated flag turns the coordinates against the positions: moving up in y takes u from
    // 0.5 to 0, and moving along x takes v from 0 to 0.5.
    EXPECT_EQ(Buffer(*mesh, CMeshData::mUvsBufferName), (std::vector<float>{0.5f, 0, 0, 0, 0.5f, 0.5f, 0, 0.5f}));
}

TEST_F(SpriteFactory, SpriteObjectsGetABlendedMaterialWithTheTexture)
{
    CSceneResources resources;
    SP<CTexture> texture = Uploaded(8, 8);
    CSceneObject* object =
        CSpriteSceneObjectFactory::CreateSprite(resources, CSpriteTemplate::Create(texture, TEXTURE_FLIP_NONE, false),
                                                Math::CVector2f(1, 1), Math::CVector2f(4, 4), true, false);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetParent(), nullptr);
    ASSERT_NE(object->GetMesh(), nullptr);
    EXPECT_EQ(resources.GetMeshes().GetSize(), 1);
    EXPECT_NE(object->GetMesh()->GetVertexBuffer(CMeshData::mColorsBufferName), nullptr);
    ASSERT_EQ(object->GetNumMaterials(), 1);
    const CMaterial* material = object->GetMaterial(0);
    ASSERT_EQ(material->textures.GetSize(), 1);
    EXPECT_TRUE(material->textures[0].texture == texture);
    EXPECT_EQ(material->textures[0].filters.bits, 0x39);
    EXPECT_TRUE(material->blend.IsEnabled());
    // A blended quad that wrote depth could hide things drawn behind it later, so blending goes
    // together with disabled depth writes.
    EXPECT_FALSE(material->depth.IsWriteEnabled());
    // The 8 x 8 box less the pivot (4, 4) at scale 1 spans -4 to 4, and the quad is flat at z = 0.
    EXPECT_EQ(object->GetMesh()->GetData()->GetBoundingBox(),
              CAABB3D(Math::CVector3f(-4, -4, 0), Math::CVector3f(4, 4, 0)));
}
