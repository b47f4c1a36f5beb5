/*
 * Runs the playback steps of the board one at a time, on a small board without a level around it,
 * and checks what each does to the piece views and when the queue is free again. A fixture builds
 * the queue, the timelines and the board view on one service locator. A test places pieces by id,
 * queues a step that names those ids, advances fixed frames of 10 ms and reads positions, scales
 * or the view list. The frame counts are worked out from the lengths of the animations, so a
 * change of step timing or of the update order in a frame shifts them.
 */
#include "app/CoreSystems.h"
#include "core/animation/CBoneAnimationData.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/animation/CSceneObjectBoneAnimations.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "coretest/LogCapture.h"
#include "gametest/TestBoardAssets.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "genericswitcher/view/playback/TimelineManager.h"
#include "robotlegs/MediatorMap.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BoardView.h"
#include "switcher/view/playback/step/CreateBoardObjectsInPositionPlaybackStep.h"
#include "switcher/view/playback/step/CreateItemOutOfPositionPlaybackStep.h"
#include "switcher/view/playback/step/DropItemPlaybackStep.h"
#include "switcher/view/playback/step/RemoveBoardObjectsPlaybackStep.h"
#include "switcher/view/playback/step/SetTouchModePlaybackStep.h"
#include "switcher/view/playback/step/SwapItemsPlaybackStep.h"
#include "switcher/view/playback/step/UpdateBonusQuantityPlaybackStep.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using GenericSwitcher::TileCoordinates;

namespace
{
// A board view of tile size 80 with its queue and timelines, run in frames of 10 ms as the
// level runs them: the queue, the tracks, the timelines, then the poses.
struct SBoardSteps
{
    // The locator is given the addresses of this struct's own members, registered as unmanaged
    // because the struct destroys them itself. The timelines, the queue and the view each take the
    // locator, so they are made only after the services are registered.
    SBoardSteps() : coreSystems(Systems())
    {
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(&coreSystems);
        locator.RegisterUnmanagedSingleton<IAssetManager, TestBoardAssets>(&assets);
        timelines = new GenericSwitcher::TimelineManager(locator);
        queue = new GenericSwitcher::PlaybackQueue(locator);
        view = new BoardView(locator, mediators, 1);
    }
    ~SBoardSteps()
    {
        // The queue goes first: it holds steps that were built on the timelines and the view,
        // which must still exist while those steps are destroyed.
        delete queue;
        delete timelines;
        delete view;
    }
    // Static because it runs in the initialiser list, to build the core systems before the
    // constructor's body registers them.
    static CoreSystems::SSystems Systems()
    {
        CoreSystems::SSystems systems;
        systems.screenSize = Math::CVector2i(640, 1136);
        return systems;
    }

    SP<BoardObjectView> Piece(unsigned int id, unsigned int column, unsigned int row)
    {
        // The id is chosen by the test and is the one a step later uses to find this view. The
        // test has to keep ids apart when it places more than one piece.
        return view->CreateBoardObjectView(id, assets.CreateSceneObject(CStringId("item_apple")),
                                           TileCoordinates(column, row), 0);
    }
    void Queue(GenericSwitcher::PlaybackStep* step)
    {
        // Takes over a step made with new, so a test neither keeps nor deletes it. On an empty
        // queue the step starts within this call, which is why some tests can check the result
        // without running a frame.
        queue->QueuePlaybackStep(SP<GenericSwitcher::PlaybackStep>(step));
    }
    // No step waits, runs, or animates on after completing.
    bool Idle() const { return queue->GetPendingCount() + queue->GetRunningCount() + queue->GetCompletedCount() == 0; }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // The clock moves first, since the timelines are updated from it. The poses are worked
            // out last, so that a check made after this loop reads the positions of the frame just
            // run and not those of the one before.
            timer.Advance(FRAME);
            queue->Update(FRAME);
            CSceneObjectAnimations::Update(view->GetSceneObject(), FRAME);
            timelines->Update(timer);
            CSceneObjectAnimations::UpdateTransformation(view->GetSceneObject());
        }
    }
    // Reads the piece's own transformation, not its place in the world, so the values can be
    // compared with what GetPositionFromTile returns for the board.
    Math::CVector3f At(const SP<BoardObjectView>& piece) const
    {
        return piece->GetSceneObject()->GetTransformation().translation;
    }
    Math::CVector3f Scale(const SP<BoardObjectView>& piece) const
    {
        return piece->GetSceneObject()->GetTransformation().scale;
    }

    // In seconds. Ten frames make 0.1 s, and the frame counts in the tests are derived from this
    // value.
    static constexpr float FRAME = 0.01f;
    Robotlegs::ServiceLocator locator;
    Flash::EventDispatcher dispatcher;
    Robotlegs::MediatorMap mediators;
    CoreSystems coreSystems;
    TestBoardAssets assets;
    GenericSwitcher::TimelineManager* timelines;
    GenericSwitcher::PlaybackQueue* queue;
    BoardView* view;
    CTimer timer;
};
} // namespace

