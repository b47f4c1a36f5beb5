/*
 * Builds a real BoardView against fixed screen sizes and test assets, then checks its layout, hit
 * testing, touch modes, selection icons, badges, sparkles, background mesh, steal mark and blink
 * timing. The tests construct an SBoard, act through its view, usually after placing pieces with
 * Piece(), and read the result back from scene objects or vertex data. Most of the expected
 * numbers belong to the default 640 x 1136 screen, where a tile is 80 units and the 8 x 8 grid
 * spans -320 to 320 on both axes. The blink test also drives the shared Flash timer manager by
 * hand, so the order of updates within a frame matters there.
 */
#include "switcher/view/BoardView.h"

#include "app/CoreSystems.h"
#include "core/animation/CBoneAnimationData.h"
#include "core/animation/CSceneObjectBoneAnimation.h"
#include "core/animation/CSceneObjectBoneAnimations.h"
#include "core/math/CVector3f.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/mesh/CVertexBuffer.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "coretest/LogCapture.h"
#include "gametest/TestBoardAssets.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "robotlegs/MediatorMap.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/view/BackgroundView.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BonusAccumulatorSpriteFactory.h"
#include "switcher/view/StealAlphaPoly.h"
#include "wexmoorcommon/flash/TimerManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <vector>

using GenericSwitcher::TileCoordinates;

namespace
{
// Sets the screen size alone; the other settings keep whatever a default-constructed SSystems
// gives them.
CoreSystems::SSystems Screen(int width, int height)
{
    CoreSystems::SSystems systems;
    systems.screenSize = Math::CVector2i(width, height);
    return systems;
}

// A board view on its own, with empty scenes and no mediators.
struct SBoard
{
    explicit SBoard(int width = 640, int height = 1136) : coreSystems(Screen(width, height))
    {
        // Both registrations come before the BoardView is constructed, because the view receives
        // the locator in its constructor. The locator is given the addresses of members of this
        // struct, so those members have to outlive the view.
        locator.RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(&coreSystems);
        locator.RegisterUnmanagedSingleton<IAssetManager, TestBoardAssets>(&assets);
        view = new BoardView(locator, mediators, 1);
        view->GetSceneObject()->Update(true);
    }
    // The destructor body runs before the members are destroyed, so the view goes while its
    // locator, mediators, core systems and assets still exist.
    ~SBoard() { delete view; }

    // Places an apple piece at rest on the given tile. The board keeps its own reference, so
    // callers may drop the returned handle and still find the piece by id or position. Ids are the
    // caller's choice and should differ within one board.
    SP<BoardObjectView> Piece(unsigned int id, unsigned int column, unsigned int row)
    {
        return view->CreateBoardObjectView(id, assets.CreateSceneObject(CStringId("item_apple")),
                                           TileCoordinates(column, row), 0);
    }

    Robotlegs::ServiceLocator locator;
    Robotlegs::MediatorMap mediators;
    CoreSystems coreSystems;
    TestBoardAssets assets;
    BoardView* view;
};
} // namespace

// The tile is an eighth of the shorter side, cut to whole units, while the scale factor is the
// shorter side over 640 and stays unrounded. For 750 x 1334, 750 / 8 = 93.75 gives a tile of 93,
// yet the scale is 1.171875. The 1136 x 640 case shows that orientation makes no difference.
TEST(BoardView, TileSizeAndScaleFactorFollowTheShortSide)
{
    const struct
    {
        int width;
        int height;
        float tile;
        float scale;
    } cases[] = {{640, 1136, 80.0f, 1.0f},
                 {1536, 2048, 192.0f, 2.4f},
                 {750, 1334, 93.0f, 750.0f / 640.0f},
                 {1136, 640, 80.0f, 1.0f}};
    for (const auto& c : cases)
    {
        SBoard board(c.width, c.height);
        EXPECT_EQ(c.tile, board.view->GetTileSize().x) << c.width << "x" << c.height;
        EXPECT_EQ(c.tile, board.view->GetTileSize().y) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(c.scale, board.view->GetScaleFactor()) << c.width << "x" << c.height;
        EXPECT_EQ(c.tile, board.view->GetBackgroundView().GetTileSize().x);
    }
}

