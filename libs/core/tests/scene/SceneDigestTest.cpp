#include "core/mesh/CMesh.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneCamera.h"
#include "core/scene/CSceneDigest.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "coretest/SceneFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Two quads under a root, one of them with a child, seen by one camera.
class SceneDigestTest : public ::testing::Test
{
protected:
    SceneDigestTest() : camera(1, SRectangle{0, 0, 64, 64}, true, CColorf::Blue, true, 1.0f)
    {
        camera.projection.Ortho(0, 64, 0, 64, -100, 100);
        root = resources.AddSceneObject(new CSceneObject(nullptr, -1, 0));
        first = AddQuad(root, 0.0f);
        second = AddQuad(root, 20.0f);
        child = AddQuad(second, 40.0f);
        root->Update(false);
    }

    CSceneObject* AddQuad(CSceneObject* parent, float x)
    {
        CSceneObject* object = resources.AddSceneObject(new CSceneObject(parent, -1, 0));
        object->SetMesh(resources.AddMesh(new CMesh(MakeQuadData(x, 0, x + 10, 10, 0.0f, true), false, false)));
        object->AddMaterial(resources.AddMaterial(new CMaterial()));
        return object;
    }

    uint64_t Digest(uint64_t seed = 0)
    {
        CSceneDigest digest;
        digest.Begin(seed);
        digest.AddCamera(camera);
        digest.AddObjects(root);
        return digest.GetValue();
    }

    CSceneResources resources;
    CSceneCamera camera;
    CSceneObject* root = nullptr;
    CSceneObject* first = nullptr;
    CSceneObject* second = nullptr;
    CSceneObject* child = nullptr;
};
} // namespace

TEST_F(SceneDigestTest, AnUnchangedSceneKeepsItsDigest)
{
    const uint64_t before = Digest();
    root->Update(false);
    EXPECT_EQ(Digest(), before);
    // A change to a never-visible subtree is not drawn either.
    second->SetVisibility(CSceneObject::VISIBILITY_NEVER);
    const uint64_t hidden = Digest();
    child->GetMaterial(0)->color = CColorf::Blue;
    EXPECT_EQ(Digest(), hidden);
}

// Every change that reaches the picture changes the digest; the changes add up, so the ones
// that hide or remove objects come las
TEST_F(SceneDigestTest, EveryChangeThatIsDrawnChangesTheDigest)
{
    const struct
    {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"placement",
         [this]
         {
             first->GetTransformation().translation.x = 1.0f;
             first->GetTransformation().changed = true;
             root->Update(false);
         }},
        {"layer flags", [this] { second->SetLayerFlags(2); }},
        {"material colour", [this] { child->GetMaterial(0)->color.a = 0.5f; }},
        {"blending", [this] { first->GetMaterial(0)->blend.SetEnabled(true); }},
        {"other material", [this] { first->SetMaterial(0, second->GetMaterial(0)); }},
        {"vertex colour",
         [this] { child->GetMesh()->GetVertexBuffer(CMeshData::mColorsBufferName)->GetFloats()[5] = 0.5f; }},
        {"vertex position",
         [this] { second->GetMesh()->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloats()[0] = 3.0f; }},
        {"index", [this] { first->GetMesh()->GetData()->GetIndices()[0] = 3; }},
        {"vertex count", [this] { first->GetMesh()->GetData()->SetVertexCount(3); }},
        {"camera placement", [this] { camera.transformation.translation.y = 2.0f; }},
        {"camera scissor", [this] { camera.scissor.enabled = true; }},
        {"camera projection", [this] { camera.projection.Ortho(0, 32, 0, 64, -100, 100); }},
        {"clear colour", [this] { camera.clearData.clearColour.r = 0.5f; }},
        {"order",
         [this]
         {
             first->RemoveFromParent();
             root->AddSceneObject(first, -1);
         }},
        {"visibility", [this] { child->SetVisibility(CSceneObject::VISIBILITY_NEVER); }},
        {"removal", [this] { child->RemoveFromParent(); }},
    };
    for (const auto& test : cases)
    {
        const uint64_t before = Digest();
        test.change();
        EXPECT_NE(Digest(), before) << test.what;
    }
    // State outside the scene comes in through the seed.
    EXPECT_NE(Digest(1), Digest(2));
}

TEST_F(SceneDigestTest, ASkinnedOrAnimatedMeshDependsOnTheClock)
{
    CSceneDigest digest;
    digest.Begin(0);
    digest.AddObjects(root);
    EXPECT_FALSE(digest.IsTimeDependent());
    first->CreateBoneAnimation(1);
    digest.Begin(0);
    digest.AddObjects(root);
    EXPECT_TRUE(digest.IsTimeDependent());
}