// The two pieces lie side by side in row 3, their centres 80 pixels apart. On the way the first
// shrinks to 0.8 at depth -10 while the second grows to 1.2 at depth 10, and both are back at
// scale 1 when they arrive.
TEST(SwapItemsPlaybackStep, PiecesMeetHalfWayAtTheirSwapScalesAndEndOnEachOthersTile)
{
    SBoardSteps s;
    const SP<BoardObjectView> first = s.Piece(1, 2, 3);
    const SP<BoardObjectView> second = s.Piece(2, 3, 3);
    const Math::CVector3f p1 = s.At(first);
    const Math::CVector3f p2 = s.At(second);
    s.Queue(new SwapItemsPlaybackStep(*s.timelines, *s.view, 1, 2));
    // 10 x 0.01 s = 0.1 s, the middle of a swap of 0.2 s, so each piece should stand within a
    // pixel of the point between the two tiles.
    s.Frames(10);
    EXPECT_NEAR((p1.x + p2.x) / 2.0f, s.At(first).x, 1.0f);
    EXPECT_NEAR(-10.0f, s.At(first).z, 0.5f);
    EXPECT_NEAR(10.0f, s.At(second).z, 0.5f);
    EXPECT_NEAR(0.8f, s.Scale(first).x, 0.02f);
    EXPECT_NEAR(1.2f, s.Scale(second).x, 0.02f);
    EXPECT_FALSE(s.Idle());

    // 0.2 s, and a frame each for the timeline to see the end and the queue to let go.
    s.Frames(11);
    // After 21 frames the tween is over but the queue still holds the step; the next frame frees
    // it. The pair of checks pins the release to that very frame.
    EXPECT_FALSE(s.Idle());
    s.Frames(1);
    EXPECT_NEAR(p2.x, s.At(first).x, 1e-3f);
    EXPECT_NEAR(p1.x, s.At(second).x, 1e-3f);
    EXPECT_NEAR(1.0f, s.Scale(first).x, 1e-3f);
    EXPECT_NEAR(1.0f, s.Scale(second).x, 1e-3f);
    EXPECT_TRUE(s.Idle());
}

// Id 99 has no view. The step must end by itself, as there is no pair to animate and a step that
// never ended would block whatever is queued after it. No frame is run, so both the ending and the
// single error happen while the step is being queued.
TEST(SwapItemsPlaybackStep, MissingViewIsLoggedAndTheStepEnds)
{
    SBoardSteps s;
    s.Piece(1, 2, 3);
    LogCapture log;
    s.Queue(new SwapItemsPlaybackStep(*s.timelines, *s.view, 1, 99));
    EXPECT_TRUE(s.Idle());
    EXPECT_EQ(1, log.ErrorCount());
}

TEST(DropItemPlaybackStep, FallsTileByTileAtTheFallingSpeedAndLetsTheQueueGoOnAtOnce)
{
    SBoardSteps s;
    const SP<BoardObjectView> piece = s.Piece(1, 4, 0);
    // Holds the tiles passed on the way down, one by one, without the starting tile, which the
    // step receives separately. Rows grow downwards, so rows 1 to 3 make three legs.
    CVector<TileCoordinates> path;
    for (unsigned int row = 1; row <= 3; ++row)
        path.PushBack(TileCoordinates(4, row));
    s.Queue(new DropItemPlaybackStep(*s.timelines, *s.view, 1, TileCoordinates(4, 0), path));
    // COMPLETE comes at once: a step queued behind it starts while it falls.
    s.Queue(new SetTouchModePlaybackStep(*s.timelines, *s.view, IBoardView::TOUCH_MODE_SWAP));
    s.Frames(1);
    EXPECT_EQ(IBoardView::TOUCH_MODE_SWAP, s.view->GetTouchMode());

    // Three tiles of 80 pixels at 0.0006 s a pixel: 0.144 s.
    s.Frames(12);
    // After 13 frames, 0.13 s at 0.0006 s a pixel gives at most about 216 of the 240 pixels: past
    // row 1, which is 80 down, and short of row 3.
    EXPECT_GT(s.At(piece).y, s.view->GetPositionFromTile(TileCoordinates(4, 1)).y);
    EXPECT_LT(s.At(piece).y, s.view->GetPositionFromTile(TileCoordinates(4, 3)).y);
    EXPECT_FALSE(s.Idle());
    s.Frames(4);
    EXPECT_NEAR(s.view->GetPositionFromTile(TileCoordinates(4, 3)).y, s.At(piece).y, 1e-3f);
    EXPECT_TRUE(s.Idle());
}