// A tile's position is its centre: -320 + 80 * (index + 0.5), so column 3 gives -40 and row 4
// gives 40. The board offset is a corner instead, and its x also includes the edge padding of 80 /
// 7: -320 - 11.4286 = -331.4286. Its y has no such padding.
TEST(BoardView, TilesAndPositionsAreCentredOnTheLayerOrigin)
{
    SBoard board;
    EXPECT_NEAR(80.0f / 7.0f, board.view->GetBackgroundView().GetHorizontalPerEdgePadding(), 1e-4f);
    EXPECT_NEAR(-331.4286f, board.view->GetSwitcherBoardOffset().x, 1e-3f);
    EXPECT_EQ(-320.0f, board.view->GetSwitcherBoardOffset().y);
    const struct
    {
        unsigned int column;
        unsigned int row;
        float x;
        float y;
    } cases[] = {{0, 0, -280.0f, -280.0f}, {7, 7, 280.0f, 280.0f}, {3, 4, -40.0f, 40.0f}};
    for (const auto& c : cases)
    {
        const Math::CVector2f position = board.view->GetPositionFromTile(TileCoordinates(c.column, c.row));
        EXPECT_NEAR(c.x, position.x, 1e-3f);
        EXPECT_NEAR(c.y, position.y, 1e-3f);
        // Round trip: the centre just computed has to map back to the tile it came from.
        EXPECT_EQ(TileCoordinates(c.column, c.row), board.view->GetTileFromBoardObjectLayerPosition(position));
    }
}

TEST(BoardView, ScreenPositionsOffTheBoardNeverNameABoardTile)
{
    SBoard board;
    // The grid lies at z -100 under the view's origin: the board's left edge is at x = -320.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The tile index is (coordinate + 320) / 80 with the fraction dropped towards zero. At x =
    // -360 that is -0.5, which still gives column 0; at -440 it is -1.5, which becomes -1 and
    // reads as UINT_MAX when unsigned. Huge, infinite and NaN inputs must give UINT_MAX too, since
    // C++ leaves a plain conversion of them to an integer undefined. The axes are judged
    // separately, so a bad x leaves row 4 intact.
    const struct
    {
        float x;
        float y;
        unsigned int column;
        unsigned int row;
    } cases[] = {{-280.0f, -280.0f, 0, 0},
                 {279.0f, 279.0f, 7, 7},
                 {-360.0f, 0.0f, 0, 4},        // half a tile left
                 {-440.0f, 0.0f, UINT_MAX, 4}, // a tile and a half left
                 {1.0e30f, -1.0e30f, UINT_MAX, UINT_MAX},
                 {nan, inf, UINT_MAX, UINT_MAX},
                 {-inf, 0.0f, UINT_MAX, 4}};
    for (const auto& c : cases)
    {
        const TileCoordinates tile = board.view->GetTileFromPosition(Math::CVector2f(c.x, c.y));
        EXPECT_EQ(c.column, tile.GetColumn()) << c.x << ", " << c.y;
        EXPECT_EQ(c.row, tile.GetRow()) << c.x << ", " << c.y;
    }
    // The piece stands at the left edge in row 4, the row that y = 0 falls in. The two misses come
    // first and must add nothing to the list; the half-tile overshoot at -360 then finds the
    // piece, in line with the column 0 expected above.
    board.Piece(1, 0, 4);
    CVector<SP<BoardObjectView>> found;
    board.view->GetBoardObjectViewsAtPosition(Math::CVector2f(-440.0f, 0.0f), found);
    board.view->GetBoardObjectViewsAtPosition(Math::CVector2f(nan, nan), found);
    EXPECT_EQ(0, found.GetSize());
    board.view->GetBoardObjectViewsAtPosition(Math::CVector2f(-360.0f, 0.0f), found);
    EXPECT_EQ(1, found.GetSize());
}

TEST(BoardView, TouchModeReadsNoneWhileInteractionsAreDisabled)
{
    SBoard board;
    EXPECT_EQ(IBoardView::TOUCH_MODE_NONE, board.view->GetTouchMode());
    // A mode set before disabling is masked, and one set while disabled is stored but not yet
    // reported. After enabling, the latest stored mode appears, so SWAP is expected rather than
    // BOOSTER_TILE.
    board.view->SetTouchMode(IBoardView::TOUCH_MODE_BOOSTER_TILE);
    board.view->DisableInteractions();
    EXPECT_EQ(IBoardView::TOUCH_MODE_NONE, board.view->GetTouchMode());
    board.view->SetTouchMode(IBoardView::TOUCH_MODE_SWAP);
    EXPECT_EQ(IBoardView::TOUCH_MODE_NONE, board.view->GetTouchMode());
    board.view->EnableInteractions();
    EXPECT_EQ(IBoardView::TOUCH_MODE_SWAP, board.view->GetTouchMode());
}

