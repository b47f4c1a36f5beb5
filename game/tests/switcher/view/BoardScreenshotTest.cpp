#include "app/CoreSystems.h"
#include "app/IAssetManager.h"
#include "app/SpriteTemplates.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/render/CMaterial.h"
#include "core/render/CMaterialUtil.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "core/sceneloading/CAtlases.h"
#include "core/sceneloading/CAtlasesLoader.h"
#include "core/sceneloading/CSpriteSceneObjectFactory.h"
#include "coretest/SceneDrawing.h"
#include "coretest/Screenshot.h"
#include "gametest/AtlasBoardAssets.h"
#include "gametest/TestLevelHost.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/PossibleSwapsModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "robotlegs/Context.h"
#include "robotlegs/ContextEvent.h"
#include "robotlegs/MediatedView.h"
#include "switcher/GrellSwitcherModule.h"
#include "switcher/util/GrellSwitcherLevelFile.h"
#include "switcher/view/BackgroundView.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BoardView.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int SIZE = 640;
const SRgba LIGHT_CELL = {148, 201, 96, 255};
const SRgba DARK_CELL = {118, 176, 74, 255};
// By crop type 1 to 6, as tools/assets/make_board_content.py paints them.
const SRgba CROPS[6] = {{220, 40, 40, 255},  {245, 140, 20, 255}, {180, 90, 200, 255},
                        {240, 80, 150, 255}, {250, 220, 40, 255}, {50, 120, 230, 255}};

bool Near(const SRgba& a, const SRgba& b, int tolerance = 6)
{
    for (int c = 0; c < 3; ++c)
    {
        if (std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])) > tolerance)
            return false;
    }
    return true;
}

std::string Text(const SRgba& c)
{
    return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
}

class BoardScreenshot : public SceneDrawing
{
protected:
    BoardScreenshot() : SceneDrawing(SIZE, SIZE) {}

    void SetUp() override
    {
        SceneDrawing::SetUp();
        // The folder that holds res/, for the paths that name it.
        const std::string bundle = GRELL_RES_DIR;
        locator.AddPath(bundle.substr(0, bundle.size() - 3).c_str());
        ASSERT_TRUE(CAtlasesLoader::LoadAtlases(&atlases, "res/atlases.xml", locator));
        sprites = std::make_unique<SpriteTemplates>(textures, &locator, &atlases);
        assets = std::make_unique<AtlasBoardAssets>(*sprites, program);
        CoreSystems::SSystems given;
        given.screenSize = Math::CVector2i(640, 1136);
        given.shaders = shaders;
        given.spriteTemplates = sprites.get();
        systems = std::make_unique<CoreSystems>(given);
        scene = std::make_unique<CScene>(shaders->GetShaderProgram(CStringId("Color")), false, false, 288, 2048);
    }

    void TearDown() override
    {
        board.reset();
        host.reset();
        scene.reset();
        SceneDrawing::TearDown();
    }

    // Level 1 with its board view built before the level's start-up, as the level screen does.
    void StartLevel()
    {
        host = std::make_unique<TestLevelHost>();
        SP<GrellSwitcherLevelDTO> level;
        ASSERT_TRUE(GrellSwitcherLevelFile::Read("res/levels/level1.json", 1, CVector<unsigned int>(), level));
        host->Build(level);
        host->LevelLocator().RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(systems.get());
        host->LevelLocator().RegisterUnmanagedSingleton<IAssetManager, AtlasBoardAssets>(assets.get());
        Robotlegs::Context* context = host->Module().GetContext();
        host->LevelDispatcher().AddEventListener(Robotlegs::ContextEvent::STARTUP,
                                                 [this, context](const Flash::Event&)
                                                 {
                                                     if (board)
                                                         return;
                                                     board = std::make_unique<Robotlegs::MediatedView<BoardView>>(
                                                         context->GetLocator(), context->GetMediatorMap(), 1);
                                                 });
        host->Startup();
        ASSERT_TRUE(board);
        CSceneObject* root = View().GetSceneObject();
        root->GetTransformation().translation = Math::CVector3f(SIZE / 2.0f, SIZE / 2.0f, 0.0f);
        root->GetTransformation().changed = true;
        scene->GetRootObject()->AddSceneObject(root, -1);
        ASSERT_TRUE(RunUntil([this]() { return Settled(); }));
    }