// Two cases with nothing to move: a piece that exists but has no tiles to pass, and a path for id
// 77, which has no view. Both have to leave the queue empty after one frame. The log is captured
// but its errors are not counted here.
TEST(DropItemPlaybackStep, EmptyPathOrMissingViewStillEnds)
{
    SBoardSteps s;
    s.Piece(1, 4, 0);
    LogCapture log;
    s.Queue(new DropItemPlaybackStep(*s.timelines, *s.view, 1, TileCoordinates(4, 0), CVector<TileCoordinates>()));
    CVector<TileCoordinates> path;
    path.PushBack(TileCoordinates(5, 1));
    s.Queue(new DropItemPlaybackStep(*s.timelines, *s.view, 77, TileCoordinates(5, 0), path));
    s.Frames(1);
    EXPECT_TRUE(s.Idle());
}

TEST(CreateItemOutOfPositionPlaybackStep, ObjectWithoutAViewEndsAtOnce)
{
    SBoardSteps s;
    const SP<GenericSwitcher::ViewFacet> none;
    for (unsigned int i = 0; i < 3; ++i)
    {
        // Ids 10 to 12 on tiles (0, 0) to (2, 2), each with a null facet. Three in a row show that
        // one such step does not hold up the next.
        s.Queue(new CreateItemOutOfPositionPlaybackStep(*s.timelines, *s.view, 10 + i, TileCoordinates(i, i), none, 3));
    }
    // Without a view facet there is nothing to draw: each ends at once.
    EXPECT_TRUE(s.Idle());
    EXPECT_EQ(0, s.view->GetBoardObjectViews().GetSize());
}

// The three lists run in parallel, one entry per piece, and all are empty here. No piece means no
// animation whose end could complete the step, so it has to complete on its own.
TEST(CreateBoardObjectsInPositionPlaybackStep, NoObjectsCompletesAtOnce)
{
    SBoardSteps s;
    s.Queue(new CreateBoardObjectsInPositionPlaybackStep(*s.timelines, *s.view, CVector<unsigned int>(),
                                                         CVector<TileCoordinates>(),
                                                         CVector<SP<GenericSwitcher::ViewFacet>>()));
    EXPECT_TRUE(s.Idle());
}

// With the last argument true the pieces are animated before they go. Both ids are handled by one
// step, which ends once both views are gone.
TEST(RemoveBoardObjectsPlaybackStep, PopSwellsThenShrinksAndRemovesTheView)
{
    SBoardSteps s;
    const SP<BoardObjectView> piece = s.Piece(1, 0, 0);
    s.Piece(2, 1, 0);
    CVector<unsigned int> ids;
    ids.PushBack(1);
    ids.PushBack(2);
    s.Queue(new RemoveBoardObjectsPlaybackStep(*s.timelines, *s.view, ids, true));
    // 0.1 s in, the piece is at its largest, about 1.2 times its size. By frame 31 it has shrunk,
    // its view can no longer be found by id, and the queue is empty.
    s.Frames(10);
    EXPECT_NEAR(1.2f, s.Scale(piece).x, 0.03f);
    EXPECT_FALSE(s.Idle());
    s.Frames(21);
    EXPECT_TRUE(s.view->GetBoardObjectViewById(1).IsNull());
    EXPECT_TRUE(s.view->GetBoardObjectViewById(2).IsNull());
    EXPECT_TRUE(s.Idle());
}

// With the last argument false the view is gone before the queuing call returns, without a frame.
// Id 5 has no view and must not be waited for, whether it stands beside a real piece or alone.
TEST(RemoveBoardObjectsPlaybackStep, ItemTargetsGoAtOnceAndMissingViewsCountAsDone)
{
    SBoardSteps s;
    s.Piece(1, 0, 0);
    CVector<unsigned int> ids;
    ids.PushBack(1);
    ids.PushBack(5);
    s.Queue(new RemoveBoardObjectsPlaybackStep(*s.timelines, *s.view, ids, false));
    EXPECT_TRUE(s.view->GetBoardObjectViewById(1).IsNull());
    EXPECT_TRUE(s.Idle());

    CVector<unsigned int> gone;
    gone.PushBack(5);
    s.Queue(new RemoveBoardObjectsPlaybackStep(*s.timelines, *s.view, gone, true));
    // An empty list, even with animation asked for, must also let the queue go. It is queued
    // behind the step for the missing view, so one check after a single frame covers both.
    s.Queue(new RemoveBoardObjectsPlaybackStep(*s.timelines, *s.view, CVector<unsigned int>(), true));
    s.Frames(1);
    EXPECT_TRUE(s.Idle());
}