TEST(BoardView, ObjectViewsAreFoundByIdAndOnlyAtRestOnTheirTile)
{
    SBoard board;
    // This handle is held to the end so that the view can still be inspected after the board has
    // removed it.
    const SP<BoardObjectView> piece = board.Piece(7, 2, 3);
    board.Piece(8, 2, 4);
    ASSERT_FALSE(piece.IsNull());
    EXPECT_EQ(piece.Get(), board.view->GetBoardObjectViewById(7).Get());
    EXPECT_TRUE(board.view->GetBoardObjectViewById(99).IsNull());
    EXPECT_EQ(board.view->GetBoardObjectsLayer(), piece->GetSceneObject()->GetParent());

    CVector<SP<BoardObjectView>> found;
    board.view->GetBoardObjectsAtTile(TileCoordinates(2, 3), found);
    ASSERT_EQ(1, found.GetSize());
    EXPECT_EQ(7u, found[0]->GetId());

    // Half-way through a fall.
    piece->GetSceneObject()->GetTransformation().translation.y += 40.0f;
    // Emptied so that the hit from the resting position cannot be mistaken for a new one. The
    // piece is now 40 units, half a tile, away from its centre and must not be reported for its
    // tile.
    found.Clear();
    board.view->GetBoardObjectsAtTile(TileCoordinates(2, 3), found);
    EXPECT_EQ(0, found.GetSize());

    board.view->RemoveBoardObjectView(7);
    // Removing an id that is already gone must do nothing; piece 8 has to be the one view left at
    // the end.
    board.view->RemoveBoardObjectView(7);
    EXPECT_TRUE(board.view->GetBoardObjectViewById(7).IsNull());
    EXPECT_EQ(nullptr, piece->GetSceneObject()->GetParent());
    EXPECT_EQ(CSceneObject::VISIBILITY_NEVER, piece->GetSceneObject()->GetVisibility());
    EXPECT_EQ(1, board.view->GetBoardObjectViews().GetSize());
}

TEST(BoardView, SelectionIconsFollowThePieceOrTheBoostersTile)
{
    SBoard board;
    EXPECT_EQ(CSceneObject::VISIBILITY_NEVER, board.view->GetSelectionIcon()->GetVisibility());
    board.Piece(3, 1, 1);
    // Column 1 is centred at -320 + 80 * 1.5 = -200, which is where the icon must move.
    board.view->ShowSelectionIcon(3u);
    EXPECT_EQ(CSceneObject::VISIBILITY_INHERIT, board.view->GetSelectionIcon()->GetVisibility());
    EXPECT_NEAR(-200.0f, board.view->GetSelectionIcon()->GetTransformation().translation.x, 1e-3f);

    board.view->HideSelectionIcon();
    // No piece has id 42. The icon is hidden first, so if it were visible afterwards this call
    // would have shown it.
    board.view->ShowSelectionIcon(42u);
    EXPECT_EQ(CSceneObject::VISIBILITY_NEVER, board.view->GetSelectionIcon()->GetVisibility());

    // Only the exact name selects the tractor icon: "tractors" catches a prefix match, and the
    // empty string must fall back to the booster icon. The tractor case runs first, so the second
    // pass also proves that its icon is hidden again.
    const struct
    {
        const char* name;
        bool tractor;
    } cases[] = {{"tractor", true}, {"tractors", false}, {"hunter", false}, {"", false}};
    for (const auto& c : cases)
    {
        board.view->HideSelectionIcon();
        board.view->ShowSelectionIcon(TileCoordinates(7, 0), c.name);
        CSceneObject* shown = c.tractor ? board.view->GetTractorSelectionIcon() : board.view->GetBoosterSelectionIcon();
        CSceneObject* hidden =
            c.tractor ? board.view->GetBoosterSelectionIcon() : board.view->GetTractorSelectionIcon();
        EXPECT_EQ(CSceneObject::VISIBILITY_INHERIT, shown->GetVisibility()) << c.name;
        EXPECT_EQ(CSceneObject::VISIBILITY_NEVER, hidden->GetVisibility()) << c.name;
        // Column 7 is centred at -320 + 80 * 7.5 = 280. The general selection icon is shown along
        // with either special one.
        EXPECT_NEAR(280.0f, shown->GetTransformation().translation.x, 1e-3f) << c.name;
        EXPECT_EQ(CSceneObject::VISIBILITY_INHERIT, board.view->GetSelectionIcon()->GetVisibility());
    }
}