    BoardView& View() { return *board->GetView(); }
    bool Settled()
    {
        GenericSwitcher::PlaybackQueue& queue = host->Resolve<GenericSwitcher::PlaybackQueue>();
        return queue.GetPendingCount() + queue.GetRunningCount() + queue.GetCompletedCount() == 0;
    }
    void Frame()
    {
        host->Frame();
        CSceneObjectAnimations::Update(View().GetSceneObject(), 1.0f / 60.0f);
        CSceneObjectAnimations::UpdateTransformation(View().GetSceneObject());
    }
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 600)
    {
        for (int i = 0; i < maxFrames && !condition(); ++i)
            Frame();
        return condition();
    }
    // One unit per pixel with y downwards, as the board lays itself out.
    void Draw(const std::string& name)
    {
        scene->GetRootObject()->Update(false);
        CSceneCamera camera(-1, SRectangle{0, 0, SIZE, SIZE}, true, CColorf::Black, true, 1.0f);
        camera.projection.Ortho(0.0f, SIZE, SIZE, 0.0f, -1000.0f, 1000.0f);
        camera.UpdateFrustum();
        scene->Render(renderer, 0.0f, &camera, false, nullptr);
        EXPECT_FALSE(Screenshot::Save(name, gl).empty());
    }
    // A point of the board-objects layer.
    SRgba AtLayer(float x, float y)
    {
        return gl.Pixel(static_cast<int>(SIZE / 2.0f + x), static_cast<int>(SIZE / 2.0f + y));
    }
    int CropOf(const BoardObjectView& view)
    {
        const SP<GenericSwitcher::BoardObjectFacet> piece =
            host->Resolve<GenericSwitcher::IBoardModel>().GetBoardObjectByInstanceId(view.GetId());
        if (piece.IsNull())
            return 0;
        const unsigned int type = piece->GetTypeId();
        return type >= 1 && type <= 12 ? static_cast<int>((type - 1) % 6) + 1 : 0;
    }
    // Pieces on the board between tile centres, at their full size.
    std::vector<SP<BoardObjectView>> MovingPieces()
    {
        std::vector<SP<BoardObjectView>> moving;
        for (const SP<BoardObjectView>& view : View().GetBoardObjectViews())
        {
            const Math::CVector3f at = view->GetSceneObject()->GetTransformation().translation;
            const float column = (at.x + 280.0f) / 80.0f;
            const float row = (at.y + 280.0f) / 80.0f;
            const bool onCentre = column == static_cast<float>(static_cast<int>(column)) &&
                                  row == static_cast<float>(static_cast<int>(row));
            if (!onCentre && at.y > -290.0f && view->GetSceneObject()->GetTransformation().scale.x > 0.75f &&
                CropOf(*view) != 0)
                moving.push_back(view);
        }
        return moving;
    }
    // Every piece between tile centres shows its crop's colour where it stands.
    int CheckMovingPieces()
    {
        const std::vector<SP<BoardObjectView>> moving = MovingPieces();
        for (const SP<BoardObjectView>& view : moving)
        {
            const Math::CVector3f at = view->GetSceneObject()->GetTransformation().translation;
            const int crop = CropOf(*view);
            EXPECT_TRUE(Near(CROPS[crop - 1], AtLayer(at.x, at.y)))
                << "crop " << crop << " at " << at.x << ", " << at.y << ": " << Text(AtLayer(at.x, at.y));
        }
        return static_cast<int>(moving.size());
    }

    CAtlases atlases;
    std::unique_ptr<SpriteTemplates> sprites;
    std::unique_ptr<AtlasBoardAssets> assets;
    std::unique_ptr<CoreSystems> systems;
    std::unique_ptr<CScene> scene;
    std::unique_ptr<TestLevelHost> host;
    std::unique_ptr<Robotlegs::MediatedView<BoardView>> board;
};
} // namespace

TEST_F(BoardScreenshot, LevelOneShowsItsGridAndEveryCropThenPiecesMidSwapAndMidFall)
{
    StartLevel();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(64, View().GetBoardObjectViews().GetSize());
    Draw("board_level1");

    // The grid shows beside the pieces: (0, 0) is light, (1, 0) dark.
    EXPECT_TRUE(Near(LIGHT_CELL, AtLayer(-316.0f, -316.0f))) << Text(AtLayer(-316.0f, -316.0f));
    EXPECT_TRUE(Near(DARK_CELL, AtLayer(-236.0f, -316.0f))) << Text(AtLayer(-236.0f, -316.0f));
    // Every piece shows its crop's colour at its tile's centre.
    int checked = 0;
    for (const SP<BoardObjectView>& view : View().GetBoardObjectViews())
    {
        const int crop = CropOf(*view);
        if (crop == 0)
            continue;
        const Math::CVector3f at = view->GetSceneObject()->GetTransformation().translation;
        EXPECT_TRUE(Near(CROPS[crop - 1], AtLayer(at.x, at.y))) << "crop " << crop << ": " << Text(AtLayer(at.x, at.y));
        ++checked;
    }
    EXPECT_EQ(64, checked);

    // A swap that matches: half-way the two pieces stand between tile centres.
    const SP<GenericSwitcher::PossibleSwap> swap = host->Resolve<GenericSwitcher::PossibleSwapsModel>().GetHint();
    ASSERT_FALSE(swap.IsNull());
    host->Swap(swap);
    ASSERT_TRUE(RunUntil([this]() { return MovingPieces().size() >= 2; }, 30));
    Draw("board_level1_swap");
    EXPECT_GE(CheckMovingPieces(), 2);

    // Once the swap is over, the pieces above the match fall.
    ASSERT_TRUE(RunUntil([this]() { return MovingPieces().empty(); }, 60));
    ASSERT_TRUE(RunUntil([this]() { return !MovingPieces().empty(); }, 120));
    Draw("board_level1_fall");
    EXPECT_GE(CheckMovingPieces(), 1);
}
