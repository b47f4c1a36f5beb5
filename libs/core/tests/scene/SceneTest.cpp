/*
 * Checks what a scene's render pass selects, clears and counts, with a renderer that records draws
 * in place of making them. A test hangs objects under the scene's root, updates the root and
 * renders, then reads the recorded draws and the statistics. Because the recordings pile up over
 * passes, they are either cleared between cases or read by index. The last test looks at a camera
 * alone.
 */
#include "core/render/CLight.h"
#include "core/render/CMaterial.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneCamera.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/CSceneStats.h"
#include "coretest/GLCallRecorder.h"
#include "coretest/SceneFixtures.h"

#include <gtest/gtest.h>

namespace
{
class SceneTest : public ::testing::Test
{
protected:
    SceneTest()
        : scene(nullptr, false, false, 288, 2048), camera(1, SRectangle{0, 0, 64, 64}, true, CColorf::Blue, true, 1.0f)
    {
        camera.projection.Ortho(0, 64, 0, 64, -100, 100);
        // The frustum is derived from the projection, so it is updated after the projection is
        // set; culling in the tests relies on it.
        camera.UpdateFrustum();
    }

    // A unit quad at x, or far outside the camera's view.
    CSceneObject* AddObject(CSceneObject* parent, bool inView)
    {
        CSceneObject* object = resources.AddSceneObject(new CSceneObject(parent, -1, 0));
        const float x = inView ? 10.0f : 1000.0f;
        object->SetMesh(resources.AddMesh(new CMesh(MakeQuadData(x, 10, x + 1, 11), false, false)));
        object->AddMaterial(resources.AddMaterial(new CMaterial()));
        return object;
    }

    // Recognises an object by the address of its world matrix, not by its value, since objects
    // here share equal placements. It therefore needs the object to be alive and its draw not
    // merged with others.
    bool Drawn(const CSceneObject* object) const
    {
        for (const RecordingRenderer::SDraw& draw : renderer.draws)
        {
            if (draw.worldSource == &object->GetWorldMatrix())
                return true;
        }
        return false;
    }

    // Swallows the viewport calls: nothing is drawn on a GL context here.
    GLCallRecorder recorder;
    CScene scene;
    CSceneCamera camera;
    RecordingRenderer renderer;
    // Goes first, so that its objects leave the scene's root while it still exists.
    CSceneResources resources;
};
} // namespace

TEST_F(SceneTest, PassSelectsObjectsByLayerVisibilityAndFrustum)
{
    typedef CSceneObject::EVisibility V;
    struct SNode
    {
        int flags;
        V visibility;
        bool inView;
    };
    struct SCase
    {
        const char* name;
        // The camera's layer mask: an object is drawn when it shares a bit with the mask, or when
        // the mask is negative.
        int mask;
        SNode parent;
        SNode child;
        bool parentDrawn;
        bool childDrawn;
        int culled;
    };
    const V inherit = CSceneObject::VISIBILITY_INHERIT;
    const V dynamic = CSceneObject::VISIBILITY_DYNAMIC;
    const V always = CSceneObject::VISIBILITY_ALWAYS;
    const V never = CSceneObject::VISIBILITY_NEVER;
    const SCase cases[] = {
        {"flags 0 hide the parent but not a child with its own",
         1,
         {0, inherit, true},
         {1, inherit, true},
         false,
         true,
         0},
        {"a child inherits its parent's flags", 2, {1, inherit, true}, {-1, inherit, true}, false, false, 0},
        {"a negative mask draws every layer", -1, {4, inherit, true}, {8, inherit, true}, true, true, 0},
        {"always is queued outside the frustum", 1, {1, always, false}, {1, inherit, false}, true, true, 0},
        {"dynamic outside the frustum is culled", 1, {1, dynamic, false}, {1, dynamic, true}, false, true, 1},
        {"never hides the whole subtree", 1, {1, never, true}, {1, always, true}, false, false, 0},
        {"a parent on another layer still lets its children be tested",
         1,
         {2, inherit, false},
         {1, inherit, false},
         false,
         false,
         1},
    };
    // With mask 2 the child's -1 would match if taken as bits; it takes its parent's 1 instead,
    // and 1 and 2 share no bit. A child that inherits from an always visible parent is drawn
    // outside the frustum too. Only objects that pass the layer and visibility checks are tested
    // against the frustum, so a parent on another layer adds nothing to culled while its child
    // adds 1.
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Draws of the previous case would otherwise still be in the list.
        renderer.draws.clear();
        camera.layerMask = c.mask;
        CSceneObject* parent = AddObject(scene.GetRootObject(), c.parent.inView);
        CSceneObject* child = AddObject(parent, c.child.inView);
        parent->SetLayerFlags(c.parent.flags);
        parent->SetVisibility(c.parent.visibility);
        child->SetLayerFlags(c.child.flags);
        child->SetVisibility(c.child.visibility);
        scene.GetRootObject()->Update(false);

        CSceneStats stats;
        scene.Render(&renderer, 0.0f, &camera, false, &stats);
        EXPECT_EQ(Drawn(parent), c.parentDrawn);
        EXPECT_EQ(Drawn(child), c.childDrawn);
        EXPECT_EQ(stats.culled, c.culled);
        // Takes the pair out of the scene so that the next case counts only its own. The resources
        // keep both objects alive, so no later object can reuse their addresses.
        parent->RemoveFromParent();
    }
}