TEST(BoardView, BadgeShowsTheQuantityUpToNineAndHidesAtZero)
{
    SBoard board;
    const SP<BoardObjectView> piece = board.Piece(1, 0, 0);
    ASSERT_NE(nullptr, piece->GetBadge());
    EXPECT_EQ(CSceneObject::VISIBILITY_NEVER, piece->GetBadge()->GetVisibility());
    // The sequence shows the badge, hides it, shows it again and then goes past nine, so a badge
    // hidden at zero has to be able to return.
    for (unsigned int quantity : {3u, 0u, 3u, 12u})
    {
        piece->UpdateBonusQuantity(quantity, false, false);
        EXPECT_EQ(quantity == 0 ? CSceneObject::VISIBILITY_NEVER : CSceneObject::VISIBILITY_INHERIT,
                  piece->GetBadge()->GetVisibility())
            << quantity;
    }
    // Comparing addresses proves that 12 is clamped to the template for 9 and does not get one of
    // its own.
    EXPECT_EQ(&board.view->GetBonusAccumulatorSpriteFactory().GetTemplate(9),
              &board.view->GetBonusAccumulatorSpriteFactory().GetTemplate(12));
}

TEST(BoardView, SparklesOnlyOnTheEdgeOfTheOccupiedArea)
{
    SBoard board;
    // A 3 x 3 block: only its centre is surrounded.
    unsigned int id = 1;
    for (unsigned int row = 2; row < 5; ++row)
        for (unsigned int column = 2; column < 5; ++column)
            board.Piece(id++, column, row);
    // Nine pieces less the one with neighbours on all sides leaves eight sparkles.
    board.view->AddSuperGrowthModeSparkles();
    EXPECT_EQ(8, board.view->GetSparkleCount());
}

namespace
{
int CountPieces(const CVector<BackgroundView::SGridQuad>& quads, BackgroundView::ESpriteGridTile piece)
{
    int count = 0;
    for (const BackgroundView::SGridQuad& quad : quads)
        count += quad.piece == piece ? 1 : 0;
    return count;
}
} // namespace

// Each of the 64 cells is drawn as four quarter quads, giving 256, split evenly between light and
// dark. The frame adds two quads for each of the 32 cell sides on the border and one for each
// corner: 256 + 64 + 4 = 324. A full board has no inward bends, hence no inner corners.
TEST(BackgroundView, FullBoardIsCellsPlusAFrameOfEdgesAndFourCorners)
{
    SBoard board;
    CVector<BackgroundView::SGridQuad> quads;
    board.view->GetBackgroundView().CollectGridQuads(quads);
    EXPECT_EQ(64 * 4 + 32 * 2 + 4, quads.GetSize());
    EXPECT_EQ(128, CountPieces(quads, BackgroundView::GRID_LIGHT));
    EXPECT_EQ(128, CountPieces(quads, BackgroundView::GRID_DARK));
    EXPECT_EQ(64, CountPieces(quads, BackgroundView::EDGE));
    EXPECT_EQ(4, CountPieces(quads, BackgroundView::OUTER_CORNER));
    EXPECT_EQ(0, CountPieces(quads, BackgroundView::INNER_CORNER));
    // (0, 0) is light and (1, 0) dark.
    for (const BackgroundView::SGridQuad& quad : quads)
    {
        // The frame also has quads in row 0, at column -1, and those are edges. The lower bound on
        // the column keeps them out of the colour check.
        if (quad.row == 0 && quad.column <= 1 && quad.column >= 0)
        {
            EXPECT_EQ(quad.column == 0 ? BackgroundView::GRID_LIGHT : BackgroundView::GRID_DARK, quad.piece);
        }
    }
    EXPECT_FALSE(board.view->GetBackgroundView().Exists(-1, 0));
    EXPECT_FALSE(board.view->GetBackgroundView().Exists(0, 8));
}

