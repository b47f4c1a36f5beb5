/*
 * Drives a loading screen, built from a small XML scene, through text fade-in, fade-out, progress
 * steps and reloads. The fixture writes the scene to a temporary folder and points the static
 * bundle directory there, so UseScene has to run before a LoadingScreen is constructed. The tests
 * then call Update, OnStep or Reload by hand and read the outcome from the screen's getters and
 * from the materials and transformations of its scene objects. TearDown sets the bundle directory
 * back to null, as the setting outlives the test.
 */
#include "app/LoadingScreen.h"

#include "core/platform/CFileFolders.h"
#include "core/platform/CTimer.h"
#include "core/render/CMaterial.h"
#include "core/sceneloading/CSceneLoader.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A screen with a background, a text and a progress bar, each with a material; no meshes, so
// no GL is needed.
const char* const SCREEN_SCENE = R"(<Scene><SceneObjects>
  <SceneObject name="LoadingScreen">
    <Materials><Material/></Materials>
    <SceneObjects>
      <SceneObject name="Text"><Materials><Material/></Materials></SceneObject>
      <SceneObject name="ProgressBar"><Materials><Material/></Materials></SceneObject>
    </SceneObjects>
  </SceneObject>
</SceneObjects></Scene>)";

const char* const SCENE_WITHOUT_TEXT = R"(<Scene><SceneObjects>
  <SceneObject name="LoadingScreen"><Materials><Material/></Materials></SceneObject>
</SceneObjects></Scene>)";

// The bundle is a temporary folder holding the screen's scene (none for null).
class LoadingScreenTest : public ::testing::Test
{
protected:
    void UseScene(const char* scene)
    {
        if (scene != nullptr)
            folder.Write("scenes/loading_screen.xml", scene);
        CFileFolders::SetBundleDirectory(folder.Path().c_str());
    }
    void TearDown() override { CFileFolders::SetBundleDirectory(nullptr); }

    TempFolder folder;
    // The screens are locals of the test bodies, so they are destroyed before this parent and the
    // loader whose addresses they were given.
    CSceneObject parent{nullptr, -1, 0};
    CSceneLoader loader{nullptr, nullptr, nullptr, nullptr, nullptr};
    CTimer timer;
};
} // namespace

TEST_F(LoadingScreenTest, TheTextFadesInOverTwentyUpdatesWhileTheScreenStaysOpaque)
{
    UseScene(SCREEN_SCENE);
    LoadingScreen screen(&parent, &loader, 1);
    ASSERT_NE(screen.GetText(), nullptr);
    EXPECT_EQ(screen.GetState(), ILoadingScreen::STATE_SHOWING);
    EXPECT_EQ(screen.GetTextAlpha(), 0.0f);
    EXPECT_EQ(screen.GetText()->GetMaterial(0)->color.a, 0.0f);
    ASSERT_EQ(parent.GetNumChildren(), 1);
    EXPECT_EQ(screen.GetSceneObject().GetChild(0)->GetName(), CStringId("LoadingScreen"));
    // The alpha must be under 1 after 19 updates and exactly 1 after the twentieth. The exact
    // comparison needs the last step to land on 1: adding 0.05f twenty times may miss it by
    // rounding.
    for (int update = 1; update <= 19; ++update)
    {
        screen.Update(timer);
        ASSERT_LT(screen.GetTextAlpha(), 1.0f) << update;
    }
    screen.Update(timer);
    EXPECT_EQ(screen.GetTextAlpha(), 1.0f);
    EXPECT_EQ(screen.GetText()->GetMaterial(0)->color, CColorf(1, 1, 1, 1));
    // One more update must not push the alpha past 1.
    screen.Update(timer);
    EXPECT_EQ(screen.GetTextAlpha(), 1.0f);
    EXPECT_EQ(screen.GetFade(), 1.0f);
    EXPECT_EQ(screen.GetSceneObject().GetVisibility(), CSceneObject::VISIBILITY_INHERIT);
}