// A piece with a "remove" bone animation plays it and goes when it ends; one whose object was
// taken out of the scene (as a spent fount's is) is never updated, so it goes at once rather
// than holding the queue until the queue gives up on the step.
TEST(RemoveBoardObjectsPlaybackStep, ARiggedPieceOutOfTheSceneGoesAtOnceAndOneInItPlaysItsRemoval)
{
    SBoardSteps s;
    // Destroyed before the board: the children leave the pieces first.
    std::vector<std::unique_ptr<CSceneObject>> parts;
    // Plain pointers to the models that parts owns, in the order the pieces are made; models[0]
    // belongs to piece 1.
    std::vector<CSceneObject*> models;
    const auto rigged = [&](unsigned int id)
    {
        const SP<ManagedSceneObject> object = s.assets.CreateSceneObject(CStringId("special_fount"));
        // The controller finds the model and the sprite by their names among the children of the
        // piece's object, so both children are made and named before the view is created on that
        // object.
        CSceneObject* model = new CSceneObject(object->Get(), -1, 1);
        model->SetName(GenericSwitcher::AnimationController::MODEL_NAME);
        // 0.4 s.
        SP<CBoneAnimationData> data(new CBoneAnimationData(5, 10, 1));
        model->GetBoneAnimations()->AddAnimation(CStringId("remove"), CStringId(), "", data, false);
        CSceneObject* sprite = new CSceneObject(object->Get(), -1, 0);
        sprite->SetName(GenericSwitcher::AnimationController::SPRITE_NAME);
        parts.emplace_back(model);
        parts.emplace_back(sprite);
        models.push_back(model);
        return s.view->CreateBoardObjectView(id, object, TileCoordinates(id, 0), 0);
    };
    const auto frames = [&](int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // Stands in for the fixture's Frames: it advances the bone animations and the
            // animation controllers, which Frames leaves alone. The controllers are reached from
            // the board's root, so a piece taken out of the tree gets no update.
            s.timer.Advance(SBoardSteps::FRAME);
            s.queue->Update(SBoardSteps::FRAME);
            for (CSceneObject* model : models)
                model->GetBoneAnimations()->Update(SBoardSteps::FRAME);
            GenericSwitcher::AnimationController::Update(s.view->GetSceneObject(), SBoardSteps::FRAME);
        }
    };
    const SP<BoardObjectView> shown = rigged(1);
    // Taken out only after its view was created, so the board still finds id 2 although its object
    // hangs in no scene.
    rigged(2)->GetSceneObject()->RemoveFromParent();

    CVector<unsigned int> away;
    away.PushBack(2);
    s.Queue(new RemoveBoardObjectsPlaybackStep(*s.timelines, *s.view, away, true));
    frames(1);
    EXPECT_TRUE(s.view->GetBoardObjectViewById(2).IsNull());
    EXPECT_TRUE(s.Idle());

    CVector<unsigned int> here;
    here.PushBack(1);
    s.Queue(new RemoveBoardObjectsPlaybackStep(*s.timelines, *s.view, here, true));
    // 0.2 s, half of the 0.4 s animation: the queue must still be held and the model on show. The
    // 30 frames after it bring the total to 0.5 s, well past the end.
    frames(20);
    EXPECT_FALSE(s.Idle()) << "ended before its removal played";
    EXPECT_EQ(CSceneObject::VISIBILITY_INHERIT, models[0]->GetVisibility());
    frames(30);
    EXPECT_TRUE(s.Idle());
    // The view is no longer needed by the board at this point; the pointer kept in shown lets the
    // test still look at its object.
    EXPECT_EQ(CSceneObject::VISIBILITY_NEVER, shown->GetSceneObject()->GetVisibility());
}

// The first step has no quantities and the second names piece 1 and id 9, which has no view. Both
// must end without a frame, and the missing piece must not keep the badge of piece 1 from showing.
TEST(UpdateBonusQuantityPlaybackStep, ShowsEachPiecesBadgeAndEndsAtOnce)
{
    SBoardSteps s;
    const SP<BoardObjectView> piece = s.Piece(1, 0, 0);
    CVector<std::pair<unsigned int, unsigned int>> quantities;
    s.Queue(new UpdateBonusQuantityPlaybackStep(*s.timelines, *s.view, quantities));
    EXPECT_TRUE(s.Idle());
    quantities.PushBack(std::make_pair(1u, 2u));
    quantities.PushBack(std::make_pair(9u, 2u));
    s.Queue(new UpdateBonusQuantityPlaybackStep(*s.timelines, *s.view, quantities));
    EXPECT_TRUE(s.Idle());
    EXPECT_EQ(CSceneObject::VISIBILITY_INHERIT, piece->GetBadge()->GetVisibility());
}
