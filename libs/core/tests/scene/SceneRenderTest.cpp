/*
 * Renders small scenes with real pixels and checks both the picture and the number of draw calls.
 * A test makes a scene, fills it with textured sprites, updates the root so that the world
 * matrices are current, and then renders it with one or more cameras. Scene and resources are raw
 * pointers owned by the fixture, and the resources must be deleted first. Sprites of one texture
 * share a material, which is what gives batching something to merge.
 */
#include "core/mesh/CMesh.h"
#include "core/render/CMaterial.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/CSceneStats.h"
#include "coretest/GLCallRecorder.h"
#include "coretest/SceneDrawing.h"
#include "coretest/SceneFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace
{
class SceneRender : public SceneDrawing
{
protected:
    // Either pointer may be null here, as deleting null does nothing. The base class comes last,
    // because the scene was built with a shader program obtained through it.
    void TearDown() override
    {
        delete resources;
        delete scene;
        SceneDrawing::TearDown();
    }

    // Overwrites both pointers without deleting what they held, so an earlier scene has to be
    // deleted before the next call.
    void MakeScene(bool batching)
    {
        scene = new CScene(shaders->GetShaderProgram(CStringId("Color")), batching, false, 288, 2048);
        resources = new CSceneResources();
    }

    // Gives each texture one material by searching those already made. It reads the first texture
    // entry of each material, so a material without textures must not be added to these resources
    // by other means.
    CMaterial* MaterialFor(const SP<CTexture>& texture)
    {
        for (CMaterial* material : resources->GetMaterials())
        {
            if (material->textures[0].texture == texture)
                return material;
        }
        CMaterial* material = resources->AddMaterial(new CMaterial());
        CMaterialTexture entry;
        entry.texture = texture;
        material->textures.PushBack(entry);
        return material;
    }

    // A sprite of size x size units with its lower left corner at (x, y), placed by its
    // transformation as the sprite factory does.
    CSceneObject* AddSprite(const SP<CTexture>& texture, float x, float y, float size, int layer)
    {
        CSceneObject* sprite = resources->AddSceneObject(new CSceneObject(scene->GetRootObject(), -1, 0));
        sprite->SetMesh(resources->AddMesh(new CMesh(MakeQuadData(0, 0, size, size), false, false)));
        sprite->AddMaterial(MaterialFor(texture));
        sprite->SetLayerFlags(layer);
        sprite->GetTransformation().translation = Math::CVector3f(x, y, 0);
        sprite->GetTransformation().changed = true;
        return sprite;
    }

    CScene* scene = nullptr;
    // Deleted before the scene, so that its objects leave the root first.
    CSceneResources* resources = nullptr;
};
} // namespace

TEST_F(SceneRender, TwoCamerasDrawTheirOwnLayers)
{
    MakeScene(true);
    AddSprite(SolidTexture(RED), 8, 8, 16, 1);
    AddSprite(SolidTexture(GREEN), 40, 8, 16, 1);
    AddSprite(SolidTexture(BLUE), 8, 40, 16, 2);
    AddSprite(SolidTexture(YELLOW), 40, 40, 16, 1)->SetVisibility(CSceneObject::VISIBILITY_NEVER);
    scene->GetRootObject()->Update(false);

    CSceneCamera world = MakeCamera(1, true);
    // The second pass keeps the first's pixels.
    CSceneCamera overlay = MakeCamera(2, false);

    struct SSpot
    {
        int x;
        int y;
        SRgba firstPassOnly;
        SRgba bothPasses;
    };
    // In order: the middles of the red, green and blue sprites, the middle of the hidden yellow
    // one, the gap between all four and an empty corner. Blue is on layer 2, so only the overlay
    // brings it in.
    const SSpot spots[] = {
        {16, 16, RED, RED},     {48, 16, GREEN, GREEN}, {16, 48, BLACK, BLUE},
        {48, 48, BLACK, BLACK}, {32, 32, BLACK, BLACK}, {4, 60, BLACK, BLACK},
    };

    scene->Render(renderer, 0.0f, &world, false, nullptr);
    for (const SSpot& spot : spots)
        EXPECT_TRUE(PixelNear(At(spot.x, spot.y), spot.firstPassOnly)) << spot.x << ", " << spot.y;

    // The first camera clears and draws again, so the overlay starts from a known picture.
    scene->Render(renderer, 0.0f, &world, false, nullptr);
    scene->Render(renderer, 0.0f, &overlay, false, nullptr);
    for (const SSpot& spot : spots)
        EXPECT_TRUE(PixelNear(At(spot.x, spot.y), spot.bothPasses)) << spot.x << ", " << spot.y;
}

TEST_F(SceneRender, BatchingAndCullingCutDrawCalls)
{
    struct SCase
    {
        const char* name;
        bool batching;
        // A sprite with another texture between the others.
        bool odd;
        int drawCalls;
        int batched;
    };
    // Six sprites are in view, and each one merged into an earlier one saves a draw call, so the
    // two numbers add up to 6. With the fourth sprite odd the runs are 3, 1 and 2 long: 3 calls,
    // and 2 + 0 + 1 = 3 merged.
    const SCase cases[] = {
        {"batched", true, false, 1, 5},
        {"another texture splits the run", true, true, 3, 3},
        {"without batching", false, false, 6, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeScene(c.batching);
        SP<CTexture> red = SolidTexture(RED);
        SP<CTexture> blue = SolidTexture(BLUE);
        for (int i = 0; i < 6; ++i)
            AddSprite(c.odd && i == 3 ? blue : red, 2.0f + 10.0f * i, 2, 8, 1);
        // Outside the view: tested and culled, never drawn.
        AddSprite(red, 200, 8, 8, 1);
        AddSprite(red, -100, -100, 8, 1);
        scene->GetRootObject()->Update(false);
        CSceneCamera camera = MakeCamera(-1, true);

        // Calls are counted and must still take effect, since pixels are read further down.
        GLCallRecorder recorder(true);
        CSceneStats stats;
        scene->Render(renderer, 0.0f, &camera, false, &stats);

        EXPECT_EQ(recorder.Count("glDrawElements"), c.drawCalls);
        EXPECT_EQ(stats.renderStats.drawCalls, c.drawCalls);
        EXPECT_EQ(stats.batched, c.batched);
        EXPECT_EQ(stats.culled, 2);
        // Merged sprites still land where their placements put them.
        EXPECT_TRUE(PixelNear(At(6, 6), RED));
        EXPECT_TRUE(PixelNear(At(56, 6), RED));
        EXPECT_TRUE(PixelNear(At(36, 6), c.odd ? BLUE : RED));
        // Sprites are 8 wide and start every 10 units from 2, so the first covers 2 to 10 and the
        // next begins at 12; 11 lies in the gap.
        EXPECT_TRUE(PixelNear(At(11, 6), BLACK));

        // Resources go before the scene, as in TearDown. The pointers are cleared so that TearDown
        // does not delete them again after the last case.
        delete resources;
        resources = nullptr;
        delete scene;
        scene = nullptr;
    }
}
