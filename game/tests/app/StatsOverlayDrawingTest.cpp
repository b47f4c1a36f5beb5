/*
 * Draws the statistics overlay into a 128 x 128 picture and compares single pixels with the
 * expected colours. Three updates at a fixed rate give three bars, then the scene is rendered once
 * through an orthographic camera.
 */
#include "app/AppStatsView.h"
#include "core/platform/CTimer.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneStats.h"
#include "coretest/SceneDrawing.h"

#include <gtest/gtest.h>

namespace
{
class StatsOverlayDrawing : public SceneDrawing
{
protected:
    StatsOverlayDrawing() : SceneDrawing(128, 128) {}
};

TEST_F(StatsOverlayDrawing, ShownOverlayDrawsItsBarsAndTheSixtyLine)
{
    CScene scene(shaders->GetShaderProgram(CStringId("Color")), false, false, 288, 2048);
    AppStatsView view(scene.GetRootObject(), nullptr, CStringId(), shaders->GetShaderProgram(CStringId("Color")), false,
                      true);
    // The view starts hidden and takes no rates while hidden, so it has to be shown before the
    // updates.
    view.ToggleVisible();
    CTimer timer;
    CSceneStats stats;
    const CTextureManager::CStats textureStats = {0, 0};
    for (int i = 0; i < 3; ++i)
    {
        timer.Advance(1.0f / 30.0f);
        view.Update(timer, stats, 0, textureStats);
    }
    scene.GetRootObject()->Update(false);

    // The overlay sits at z 990, in front of everything.
    CSceneCamera camera = MakeCamera(-1, true);
    camera.projection.Ortho(0.0f, 128.0f, 0.0f, 128.0f, -1000.0f, 1000.0f);
    camera.UpdateFrustum();
    scene.Render(renderer, 0.0f, &camera, false, nullptr);

    // Offset (10, 10); 30 frames per second stands from y 30 to 60, the line is y 0 to 1 and
    // as wide as the three bars.
    struct SSpot
    {
        int x;
        int y;
        SRgba colour;
    };
    // With the offset the bars fill x 10 to 15, 16 to 21 and 22 to 27, from y 40 to 70. So (15,
    // 55) hits a gap, (12, 30) lies above a bar, and (40, 10) is past the line's end.
    const SSpot spots[] = {
        {12, 55, WHITE}, {24, 65, WHITE}, {12, 30, BLACK}, {15, 55, BLACK},
        {40, 55, BLACK}, {20, 10, WHITE}, {40, 10, BLACK},
    };
    for (const SSpot& spot : spots)
        EXPECT_TRUE(PixelNear(At(spot.x, spot.y), spot.colour)) << spot.x << ", " << spot.y;
}
} // namespace
