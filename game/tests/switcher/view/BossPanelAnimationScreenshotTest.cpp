// The boss levels' info panel loaded from its shipped scene, with the boss's skinned model, and
// driven by its sub-panel as the growth rises: each fall of the health below a quarter plays
// that blow on the model, caught mid-way moved from the pose before it, then the new stage's
// loop with the stage's own face. Frames are left in the build folder's screenshots/.
#include "app/CoreSystems.h"
#include "app/SpriteTemplates.h"
#include "app/assetkit/ProgressClockLoader.h"
#include "core/animation/CSceneObjectBoneAnimation.h"
#include "core/animation/CSceneObjectBoneAnimations.h"
#include "core/io/CLocatedPath.h"
#include "core/mesh/CModelCache.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneCamera.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CAtlases.h"
#include "core/sceneloading/CAtlasesLoader.h"
#include "core/sceneloading/CSceneLoader.h"
#include "coretest/LogCapture.h"
#include "coretest/SceneDrawing.h"
#include "coretest/Screenshot.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/view/BossInfoSubPanelView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
const int SIZE = 160;
const float STEP = 1.0f / 60.0f;
const CStringId BOSS("SkulverBase");

class BossPanelAnimationScreenshot : public SceneDrawing
{
protected:
    BossPanelAnimationScreenshot() : SceneDrawing(SIZE, SIZE) {}

    void SetUp() override
    {
        SceneDrawing::SetUp();
        // The scenes name their files from the repository's root, "res/...".
        const std::string bundle = GRELL_RES_DIR;
        locator.AddPath(bundle.substr(0, bundle.size() - 3).c_str());
        scene = new CScene(shaders->GetShaderProgram(CStringId("Color")), false, false, 288, 2048);
        ASSERT_TRUE(CAtlasesLoader::LoadAtlases(&atlases, "res/atlases.xml", locator));
    }

    void TearDown() override
    {
        view.reset();
        delete resources;
        delete scene;
        SceneDrawing::TearDown();
    }

    // The panel with the boss alone in the middle of the frame, in front of the panel's plate.
    CSceneObject* Load()
    {
        CSceneLoader loader(textures, shaders, &locator, &models, &atlases);
        ProgressClockLoader clocks(textures, shaders, &locator, &models, &atlases);
        loader.meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("ProgressClock"), &clocks));
        const CLocatedPath path(&locator, "res/scenes/boss_info_panel_view.xml");
        loader.Load(*resources, path.Get(), scene->GetRootObject());
        CSceneObject* panel = resources->GetSceneObject(CStringId("BossInfoPanelView"));
        CSceneObject* boss = panel != nullptr ? panel->Find(BOSS) : nullptr;
        if (boss == nullptr)
            return nullptr;
        for (int i = 0; i < panel->GetNumChildren(); ++i)
        {
            if (panel->GetChild(i) != boss)
                panel->GetChild(i)->SetVisibility(CSceneObject::VISIBILITY_NEVER);
        }
        const Math::CVector3f at = boss->GetTransformation().translation;
        panel->GetTransformation().translation = Math::CVector3f(SIZE / 2.0f - at.x, SIZE / 2.0f - at.y, 0.0f);
        panel->GetTransformation().changed = true;
        view.reset(new BossInfoSubPanelView(services, panel));
        return boss;
    }

    // One frame of the game: bone clocks, then every controller of the scene.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            scene->UpdateAnimation(scene->GetRootObject(), STEP);
            GenericSwitcher::AnimationController::Update(scene->GetRootObject(), STEP);
        }
    }

    std::vector<SRgba> Draw(const std::string& name)
    {
        scene->GetRootObject()->Update(false);
        CSceneCamera camera(-1, SRectangle{0, 0, SIZE, SIZE}, true, CColorf::Black, true, 1.0f);
        camera.projection.Ortho(0.0f, SIZE, SIZE, 0.0f, -100.0f, 100.0f);
        camera.UpdateFrustum();
        scene->Render(renderer, 0.0f, &camera, false, nullptr);
        EXPECT_FALSE(Screenshot::Save(name, gl).empty());
        std::vector<SRgba> pixels;
        const std::vector<uint8_t> frame = gl.ReadPixels();
        for (size_t i = 0; i + 3 < frame.size(); i += 4)
            pixels.push_back(SRgba{frame[i], frame[i + 1], frame[i + 2], frame[i + 3]});
        return pixels;
    }

    // The names of the boss's animations that play now.
    static std::vector<CStringId> Playing(CSceneObject& boss)
    {
        std::vector<CStringId> names;
        CSceneObjectBoneAnimations* animations = boss.GetBoneAnimations();
        for (int i = 0; animations != nullptr && i < animations->GetAnimationCount(); ++i)
        {
            if (animations->GetAnimation(i)->animation.state == CAnimation::STATE_PLAYING)
                names.push_back(animations->GetAnimation(i)->name);
        }
        return names;
    }

    CScene* scene = nullptr;
    CAtlases atlases;
    CModelCache models;
    CSceneResources* resources = new CSceneResources();
    Robotlegs::ServiceLocator services;
    std::unique_ptr<BossInfoSubPanelView> view;
};

