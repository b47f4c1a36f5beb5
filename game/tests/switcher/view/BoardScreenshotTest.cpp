/*
 * Draws a running level into a square picture and reads its pixels to check what the player would
 * see at chosen moments. EffectScenes gives the playback steps plain pictures in place of the
 * shipped effect scenes. StartLevel puts the board's root into a scene and waits for it to settle;
 * Frame then moves the game and its tracks on by one step, and Draw renders what stands there.
 * AtLayer reads the last picture drawn, so positions and pixels agree only while no Frame runs
 * between Draw and the check.
 */
#include "app/CoreSystems.h"
#include "app/IAssetManager.h"
#include "app/SpriteTemplates.h"
#include "core/animation/CSceneObjectAnimation.h"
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
#include "gametest/BoardViewLevel.h"
#include "gametest/StillTrack.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/PossibleSwapsModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "genericswitcher/view/playback/TimelineManager.h"
#include "switcher/util/GrellSwitcherLevelFile.h"
#include "switcher/view/BackgroundView.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BoardView.h"
#include "switcher/view/playback/step/HorizontalRemoveItemBoosterPlaybackStep.h"
#include "switcher/view/playback/step/RemoveAllItemsWithSameIdBoosterPlaybackStep.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Width and height of the picture in pixels. The board fills it: eight tiles of 80 make 640, with
// the layer's origin in the middle.
constexpr int SIZE = 640;
const SRgba LIGHT_CELL = {150, 204, 100, 255};
const SRgba DARK_CELL = {122, 180, 78, 255};
// By crop type 1 to 6: the middle of each crop's shaded body, as tools/assets/piece_art.py draws it.
const SRgba CROPS[6] = {{140, 13, 19, 255},   {246, 146, 45, 255},  {123, 77, 174, 255},
                        {249, 185, 218, 255}, {254, 241, 152, 255}, {72, 139, 229, 255}};

// Compares red, green and blue and leaves alpha out. The tolerance is inclusive: with 6, a channel
// of 150 matches 156 but not 157.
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

// The crops' pictures, and the effect scenes as their pictures with still tracks of the lengths
// their steps wait for (the shipped scenes' tracks move them; here they stand, to be checked).
class EffectScenes : public IAssetManager
{
public:
    // The effects are mapped into the same pictures that serve the crops. Only a reference is
    // kept, so pictures must outlive this object.
    explicit EffectScenes(AtlasBoardAssets& pictures) : pictures(pictures)
    {
        pictures.MapPicture(CStringId("tootlet_shuffle_message"), "res/textures/effects/shuffle_banner.png");
        pictures.MapPicture(CStringId("shuffle_tootlet"), "res/textures/effects/shuffle_bird.png");
        pictures.MapPicture(CStringId("shuffle_feather"), "res/textures/effects/shuffle_feather.png");
        pictures.MapPicture(CStringId("tractor"), "res/textures/effects/tractor.png");
        pictures.MapPicture(CStringId("hunter"), "res/textures/effects/hunter.png");
    }
    bool HasSceneObject(const CStringId&) const override { return true; }
    // Takes the picture and adds the tracks its step looks up by name, without starting them. The
    // tractor and the hunter get none, and ids not named here come back just as pictures made
    // them.
    SP<ManagedSceneObject> CreateSceneObject(const CStringId& id) override
    {
        SP<ManagedSceneObject> made = pictures.CreateSceneObject(id);
        CSceneObject* object = made->Get();
        if (id == CStringId("tootlet_shuffle_message"))
        {
            // In front of the pieces.
            object->GetTransformation().translation.z = 60.0f;
            Track(*object, "SlideIn", 1.0f, 0);
            Track(*object, "SlideOut", 1.0f, 1);
        }
        else if (id == CStringId("shuffle_tootlet") || id == CStringId("shuffle_feather"))
            Track(*object, "flying", 1.6f, 0);
        return made;
    }
    void ReleaseSceneObject(CSceneObject& object) override { pictures.ReleaseSceneObject(object); }
    CSceneObjectLayouts* GetSceneObjectLayouts(const CStringId&) override { return nullptr; }

private:
    static void Track(CSceneObject& object, const char* name, float length, int layer)
    {
        CSceneObjectAnimation* track =
            CSceneObjectAnimations::AddAnimation(&object, CStringId(name), new StillTrack(length));
        track->clock.loopCount = 0;
        track->layer = layer;
    }