TEST_F(LoadingScreenTest, FadingOutHidesTheScreenByTheTwentyFirstUpdate)
{
    UseScene(SCREEN_SCENE);
    LoadingScreen screen(&parent, &loader, 1);
    screen.FadeOut();
    // The fade is used up by the twentieth update, but the state still reads as fading out; the
    // change to hidden comes with the next update.
    for (int update = 1; update <= 20; ++update)
    {
        screen.Update(timer);
        ASSERT_EQ(screen.GetState(), ILoadingScreen::STATE_FADING_OUT) << update;
    }
    // Rounding may leave the fade slightly below zero here, so only the upper bound is checked;
    // the next update brings it to exactly 0.
    EXPECT_LE(screen.GetFade(), 0.0f);
    // Every material of the tree follows the fade.
    EXPECT_EQ(screen.GetProgressBar()->GetMaterial(0)->color.a, screen.GetFade());
    screen.Update(timer);
    EXPECT_EQ(screen.GetState(), ILoadingScreen::STATE_HIDDEN);
    EXPECT_EQ(screen.GetFade(), 0.0f);
    EXPECT_EQ(screen.GetSceneObject().GetVisibility(), CSceneObject::VISIBILITY_NEVER);
    EXPECT_EQ(screen.GetText()->GetMaterial(0)->color.a, 0.0f);

    // A reload rebuilds the content and keeps it hidden.
    screen.Reload();
    EXPECT_EQ(screen.GetState(), ILoadingScreen::STATE_HIDDEN);
    EXPECT_EQ(screen.GetSceneObject().GetVisibility(), CSceneObject::VISIBILITY_NEVER);
    // A single child shows that the reload replaced the old content and did not add a second copy
    // beside it.
    EXPECT_EQ(screen.GetSceneObject().GetNumChildren(), 1);
}

TEST_F(LoadingScreenTest, TheProgressBarFollowsTheExpectedStepsAndStopsAtTheEnd)
{
    UseScene(SCREEN_SCENE);
    LoadingScreen screen(&parent, &loader, 4);
    // With four expected steps each one adds a quarter to the bar's horizontal scale.
    for (float scale : {0.25f, 0.5f, 0.75f, 1.0f})
    {
        // Cleared by hand, so that finding it set after OnStep proves this step set it and not an
        // earlier one.
        screen.GetProgressBar()->GetTransformation().changed = false;
        screen.OnStep();
        EXPECT_FLOAT_EQ(screen.GetProgressBar()->GetTransformation().scale.x, scale);
        EXPECT_TRUE(screen.GetProgressBar()->GetTransformation().changed);
    }
    // Steps five and six exceed the expected four: the scale stays at 1 and the transformation is
    // not marked as changed.
    screen.GetProgressBar()->GetTransformation().changed = false;
    screen.OnStep();
    screen.OnStep();
    EXPECT_FLOAT_EQ(screen.GetProgressBar()->GetTransformation().scale.x, 1.0f);
    EXPECT_FALSE(screen.GetProgressBar()->GetTransformation().changed);
}

TEST_F(LoadingScreenTest, TheLayoutSizeIsKeptAcrossReloads)
{
    UseScene(SCREEN_SCENE);
    LoadingScreen screen(&parent, &loader, 1);
    EXPECT_EQ(screen.GetLayoutSize(), Math::CVector2i(960, 640));
    screen.ScreenSizeChanged(Math::CVector2i(1080, 1920));
    screen.Reload();
    EXPECT_EQ(screen.GetLayoutSize(), Math::CVector2i(1080, 1920));
}

TEST_F(LoadingScreenTest, AScreenWithoutTextCountsItsTextAsShownAndSaysSoOnce)
{
    struct SCase
    {
        const char* name;
        const char* scene;
    };
    const SCase cases[] = {{"no text object", SCENE_WITHOUT_TEXT}, {"no scene file", nullptr}};
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        UseScene(test.scene);
        // Capturing starts before the construction, so the count below covers the constructor as
        // well as the reload.
        LogCapture log(CLog::LEVEL_ERROR);
        LoadingScreen screen(&parent, &loader, 1);
        EXPECT_EQ(screen.GetText(), nullptr);
        EXPECT_EQ(screen.GetTextAlpha(), 1.0f);
        screen.Reload();
        screen.Update(timer);
        EXPECT_EQ(screen.GetTextAlpha(), 1.0f);
        EXPECT_EQ(screen.GetState(), ILoadingScreen::STATE_SHOWING);
        // Without a progress bar a step changes nothing.
        screen.OnStep();
        EXPECT_TRUE(log.Contains("has no object \"Text\"")) << test.name;
        // Contains would also pass if both the constructor and Reload reported the missing text,
        // so the matching messages are counted.
        int reports = 0;
        for (const std::string& message : log.Messages())
            reports += message.find("\"Text\"") != std::string::npos ? 1 : 0;
        EXPECT_EQ(reports, 1);
    }
}