// Pixels of clearly different colour in two frames.
int Differing(const std::vector<SRgba>& a, const std::vector<SRgba>& b)
{
    int count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    {
        const int d = std::abs(a[i][0] - b[i][0]) + std::abs(a[i][1] - b[i][1]) + std::abs(a[i][2] - b[i][2]);
        count += d > 60 ? 1 : 0;
    }
    return count;
}
} // namespace

TEST_F(BossPanelAnimationScreenshot, EachHealthStageIsStruckMidAnimationThenLoopsWithItsOwnFace)
{
    const LogCapture log(CLog::LEVEL_ERROR);
    CSceneObject* boss = Load();
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(view->GetBossAnimationController(), nullptr);
    for (const char* name : {"bossA", "bossAB", "bossB", "bossBC", "bossC", "bossCD", "bossD"})
        EXPECT_TRUE(view->GetBossAnimationController()->HasAnimation(CStringId(name))) << name;

    Frames(1);
    const std::vector<SRgba> rest = Draw("boss_panel_a");
    EXPECT_EQ(std::vector<CStringId>{CStringId("bossA")}, Playing(*boss));

    struct SCase
    {
        unsigned int growth;
        const char* blow;
        const char* loop;
        // The blow caught this many frames of 1/60 s in, the loop playing by the second count.
        int caughtAt;
        int loopingBy;
    };
    const SCase cases[] = {
        {30, "bossAB", "bossB", 9, 45},
        {55, "bossBC", "bossC", 9, 50},
        {80, "bossCD", "bossD", 12, 56},
    };
    std::vector<SRgba> stage = rest;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.blow);
        const std::vector<SRgba> before = Draw(std::string("boss_panel_before_") + c.blow);
        view->SetGrowthRate(c.growth);
        Frames(c.caughtAt);
        EXPECT_EQ(std::vector<CStringId>{CStringId(c.blow)}, Playing(*boss)) << "the blow ended at once";
        const std::vector<SRgba> caught = Draw(std::string("boss_panel_") + c.blow);
        EXPECT_GT(Differing(before, caught), 2000) << "not moved by the blow";
        EXPECT_GT(Differing(rest, caught), 2000) << "at rest in the blow";

        Frames(c.loopingBy - c.caughtAt);
        EXPECT_EQ(std::vector<CStringId>{CStringId(c.loop)}, Playing(*boss));
        const std::vector<SRgba> looping = Draw(std::string("boss_panel_") + c.loop);
        // The new stage's face and its own motion.
        EXPECT_GT(Differing(stage, looping), 1000);
        stage = looping;
    }
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
}