    AtlasBoardAssets& pictures;
};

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
        effects = std::make_unique<EffectScenes>(*assets);
        CoreSystems::SSystems given;
        given.screenSize = Math::CVector2i(640, 1136);
        given.shaders = shaders;
        given.spriteTemplates = sprites.get();
        systems = std::make_unique<CoreSystems>(given);
        scene = std::make_unique<CScene>(shaders->GetShaderProgram(CStringId("Color")), false, false, 288, 2048);
    }

    void TearDown() override
    {
        // The host goes first, because its board root hangs in the scene, and the scene goes
        // before the base class, which takes down the drawing it was made with.
        host.reset();
        scene.reset();
        SceneDrawing::TearDown();
    }

    // Level 1 with its board view built before the level's start-up, as the level screen does.
    void StartLevel()
    {
        host = std::make_unique<BoardViewLevel>();
        SP<GrellSwitcherLevelDTO> level;
        ASSERT_TRUE(GrellSwitcherLevelFile::Read("res/levels/level1.json", 1, CVector<unsigned int>(), level));
        ASSERT_TRUE(host->StartWithBoardView(level, *systems, *effects));
        // Moves the layer's origin to the middle of the picture, (320, 320); AtLayer adds the same
        // offset. The translation is written directly, so the changed flag has to be set by hand.
        CSceneObject* root = View().GetSceneObject();
        root->GetTransformation().translation = Math::CVector3f(SIZE / 2.0f, SIZE / 2.0f, 0.0f);
        root->GetTransformation().changed = true;
        scene->GetRootObject()->AddSceneObject(root, -1);
        ASSERT_TRUE(RunUntil([this]() { return Settled(); }));
    }

    BoardView& View() { return host->View(); }
    // Completed steps count too: the board is settled only when the queue holds no step in any of
    // the three states.
    bool Settled()
    {
        GenericSwitcher::PlaybackQueue& queue = host->Resolve<GenericSwitcher::PlaybackQueue>();
        return queue.GetPendingCount() + queue.GetRunningCount() + queue.GetCompletedCount() == 0;
    }
    void Frame()
    {
        // The level goes first, so a track it starts takes part in the same frame. Update moves
        // the tracks on in time before UpdateTransformation turns them into poses.
        host->Frame();
        CSceneObjectAnimations::Update(View().GetSceneObject(), 1.0f / 60.0f);
        CSceneObjectAnimations::UpdateTransformation(View().GetSceneObject());
    }
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 600)
    {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // once more at the end, so one met on the last frame counts. The default limit is ten
        // seconds of play.
        for (int i = 0; i < maxFrames && !condition(); ++i)
            Frame();
        return condition();
    }
    // One unit per pixel with y downwards, as the board lays itself out.
    void Draw(const std::string& name)
    {
        scene->GetRootObject()->Update(false);
        CSceneCamera camera(-1, SRectangle{0, 0, SIZE, SIZE}, true, CColorf::Black, true, 1.0f);
        // Bottom is SIZE and top is 0, which turns y downwards. The depth range of 1000 either way
        // keeps the banner at z 60 in view.
        camera.projection.Ortho(0.0f, SIZE, SIZE, 0.0f, -1000.0f, 1000.0f);
        camera.UpdateFrustum();
        scene->Render(renderer, 0.0f, &camera, false, nullptr);
        EXPECT_FALSE(Screenshot::Save(name, gl).empty());
    }
    // A point of the board-objects layer.
    SRgba AtLayer(float x, float y)
    {
        // Both coordinates run from -320 to just under 320: (-316, -316) is read at pixel (4, 4).
        return gl.Pixel(static_cast<int>(SIZE / 2.0f + x), static_cast<int>(SIZE / 2.0f + y));
    }
    // Gives 1 to 6, or 0 for a piece the model does not know or one of another type; callers must
    // rule out 0 before indexing CROPS with crop - 1. Types 7 to 12 share the colours of 1 to 6:
    // type 8 gives 7 % 6 + 1 = 2.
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
            // Tile centres lie at -280 + 80n: x = -200 gives column 1, on a centre, and x = -240
            // gives 0.5, between two. The comparison below is exact, so it relies on resting
            // pieces being put on exact centres.
            const float column = (at.x + 280.0f) / 80.0f;
            const float row = (at.y + 280.0f) / 80.0f;
            const bool onCentre = column == static_cast<float>(static_cast<int>(column)) &&
                                  row == static_cast<float>(static_cast<int>(row));
            // Leaves out pieces more than 10 above the top row's centre at -280, pieces scaled to
            // 0.75 or less, and pieces without a crop colour to compare with.
            if (!onCentre && at.y > -290.0f && view->GetSceneObject()->GetTransformation().scale.x > 0.75f &&
                CropOf(*view) != 0)
                moving.push_back(view);
        }
        return moving;
    }
    // Every piece between tile centres shows its crop's colour where it stands.
    int CheckMovingPieces()
    {
        // Must follow Draw directly, since it compares present positions with the picture. The
        // count goes back to the caller, because with no moving piece the loop checks nothing and
        // would pass.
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

    // Declared in the order in which they are built; destruction runs backwards, so users go
    // before the things they hold pointers or references to.
    CAtlases atlases;
    std::unique_ptr<SpriteTemplates> sprites;
    std::unique_ptr<AtlasBoardAssets> assets;
    std::unique_ptr<EffectScenes> effects;
    std::unique_ptr<CoreSystems> systems;
    std::unique_ptr<CScene> scene;
    std::unique_ptr<BoardViewLevel> host;
};
} // namespace