TEST(BackgroundView, MeshHoldsTheGridQuadsAtTheirCells)
{
    SBoard board;
    BackgroundView& background = board.view->GetBackgroundView();
    background.Create(board.coreSystems);
    ASSERT_NE(nullptr, background.GetMeshData());
    EXPECT_EQ(324, background.GetQuadCount());
    EXPECT_EQ(324 * 6, background.GetMeshData()->GetIndexCount());
    EXPECT_LE(background.GetMeshData()->GetIndexCapacity(), 6 * BackgroundView::MAX_QUADS);

    // Quad 20 is the top-left quarter of cell (0, 0): 18 quads of the ring's top row and two
    // edges of (-1, 0) come first.
    const float* positions = background.GetMeshData()->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloats();
    // A quad has four vertices of three floats, so quad 20 starts at float 240. Entries 0 and 1
    // are the first vertex's x and y; 9 and 10 are the fourth's. The quarter runs from the board
    // corner at -320 to the cell's centre at -280. Changing the order in which quads are collected
    // shifts this index.
    const float* quad = positions + 20 * 12;
    EXPECT_NEAR(-320.0f, quad[0], 1e-3f);
    EXPECT_NEAR(-320.0f, quad[1], 1e-3f);
    EXPECT_NEAR(-280.0f, quad[9], 1e-3f);
    EXPECT_NEAR(-280.0f, quad[10], 1e-3f);
    const unsigned short* indices = background.GetMeshData()->GetIndices();
    // Four vertices per quad put the first vertex of quad 20 at 80 and its last at 83, with six
    // indices per quad.
    EXPECT_EQ(80, indices[20 * 6]);
    EXPECT_EQ(83, indices[20 * 6 + 5]);
}

TEST(StealAlphaPoly, QuadCoversTheCellBelowTheTileStretched)
{
    SBoard board;
    StealAlphaPoly& poly = board.view->GetStealAlphaPoly();
    EXPECT_EQ(CSceneObject::VISIBILITY_NEVER, poly.GetSceneObject()->GetVisibility());
    board.view->OnStealPerformed(TileCoordinates(2, 3));
    EXPECT_EQ(CSceneObject::VISIBILITY_INHERIT, poly.GetSceneObject()->GetVisibility());
    ASSERT_NE(nullptr, poly.GetMesh());
    CMesh* mesh = poly.GetMesh();
    const float* positions = mesh->GetData()->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloats();
    // The steal was at column 2, row 3, so the mark belongs to row 4, which spans y 0 to 80. It is
    // stretched by 10 upwards and 30 downwards, giving -10 to 110. In x it starts from the padded
    // board offset, -331.4286 + 160 = -171.4286, and is one tile wide.
    EXPECT_NEAR(-171.4286f, positions[0], 1e-3f);
    EXPECT_NEAR(-10.0f, positions[1], 1e-3f);
    EXPECT_NEAR(StealAlphaPoly::QUAD_Z, positions[2], 1e-3f);
    EXPECT_NEAR(-91.4286f, positions[9], 1e-3f);
    EXPECT_NEAR(110.0f, positions[10], 1e-3f);

    // A second steal moves the one mark; a steal on the bottom row marks below the board.
    board.view->OnStealPerformed(TileCoordinates(0, 7));
    // The same mesh pointer shows that the second steal reuses the existing mesh.
    EXPECT_EQ(mesh, poly.GetMesh());
    Math::CVector2f min;
    Math::CVector2f max;
    // The row comes first here, unlike in TileCoordinates. Row 8 lies just under the board: -320 +
    // 8 * 80 = 320, less the upward stretch of 10, gives 310.
    poly.GetQuadForCell(8, 0, min, max);
    EXPECT_NEAR(310.0f, min.y, 1e-3f);
    board.view->HideStealMark();
    EXPECT_EQ(CSceneObject::VISIBILITY_NEVER, poly.GetSceneObject()->GetVisibility());
}

