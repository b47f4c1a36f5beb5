// Level 1's first lesson as the player sees it: the shipped overlay, loaded as the application
// loads it, over the drawn board of level 1. The veil darkens the board except through the hole
// the lesson points at, and the lesson's text shows above it. The frames are left in the build
// folder's screenshots/ for a person to look at.
#include "app/AssetManager.h"
#include "app/CoreSystems.h"
#include "app/IAssetManager.h"
#include "app/assetkit/TutorialMeshContoursLoader.h"
#include "app/assetkit/TutorialPieceMeshLoader.h"
#include "app/assetkit/TutorialRegistry.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneObject.h"
#include "core/sceneloading/CSceneLoader.h"
#include "gametest/AtlasBoardAssets.h"
#include "gametest/BoardViewLevel.h"
#include "gametest/ShippedScenes.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "shell/view/TutorialOverlayView.h"
#include "switcher/util/GrellSwitcherLevelFile.h"
#include "switcher/view/BoardView.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int SIZE = 640;
const char* const LESSON = "TutorialOverlayMatching1Symbol";

std::string Text(const SRgba& c)
{
    return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
}

class TutorialOverlayScreenshot : public ShippedScenes
{
protected:
    TutorialOverlayScreenshot() : ShippedScenes(SIZE, SIZE) {}

    void SetUp() override
    {
        ShippedScenes::SetUp();
        boardAssets = std::make_unique<AtlasBoardAssets>(*sprites, program);
        CoreSystems::SSystems given;
        given.screenSize = Math::CVector2i(SIZE, SIZE);
        given.shaders = shaders;
        given.spriteTemplates = sprites.get();
        systems = std::make_unique<CoreSystems>(given);

        // The overlays as loading makes them: English texts, the shipped fonts, the tutorial tags.
        sceneLoader->objectTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("TutorialPieceMesh"), &pieces));
        sceneLoader->objectTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("TutorialMeshContours"), &contours));
        TutorialRegistry::AddTutorials(*assets);
        LoadScenes();
    }

    void TearDown() override
    {
        overlay.reset();
        host.reset();
        ShippedScenes::TearDown();
    }

    // Level 1 with its board view built before the level's start-up, as the level screen does.
    void StartLevel()
    {
        host = std::make_unique<BoardViewLevel>();
        SP<GrellSwitcherLevelDTO> level;
        ASSERT_TRUE(GrellSwitcherLevelFile::Read("res/levels/level1.json", 1, CVector<unsigned int>(), level));
        ASSERT_TRUE(host->StartWithBoardView(level, *systems, *boardAssets));
        CSceneObject* root = host->View().GetSceneObject();
        root->GetTransformation().translation = Math::CVector3f(SIZE / 2.0f, SIZE / 2.0f, 0.0f);
        root->GetTransformation().changed = true;
        scene->GetRootObject()->AddSceneObject(root, -1);
        GenericSwitcher::PlaybackQueue& queue = host->Resolve<GenericSwitcher::PlaybackQueue>();
        for (int i = 0; i < 600 && queue.GetPendingCount() + queue.GetRunningCount() + queue.GetCompletedCount() > 0;
             ++i)
        {
            host->Frame();
            CSceneObjectAnimations::Update(root, 1.0f / 60.0f);
            CSceneObjectAnimations::UpdateTransformation(root);
        }
    }

    // The lesson's overlay as its tutorial builds it, faded in.
    void ShowLesson()
    {
        overlay = std::make_unique<TutorialOverlayView>(assets->CreateSceneObject(CStringId(LESSON)), lessonName,
                                                        *assets, Math::CVector2i(SIZE, SIZE));
        CSceneObject* root = overlay->GetSceneObject();
        ASSERT_NE(root, nullptr);
        // As under the shell's root object, which the driver keeps at the screen's centre.
        root->GetTransformation().translation += Math::CVector3f(SIZE / 2.0f, SIZE / 2.0f, 0.0f);
        root->GetTransformation().changed = true;
        scene->GetRootObject()->AddSceneObject(root, -1);
        for (int i = 0; i < 20; ++i)
        {
            CSceneObjectAnimations::Update(root, 1.0f / 60.0f);
            CSceneObjectAnimations::UpdateTransformation(root);
        }
    }

    void Draw(const std::string& name) { frame = DrawScene(name, SIZE, SIZE); }

    // A point around the screen's centre, y downwards, of the frame last read.
    SRgba At(int x, int y) const
    {
        const size_t i = (static_cast<size_t>(SIZE / 2 + y) * SIZE + static_cast<size_t>(SIZE / 2 + x)) * 4;
        return SRgba{frame[i], frame[i + 1], frame[i + 2], frame[i + 3]};
    }

    std::unique_ptr<AtlasBoardAssets> boardAssets;
    std::unique_ptr<CoreSystems> systems;
    TutorialPieceMeshLoader pieces;
    TutorialMeshContoursLoader contours;
    std::unique_ptr<BoardViewLevel> host;
    CString lessonName{LESSON};
    std::unique_ptr<TutorialOverlayView> overlay;
    std::vector<uint8_t> frame;
};
} // namespace

TEST_F(TutorialOverlayScreenshot, LevelOneLessonDarkensTheBoardButItsHoleAndShowsItsText)
{
    StartLevel();
    ASSERT_FALSE(HasFatalFailure());
    Draw("tutorial_level1_board");
    // Inside the hole (it lies right above the centre and left of it: one cell wide, two high, in
    // the overlay's units), outside it near the hole and in a corner of the screen, on the board
    // under the veil.
    const int points[][2] = {{-20, -20}, {80, -80}, {200, 200}, {-300, -300}};
    std::vector<SRgba> before;
    for (const auto& point : points)
        before.push_back(At(point[0], point[1]));
    ShowLesson();
    ASSERT_FALSE(HasFatalFailure());
    Draw("tutorial_level1_veil");

    for (size_t i = 0; i < std::size(points); ++i)
    {
        SCOPED_TRACE(std::to_string(points[i][0]) + "," + std::to_string(points[i][1]));
        const SRgba after = At(points[i][0], points[i][1]);
        for (int c = 0; c < 3; ++c)
        {
            if (i == 0)
                EXPECT_NEAR(after[c], before[i][c], 4) << "the hole lets the board through: " << Text(after);
            else
                EXPECT_NEAR(after[c], before[i][c] / 4, 6) << "the veil keeps a quarter: " << Text(after);
        }
    }
    // The lesson's white text hangs from 50 units below the centre, its first line over the veil;
    // the overlay is scaled as the screens it points into are.
    const float scale = overlay->GetSceneObject()->GetTransformation().scale.y;
    const int textY = static_cast<int>(80.0f * scale);
    int bright = 0;
    for (int y = textY - 12; y <= textY + 12; ++y)
    {
        for (int x = -200; x <= 200; ++x)
        {
            const SRgba p = At(x, y);
            if (p[0] > 200 && p[1] > 200 && p[2] > 200)
                ++bright;
        }
    }
    EXPECT_GT(bright, 100) << "text pixels";
}
