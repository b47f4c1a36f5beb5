#include "app/CoreSystems.h"

#include "app/CAppInput.h"
#include "app/NormalizedClippedCamera.h"
#include "app/STextureAccess.h"

#include <gtest/gtest.h>

TEST(CoreSystems, HandsOutWhatItWasGivenAndFollowsTheGameSize)
{
    STextureAccess textures;
    NormalizedClippedCamera clipped(Math::CVector2i(640, 960));
    NormalizedClippedCamera top(Math::CVector2i(640, 960));
    CAppInput input(Math::CVector2i(1280, 1920), Math::CVector2i(640, 960), SCREEN_ROTATION_0, false);

    CoreSystems::SSystems given;
    given.textureAccess = &textures;
    given.screenSize = Math::CVector2i(1280, 1920);
    given.clippedCamera = &clipped;
    given.topClippedCamera = &top;
    given.appInput = &input;
    given.buildVersion = "build 7";
    CoreSystems systems(given);
    ICoreSystems& core = systems;

    EXPECT_EQ(core.GetScreenSize(), Math::CVector2i(1280, 1920));
    core.SetScreenSize(Math::CVector2i(768, 1024));
    EXPECT_EQ(core.GetScreenSize(), Math::CVector2i(768, 1024));

    // The pointers stay what they were across the size change.
    EXPECT_EQ(core.GetTextureManager(), &textures);
    EXPECT_EQ(core.GetClippedCamera(), &clipped);
    EXPECT_EQ(core.GetTopClippedCamera(), &top);
    EXPECT_EQ(core.GetAppInput(), &input);
    EXPECT_STREQ(core.GetBuildVersion(), "build 7");
    EXPECT_EQ(core.GetScene(), nullptr);
    EXPECT_EQ(core.GetRenderer(), nullptr);

    EXPECT_EQ(core.GetHudMessages(), nullptr);
    EXPECT_EQ(core.GetCollaborationLocks(), nullptr);
    EXPECT_EQ(core.GetAppStatsView(), nullptr);
}