// A piece that can blink waits a random pause of 10 to 40 s before it moves at all, each piece
// its own, so that a level waiting for a swap stands still (its models hidden, nothing redrawn)
// and the pieces never move in step; a piece with only an idle loops it at once, and one with
// neither stays still without a complaint.
TEST(BoardView, PiecesThatBlinkWaitPausesOfTheirOwnAndOthersLoopTheirIdleAtOnce)
{
    SBoard board;
    // Destroyed before the board: the children leave the pieces first.
    std::vector<std::unique_ptr<CSceneObject>> parts;
    std::vector<CSceneObject*> models;
    // A piece of the shipped kind: a sprite, and a model with the given bone animations.
    const auto piece = [&](unsigned int id, std::vector<const char*> names)
    {
        const SP<ManagedSceneObject> object = board.assets.CreateSceneObject(CStringId("item_apple"));
        CSceneObject* model = new CSceneObject(object->Get(), -1, 2);
        model->SetName(GenericSwitcher::AnimationController::MODEL_NAME);
        for (const char* name : names)
        {
            SP<CBoneAnimationData> data(new CBoneAnimationData(5, 10, 1));
            model->GetBoneAnimations()->AddAnimation(CStringId(name), CStringId(), "", data, false);
        }
        CSceneObject* sprite = new CSceneObject(object->Get(), -1, 0);
        sprite->SetName(GenericSwitcher::AnimationController::SPRITE_NAME);
        parts.emplace_back(model);
        parts.emplace_back(sprite);
        models.push_back(model);
        return board.view->CreateBoardObjectView(id, object, TileCoordinates(id % 8, id / 8), 0);
    };
    const auto playing = [](CSceneObject* model)
    {
        CSceneObjectBoneAnimations* animations = model->GetBoneAnimations();
        return animations != nullptr && animations->IsAnimating();
    };
    // Capturing starts before any piece is created, so warnings raised during setup count as well.
    const LogCapture log(CLog::LEVEL_WARNING);
    // Besides being the count of blinking pieces, this is the id and index of the idle-only piece;
    // the one after it has no animations.
    const int blinking = 4;
    for (unsigned int id = 0; id < blinking; ++id)
        piece(id, {"blink", "idle"});
    piece(blinking, {"idle"});
    piece(blinking + 1, {});

    // As the application runs a frame: bone clocks, the timers twice (each frame is 0.1 s of
    // delay), then the controllers.
    CTimer clock;
    const float dt = 0.05f;
    // -1 means not started yet. A piece that never blinks keeps it and fails the lower bound
    // below.
    std::vector<int> started(blinking, -1);
    // 420 frames at 0.1 s of timer delay make 42 s, just beyond the longest pause of 40 s.
    for (int frame = 0; frame < 420; ++frame)
    {
        for (CSceneObject* model : models)
            model->GetBoneAnimations()->Update(dt);
        clock.Advance(dt);
        Flash::TimerManager::Get().Update(clock);
        Flash::TimerManager::Get().Update(clock);
        GenericSwitcher::AnimationController::Update(board.view->GetSceneObject(), dt);
        for (int i = 0; i < blinking; ++i)
        {
            if (started[i] < 0 && playing(models[i]))
                started[i] = frame;
            // The model is drawn only while it moves; at rest the sprite stands in for it.
            EXPECT_EQ(playing(models[i]) ? CSceneObject::VISIBILITY_INHERIT : CSceneObject::VISIBILITY_NEVER,
                      models[i]->GetVisibility())
                << i << " at " << frame;
        }
        // Checked from the very first frame, so the idle-only piece gets no pause before its loop.
        EXPECT_TRUE(playing(models[blinking])) << frame;
        EXPECT_FALSE(playing(models[blinking + 1])) << frame;
    }
    std::set<int> distinct;
    // Ten seconds of delay take 100 frames, which is index 99 counting from zero. Forty seconds
    // end at index 399, and the upper bound leaves two frames of slack.
    for (int i = 0; i < blinking; ++i)
    {
        // 10 to 40 s.
        EXPECT_GE(started[i], 99) << i;
        EXPECT_LE(started[i], 401) << i;
        distinct.insert(started[i]);
    }
    // Four pauses drawn alike would be one draw shared by every piece.
    EXPECT_GE(distinct.size(), 3u);
    // The streamed text is evaluated only if the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
}