TEST_F(SceneTest, ObjectsWithoutVerticesAreNeitherQueuedNorCulled)
{
    // Placed outside the view on purpose: if such an object were tested at all, it would show up
    // as culled. One mesh has data with no vertices, the other has no data.
    CSceneObject* empty = AddObject(scene.GetRootObject(), false);
    empty->SetMesh(resources.AddMesh(
        new CMesh(SP<CMeshData>(new CMeshData(0, 0, CMeshData::RENDER_MODE_TRIANGLES)), false, false)));
    CSceneObject* noData = AddObject(scene.GetRootObject(), false);
    noData->SetMesh(resources.AddMesh(new CMesh(SP<CMeshData>(), false, false)));
    scene.GetRootObject()->Update(false);

    CSceneStats stats;
    scene.Render(&renderer, 0.0f, &camera, false, &stats);
    EXPECT_TRUE(renderer.draws.empty());
    EXPECT_EQ(stats.culled, 0);
}

TEST_F(SceneTest, PassClearsWithTheCameraAndLightsOnlyWhenAsked)
{
    AddObject(scene.GetRootObject(), true);
    CLight sun;
    sun.w = 0;
    CSceneObject* lamp = resources.AddSceneObject(new CSceneObject(scene.GetRootObject(), -1, 0));
    lamp->SetLight(&sun);
    scene.GetRootObject()->Update(false);

    scene.Render(&renderer, 0.0f, &camera, false, nullptr);
    scene.Render(&renderer, 0.0f, &camera, true, nullptr);

    // The lamp has no mesh, so each pass draws one object. The two passes differ only in the flag
    // that asks for lights.
    ASSERT_EQ(renderer.draws.size(), 2u);
    EXPECT_TRUE(renderer.draws[0].lights.empty());
    ASSERT_EQ(renderer.draws[1].lights.size(), 1u);
    EXPECT_EQ(renderer.draws[1].lights[0], &sun);
    // The lights gathered for a pass are not kept after it.
    EXPECT_TRUE(scene.GetLightObjects().GetSize() == 0);
    ASSERT_EQ(renderer.clears.size(), 2u);
    EXPECT_TRUE(renderer.clears[0].clearColor);
    EXPECT_EQ(renderer.clears[0].clearColour, CColorf::Blue);
}

TEST_F(SceneTest, CountsTheObjectsOfTheTreeWithTheRoot)
{
    // An empty scene already counts its root, so three added objects make 4, nested ones included.
    EXPECT_EQ(scene.GetNumSceneObjects(), 1);
    CSceneObject* parent = AddObject(scene.GetRootObject(), true);
    AddObject(parent, true);
    AddObject(scene.GetRootObject(), true);
    EXPECT_EQ(scene.GetNumSceneObjects(), 4);
}

TEST(SceneCamera, ViewMatrixIsTheInverseOfThePlacement)
{
    CSceneCamera camera(-1, SRectangle{0, 0, 10, 10}, false, CColorf::Black, false, 1.0f);
    EXPECT_EQ(camera.clearData.stencilWriteMask, 255u);
    EXPECT_FALSE(camera.clearData.clearStencil);
    EXPECT_FALSE(camera.scissor.enabled);
    EXPECT_EQ(camera.stencil.function, 7);

    camera.transformation.translation = Math::CVector3f(5, -2, 3);
    // The view takes the camera's place away from a point: (5, -2, 0) minus (5, -2, 3) is (0, 0,
    // -3).
    const Math::CVector3f eye = camera.GetViewMatrix().TransformPoint(Math::CVector3f(5, -2, 0));
    EXPECT_FLOAT_EQ(eye.x, 0.0f);
    EXPECT_FLOAT_EQ(eye.y, 0.0f);
    EXPECT_FLOAT_EQ(eye.z, -3.0f);
}
