/*
 * Checks the 64-bit digest of a scene: it must stay equal while the picture stays equal, and the
 * listed changes must alter it or narrow down to a screen region. The fixture builds one small
 * tree. A digest is taken by Begin, then the camera, if wanted the screen mapping, then the
 * objects from the root down. Changes stay in place within a test, so table rows build on the rows
 * before them.
 */
#include "core/animation/CSceneObjectBoneAnimations.h"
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
        // One unit is one pixel here, 64 units over a 64 pixel viewport, so quad coordinates can
        // be read as pixels in the region test.
        camera.projection.Ortho(0, 64, 0, 64, -100, 100);
        root = resources.AddSceneObject(new CSceneObject(nullptr, -1, 0));
        first = AddQuad(root, 0.0f);
        second = AddQuad(root, 20.0f);
        child = AddQuad(second, 40.0f);
        root->Update(false);
    }

    // Quads are 10 units wide with x baked into the vertices, not the placement: the three cover 0
    // to 10, 20 to 30 and 40 to 50. Each has its own mesh and material, so a row can change one
    // object alone. The resources own them all.
    CSceneObject* AddQuad(CSceneObject* parent, float x)
    {
        CSceneObject* object = resources.AddSceneObject(new CSceneObject(parent, -1, 0));
        object->SetMesh(resources.AddMesh(new CMesh(MakeQuadData(x, 0, x + 10, 10, 0.0f, true), false, false)));
        object->AddMaterial(resources.AddMaterial(new CMaterial()));
        return object;
    }

    // Works on a fresh digest object each time, so two results can differ only through the seed,
    // the camera or the tree.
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
    // The baseline is taken after hiding, since hiding itself may change the digest. The child
    // keeps its own visibility and is hidden only through its parent.
    const uint64_t hidden = Digest();
    child->GetMaterial(0)->color = CColorf::Blue;
    EXPECT_EQ(Digest(), hidden);
}

// Every change that reaches the picture changes the digest; the changes add up, so the ones
// that hide or remove objects come las
TEST_F(SceneDigestTest, EveryChangeThatIsDrawnChangesTheDigest)
{
    // The order of the rows matters. When first takes over second's material, its own already has
    // blending enabled, so the two differ in content and not just in identity. The child is
    // already hidden when it is removed, so the last row also asks that a hidden child's presence
    // counts.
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
        // Taken anew for each row, which is thus measured against the changes made so far and not
        // against the starting scene.
        const uint64_t before = Digest();
        test.change();
        EXPECT_NE(Digest(), before) << test.what;
    }
    // State outside the scene comes in through the seed.
    EXPECT_NE(Digest(1), Digest(2));
}

TEST_F(SceneDigestTest, ABoneAnimatedObjectChangesOnlyWhileItsPlayerMoves)
{
    CSceneDigest digest;
    digest.Begin(0);
    digest.AddObjects(root);
    EXPECT_FALSE(digest.IsTimeDependent());
    first->CreateBoneAnimation(1);
    SP<CBoneAnimationData> data(new CBoneAnimationData(10, 30, 1));
    CSceneObjectBoneAnimations& player = *first->GetBoneAnimations();
    player.AddAnimation(CStringId("idle"), CStringId(), "", data, true);
    // Begin starts the same digest over. A player that was never started must not make the scene
    // time dependent.
    digest.Begin(0);
    digest.AddObjects(root);
    EXPECT_FALSE(digest.IsTimeDependent());
    // A player at rest poses the mesh the same way every frame.
    const uint64_t rest = Digest();
    player.Update(0.1f);
    EXPECT_EQ(Digest(), rest);
    player.Play(CStringId("idle"), 0.0f);
    // Starting alone must show before any time has passed, and the step after it must show again.
    const uint64_t started = Digest();
    EXPECT_NE(started, rest);
    player.Update(0.1f);
    EXPECT_NE(Digest(), started);
}

// Drawing only what changed: the region holds the old and the new place of each object that
// changed and nothing else; changes that can move every pixel give no region.
TEST_F(SceneDigestTest, TheChangedRegionHoldsTheOldAndNewPlaceOfWhatChanged)
{
    // The screen mapping goes in ahead of the objects, because their places on screen are worked
    // out with it.
    const auto take = [this](CSceneDigest& digest, bool screen = true)
    {
        digest.Begin(0);
        digest.AddCamera(camera);
        if (screen)
        {
            Math::CMatrix4f viewProjection = camera.GetViewMatrix();
            viewProjection *= camera.projection;
            digest.AddScreen(viewProjection, camera.viewport, -1);
        }
        digest.AddObjects(root);
    };
    const struct
    {
        const char* what;
        std::function<void()> change;
        bool known;
        CScissorState region;
    } cases[] = {
        {"nothing", [] {}, true, CScissorState(true, 0, 0, 0, 0)},
        // Quads are a pixel wider on each side; the window's edge cuts the region.
        {"placement",
         [this]
         {
             // The quad covers 0 to 10 before and 5 to 15 after, together 0 to 15. A pixel wider
             // on each side makes -1 to 16, which the window's edge cuts to 0 to 16; in y, -1 to
             // 11 becomes 0 to 11.
             first->GetTransformation().translation.x = 5.0f;
             first->GetTransformation().changed = true;
             root->Update(false);
         },
         true, CScissorState(true, 0, 0, 16, 11)},
        {"colour", [this] { child->GetMaterial(0)->color.a = 0.5f; }, true, CScissorState(true, 39, 0, 51, 11)},
        {"removal", [this] { child->RemoveFromParent(); }, true, CScissorState(true, 39, 0, 51, 11)},
        {"addition", [this] { AddQuad(root, 50.0f); }, true, CScissorState(true, 49, 0, 61, 11)},
        {"camera", [this] { camera.transformation.translation.y = 2.0f; }, false, CScissorState()},
        {"order",
         [this]
         {
             first->RemoveFromParent();
             root->AddSceneObject(first, -1);
         },
         false, CScissorState()},
    };
    for (const auto& test : cases)
    {
        CSceneDigest before;
        CSceneDigest after;
        take(before);
        test.change();
        take(after);
        CScissorState region;
        EXPECT_EQ(after.GetChangedRegion(before, region), test.known) << test.what;
        // The region is compared only when one is expected; after a refusal its content means
        // nothing to this test.
        if (test.known && !(region == test.region))
            ADD_FAILURE() << test.what << ": (" << region.x0 << ", " << region.y0 << ")-(" << region.x1 << ", "
                          << region.y1 << ")";
    }
    // Without the objects' places on screen, any change may be anywhere.
    CSceneDigest before;
    CSceneDigest after;
    // The scene is the same in both digests, and still no region may be given, not even an empty
    // one.
    take(before, false);
    take(after, false);
    CScissorState region;
    EXPECT_FALSE(after.GetChangedRegion(before, region));
}
