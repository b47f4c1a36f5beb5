#include "app/GorvaneCameras.h"
#include "app/NormalizedClippedCamera.h"

#include <gtest/gtest.h>

namespace
{
// Window pixels of a game point through a camera: x from the left, y from the bottom row.
Math::CVector3f ToWindow(const CSceneCamera& camera, float x, float y)
{
    const Math::CVector3f ndc = camera.projection.TransformPoint(Math::CVector3f(x, y, 0.0f));
    return Math::CVector3f(camera.viewport.x + (ndc.x + 1.0f) * 0.5f * camera.viewport.width,
                           camera.viewport.y + (ndc.y + 1.0f) * 0.5f * camera.viewport.height, ndc.z);
}
} // namespace

TEST(GorvaneCameras, GameCornersMapToTheScreenCornersOnEveryCamera)
{
    GorvaneCameras cameras(Math::CVector2i(640, 960));
    cameras.UpdateProjection(Math::CVector2i(1280, 1920), Math::CVector2i(640, 960));
    struct SCorner
    {
        float gameX;
        float gameY;
        float windowX;
        float windowY;
    };
    // The game's origin is the top left; window rows count from the bottom.
    const SCorner corners[] = {
        {0, 0, 0, 960}, {1280, 1920, 640, 0}, {1280, 0, 640, 960}, {0, 1920, 0, 0}, {640, 960, 320, 480}};
    for (const CSceneCamera* camera :
         {&cameras.mBaseCamera, &cameras.mInterleavedCamera, &cameras.mClippedCamera, &cameras.mTopCamera})
    {
        EXPECT_EQ(camera->viewport.width, 640);
        EXPECT_EQ(camera->viewport.height, 960);
        for (const SCorner& corner : corners)
        {
            const Math::CVector3f window = ToWindow(*camera, corner.gameX, corner.gameY);
            EXPECT_NEAR(window.x, corner.windowX, 1e-3f) << corner.gameX << ", " << corner.gameY;
            EXPECT_NEAR(window.y, corner.windowY, 1e-3f) << corner.gameX << ", " << corner.gameY;
        }
    }
}

TEST(GorvaneCameras, MasksAndClearingPerCamera)
{
    GorvaneCameras cameras(Math::CVector2i(320, 480));
    struct SCase
    {
        const char* name;
        const CSceneCamera& camera;
        int layerMask;
        bool clears;
        bool clipped;
    };
    const SCase cases[] = {
        {"base", cameras.mBaseCamera, 1, true, false},
        {"clipped", cameras.mClippedCamera, 2, false, true},
        {"interleaved", cameras.mInterleavedCamera, 12, false, false},
        {"top", cameras.mTopCamera, 16, false, true},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.camera.layerMask, test.layerMask);
        EXPECT_EQ(test.camera.clearData.clearColor, test.clears);
        EXPECT_EQ(test.camera.clearData.clearDepth, test.clears);
        EXPECT_EQ(test.camera.scissor.enabled, test.clipped);
        EXPECT_EQ(test.camera.viewport.width, 320);
        EXPECT_EQ(test.camera.viewport.height, 480);
    }
    // The top camera's clipping starts as the whole screen and follows size changes.
    EXPECT_EQ(cameras.mTopCamera.scissor, CScissorState(true, 0, 0, 320, 480));
    cameras.UpdateProjection(Math::CVector2i(1080, 1920), Math::CVector2i(540, 960));
    EXPECT_EQ(cameras.mTopCamera.scissor, CScissorState(true, 0, 0, 540, 960));
}

TEST(NormalizedClippedCamera, FractionsFromTheTopBecomePixelRowsFromTheBottom)
{
    struct SCase
    {
        CAABB clipping;
        Math::CVector2i screen;
        CScissorState pixels;
    };
    const SCase cases[] = {
        {CAABB(0.0f, 0.0f, 1.0f, 0.5f), {640, 960}, CScissorState(true, 0, 480, 640, 960)},
        {CAABB(0.0f, 0.5f, 1.0f, 1.0f), {640, 960}, CScissorState(true, 0, 0, 640, 480)},
        {CAABB(0.25f, 0.125f, 0.75f, 0.375f), {640, 960}, CScissorState(true, 160, 600, 480, 840)},
        // Truncated, not rounded.
        {CAABB(0.0f, 0.0f, 0.999f, 0.001f), {101, 101}, CScissorState(true, 0, 100, 100, 101)},
    };
    for (const SCase& test : cases)
    {
        CSceneCamera camera(2, SRectangle{}, false, CColorf::Black, false, 1.0f);
        camera.scissor.enabled = true;
        NormalizedClippedCamera clipped(test.screen);
        clipped.Initialize(&camera);
        clipped.SetNormalizedClipping(test.clipping);
        EXPECT_EQ(camera.scissor, test.pixels)
            << camera.scissor.x0 << " " << camera.scissor.y0 << " " << camera.scissor.x1 << " " << camera.scissor.y1;
    }
}

TEST(NormalizedClippedCamera, SizeBeforeACameraIsStoredAndUsedOnAttach)
{
    CSceneCamera camera(2, SRectangle{}, false, CColorf::Black, false, 1.0f);
    camera.scissor = CScissorState(true, 1, 2, 3, 4);
    NormalizedClippedCamera clipped(Math::CVector2i(10, 10));
    clipped.SetNormalizedClipping(CAABB(0.0f, 0.0f, 1.0f, 0.5f));
    clipped.SetScreenSize(Math::CVector2i(640, 960));
    EXPECT_EQ(camera.scissor, CScissorState(true, 1, 2, 3, 4));
    clipped.Initialize(&camera);
    EXPECT_EQ(camera.scissor, CScissorState(true, 0, 480, 640, 960));
    // The fractions survive a new size.
    clipped.SetScreenSize(Math::CVector2i(320, 480));
    EXPECT_EQ(camera.scissor, CScissorState(true, 0, 240, 320, 480));
}