TEST_F(BoardScreenshot, LevelOneShowsItsGridAndEveryCropThenPiecesMidSwapAndMidFall)
{
    StartLevel();
    // A failed ASSERT inside StartLevel returns only from StartLevel, so the test has to stop
    // itself here.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(64, View().GetBoardObjectViews().GetSize());
    Draw("board_level1");

    // The grid shows beside the pieces: (0, 0) is light, (1, 0) dark.
    EXPECT_TRUE(Near(LIGHT_CELL, AtLayer(-316.0f, -316.0f))) << Text(AtLayer(-316.0f, -316.0f));
    EXPECT_TRUE(Near(DARK_CELL, AtLayer(-236.0f, -316.0f))) << Text(AtLayer(-236.0f, -316.0f));
    // A darker rim marks where the two cells meet, above their pieces.
    const SRgba between = AtLayer(-240.0f, -316.0f);
    // The dark cell's channels add up to 380, so the rim has to stay below 350 in sum.
    EXPECT_LT(between[0] + between[1] + between[2], DARK_CELL[0] + DARK_CELL[1] + DARK_CELL[2] - 30) << Text(between);
    // Every piece shows its crop's colour at its tile's centre.
    int checked = 0;
    for (const SP<BoardObjectView>& view : View().GetBoardObjectViews())
    {
        const int crop = CropOf(*view);
        // Skipping is not a way to pass: the count of 64 below fails if any piece has no crop.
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
    // Stops at the first frame with two pieces between centres instead of at a fixed time, and
    // gives the swap half a second to get there.
    ASSERT_TRUE(RunUntil([this]() { return MovingPieces().size() >= 2; }, 30));
    Draw("board_level1_swap");
    EXPECT_GE(CheckMovingPieces(), 2);

    // Once the swap is over, the pieces above the match fall.
    ASSERT_TRUE(RunUntil([this]() { return MovingPieces().empty(); }, 60));
    // Only after a frame without moving pieces can a new one be a falling piece; without the wait
    // above, the swapped pair would satisfy this at once.
    ASSERT_TRUE(RunUntil([this]() { return !MovingPieces().empty(); }, 120));
    Draw("board_level1_fall");
    EXPECT_GE(CheckMovingPieces(), 1);
}

TEST_F(BoardScreenshot, ScriptedShuffleShowsItsBanner)
{
    StartLevel();
    ASSERT_FALSE(HasFatalFailure());
    host->Resolve<GenericSwitcher::IBoardModel>().ShuffleItems();
    // The banner stands over the board's middle while it slides in.
    for (int i = 0; i < 20; ++i)
        Frame();
    Draw("board_level1_shuffle");
    // The 20 frames are a third of a second, inside the one-second SlideIn track. The two points
    // lie on opposite sides of the middle, so the banner has to reach across it.
    const SRgba bannerFill = {255, 236, 170, 255};
    EXPECT_TRUE(Near(bannerFill, AtLayer(-170.0f, -35.0f))) << Text(AtLayer(-170.0f, -35.0f));
    EXPECT_TRUE(Near(bannerFill, AtLayer(170.0f, 35.0f))) << Text(AtLayer(170.0f, 35.0f));
    // Beside it the pieces still stand on their tiles.
    EXPECT_TRUE(Near(LIGHT_CELL, AtLayer(-316.0f, -316.0f))) << Text(AtLayer(-316.0f, -316.0f));
}

TEST_F(BoardScreenshot, TractorCrossesItsRowClearingItThenTheHunterRunsMidBoard)
{
    StartLevel();
    ASSERT_FALSE(HasFatalFailure());
    HorizontalRemoveItemBoosterInitialisationParameters parameters;
    parameters.row = 4;
    // Gathers the pieces of row 4. The check on column 7 further down uses index 7 of this list,
    // so it relies on the model naming a row's pieces from left to right.
    for (const SP<GenericSwitcher::BoardObjectFacet>& piece :
         host->Resolve<GenericSwitcher::IBoardModel>().GetBoardObjects())
    {
        if (piece->GetTileCoordinates().GetRow() == 4)
            parameters.removedIds.PushBack(piece->GetInstanceId());
    }
    ASSERT_EQ(8, parameters.removedIds.GetSize());
    GenericSwitcher::PlaybackQueue& queue = host->Resolve<GenericSwitcher::PlaybackQueue>();
    // The bare pointer is kept to ask for the tractor later; the step itself belongs to the smart
    // pointer given to the queue, so this one is good only while the step is held there.
    HorizontalRemoveItemBoosterPlaybackStep* tractor =
        new HorizontalRemoveItemBoosterPlaybackStep(host->Resolve<GenericSwitcher::TimelineManager>(), View(), *effects,
                                                    *systems, parameters, ItemTargetFlightStarter());
    queue.QueuePlaybackStep(SP<GenericSwitcher::PlaybackStep>(tractor));
    // 0.45 s: the tractor stands at x about 20 on row 4; the pieces it passed are gone.
    for (int i = 0; i < 27; ++i)
        Frame();
    ASSERT_NE(nullptr, tractor->GetTractor());
    const Math::CVector3f at = tractor->GetTractor()->GetTransformation().translation;
    // A wide window around 20, since the exact place hangs on the step's timing; the colour is
    // then read relative to where the tractor really stands.
    EXPECT_GT(at.x, -100.0f);
    EXPECT_LT(at.x, 120.0f);
    Draw("board_level1_tractor");
    const SRgba tractorRed = {200, 40, 40, 255};
    EXPECT_TRUE(Near(tractorRed, AtLayer(at.x - 20.0f, at.y - 10.0f), 10)) << Text(AtLayer(at.x - 20.0f, at.y - 10.0f));
    // Column 0 of the row shows its grid; column 7 still its piece.
    const Math::CVector2f first = View().GetPositionFromTile(GenericSwitcher::TileCoordinates(0, 4));
    EXPECT_TRUE(Near(LIGHT_CELL, AtLayer(first.x, first.y)) || Near(DARK_CELL, AtLayer(first.x, first.y)))
        << Text(AtLayer(first.x, first.y));
    const SP<BoardObjectView> last = View().GetBoardObjectViewById(parameters.removedIds[7]);
    ASSERT_FALSE(last.IsNull());
    const Math::CVector3f lastAt = last->GetSceneObject()->GetTransformation().translation;
    const int crop = CropOf(*last);
    ASSERT_NE(0, crop);
    EXPECT_TRUE(Near(CROPS[crop - 1], AtLayer(lastAt.x, lastAt.y))) << Text(AtLayer(lastAt.x, lastAt.y));

    ASSERT_TRUE(RunUntil([&queue]() { return queue.GetRunningCount() == 0; }, 200));
    // Given no pieces to remove, the step has only the hunter's run to show.
    RemoveAllItemsWithSameIdBoosterPlaybackStep* hunter = new RemoveAllItemsWithSameIdBoosterPlaybackStep(
        host->Resolve<GenericSwitcher::TimelineManager>(), View(), *effects,
        CVector<RemoveAllItemsWithSameIdBoosterPlaybackStepBoardObjectData>(), 0, ItemTargetFlightStarter());
    queue.QueuePlaybackStep(SP<GenericSwitcher::PlaybackStep>(hunter));
    // 0.8 s: into its second stage along row 6.
    for (int i = 0; i < 48; ++i)
        Frame();
    ASSERT_NE(nullptr, hunter->GetHunter());
    const Math::CVector3f hunterAt = hunter->GetHunter()->GetTransformation().translation;
    EXPECT_GT(hunterAt.x, -120.0f);
    EXPECT_LT(hunterAt.x, 200.0f);
    Draw("board_level1_hunter");
    const SRgba hunterBrown = {150, 100, 60, 255};
    EXPECT_TRUE(Near(hunterBrown, AtLayer(hunterAt.x, hunterAt.y + 10.0f), 12))
        << Text(AtLayer(hunterAt.x, hunterAt.y + 10.0f));
}
