/*
 * Plays board booster and match effects one frame at a time and checks when pieces leave the
 * board, when flights start and when each step ends. A test builds a rig, puts pieces on it,
 * queues a step, then advances frames and looks at the view. The bounds rest on a frame of 10 ms,
 * so 2 s is 200 frames; delays run by the timer manager pass at twice that rate. A step first lets
 * go of the queue and may stay alive after that until its flights or helper animations are over,
 * so the two moments are measured apart.
 */
#include "coretest/LogCapture.h"
#include "gametest/BoardEffectsRig.h"
#include "gametest/MakeVector.h"
#include "genericswitcher/view/playback/ITweenTransformationAnimation.h"
#include "switcher/view/playback/LeafTweenHelper.h"
#include "switcher/view/playback/step/DropItemPlaybackStep.h"
#include "switcher/view/playback/step/HorizontalRemoveItemBoosterPlaybackStep.h"
#include "switcher/view/playback/step/RemoveAllItemsWithSameIdBoosterPlaybackStep.h"
#include "switcher/view/playback/step/RemoveAllItemsWithSameIdMatchPlaybackStep.h"
#include "switcher/view/playback/step/ShovelBoosterBasePlaybackStep.h"
#include "switcher/view/playback/step/ShovelBoosterCrackEggPlaybackStep.h"
#include "switcher/view/playback/step/ShovelBoosterRemoveItemPlaybackStep.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using GenericSwitcher::TileCoordinates;

namespace
{
// Records the flights the steps ask for; the test lands them.
struct SFlights
{
    // The returned function keeps a pointer to this object, so the SFlights must stay where it is
    // for as long as a step may still start a flight.
    ItemTargetFlightStarter Starter()
    {
        return [this](const SItemTargetFlight& flight, const std::function<void()>& arrived)
        {
            // The two lists grow together here, but LandAll empties only pending, so started keeps
            // the full record of flights for checks made after the landing.
            started.push_back(flight);
            pending.push_back(arrived);
        };
    }
    void LandAll()
    {
        // The callbacks are moved out before they run. If one of them starts another flight, it
        // goes into the emptied pending list and waits for the next LandAll, and the loop never
        // walks a vector that is growing. A second call does not land the same flight twice.
        std::vector<std::function<void()>> landing;
        landing.swap(pending);
        for (const std::function<void()>& arrived : landing)
            arrived();
    }
    std::vector<SItemTargetFlight> started;
    std::vector<std::function<void()>> pending;
};

// Frames until the step has let the queue go (COMPLETE), and until it is gone (DESTROY).
struct STimes
{
    // Both values stay at -1 when the moment did not come within the frame limit, so a test can
    // expect a negative destroy to show that a step is still waiting.
    int complete = -1;
    int destroy = -1;
};

// Looks at the state before advancing, so frame 0 is the state right after queueing and a result
// of 200 means that 200 frames were played. Counting starts at this call: frames a test has
// already played are not included.
STimes RunSteps(SBoardEffectsRig& rig, int limit, const std::function<void(int)>& each = {})
{
    STimes times;
    for (int frame = 0; frame <= limit; ++frame)
    {
        // Only the first frame with nothing running or pending is kept. The check comes before the
        // idle check so that a step which completes and goes in the same frame gets both times.
        if (times.complete < 0 && rig.queue->GetRunningCount() + rig.queue->GetPendingCount() == 0)
            times.complete = frame;
        if (rig.Idle())
        {
            times.destroy = frame;
            break;
        }
        // The callback sees the state before the frame is played and is not called once the rig is
        // idle. The default is an empty function, which would throw if it were called without this
        // check.
        if (each)
            each(frame);
        rig.Frames(1);
    }
    return times;
}

} // namespace

TEST(HorizontalRemoveItemBoosterPlaybackStep, EachObjectTakesTheFirstFateOnceAndAllEndsWithTheRunAt2000Ms)
{
    SBoardEffectsRig rig;
    // Row 3: a removed piece that also has a bonus, a bonus piece, a knocked-out creature.
    rig.Piece(1, 1, 3);
    const SP<BoardObjectView> bonus = rig.Piece(2, 4, 3);
    rig.assets.Define("special_rabbit", {{{"knockOut", 0.2f}, {"knockedOut", 0.2f}}, {}});
    rig.Piece(3, 6, 3, "special_rabbit");
    HorizontalRemoveItemBoosterInitialisationParameters parameters;
    parameters.row = 3;
    parameters.removedIds = ObjectIds({1});
    // Object 1 is in both the removed and the bonus list. The removal has to win, so its badge
    // must not show at any frame, while object 2, which is only in the bonus list, ends with a
    // visible badge.
    parameters.bonusIds = ObjectIds({1, 2});
    parameters.bonusQuantities = ObjectIds({5, 4});
    parameters.knockedOutIds = ObjectIds({3});
    rig.Queue(new HorizontalRemoveItemBoosterPlaybackStep(*rig.timelines, *rig.view, rig.assets, rig.coreSystems,
                                                          parameters, ItemTargetFlightStarter()));
    // Holding the view here keeps it valid for the callback, which reads its badge on every frame
    // until the lookup by id shows that the piece has left the board.
    const SP<BoardObjectView> removed = rig.view->GetBoardObjectViewById(1);
    bool badgeOnRemoved = false;
    const STimes times = RunSteps(rig, 400,
                                  [&](int)
                                  {
                                      if (!rig.view->GetBoardObjectViewById(1).IsNull() &&
                                          removed->GetBadge()->GetVisibility() != CSceneObject::VISIBILITY_NEVER)
                                          badgeOnRemoved = true;
                                  });
    // COMPLETE and DESTROY together when the 2 s run is over (the queue lets go of a
    // destroyed step at its next update).
    EXPECT_GE(times.complete, 200);
    EXPECT_LE(times.complete, 203);
    EXPECT_LE(times.destroy - times.complete, 1);
    EXPECT_TRUE(rig.view->GetBoardObjectViewById(1).IsNull());
    EXPECT_FALSE(badgeOnRemoved);
    EXPECT_NE(CSceneObject::VISIBILITY_NEVER, bonus->GetBadge()->GetVisibility());
    EXPECT_TRUE(SBoardEffectsRig::Playing(rig.view->GetBoardObjectViewById(3)->GetSceneObject(), "knockedOut"));
    EXPECT_EQ(1, rig.assets.CountRequested("tractor"));
}

TEST(HorizontalRemoveItemBoosterPlaybackStep, ObjectsGoWhenTheTractorReachesThemCollectedOnesFromTheirScreenPlace)
{
    SBoardEffectsRig rig;
    const SP<BoardObjectView> left = rig.Piece(1, 0, 2);
    const SP<BoardObjectView> right = rig.Piece(2, 7, 2);
    // The place is read before the step starts, because the piece is no longer on the board when
    // the flight is checked against it.
    const Math::CVector3f leftPlace = rig.At(left);
    HorizontalRemoveItemBoosterInitialisationParameters parameters;
    parameters.row = 2;
    // The collected lists run in parallel: entry 0 of each belongs to object 1, entry 1 to object
    // 2. The growth rates differ, 40 and 45, so the check for 40 on the first flight also shows
    // that the entries are matched up correctly.
    parameters.collectedIds = ObjectIds({1, 2});
    parameters.collectedTypeIds = ObjectIds({2, 2});
    parameters.collectedItemValues = ObjectIds({1, 1});
    parameters.collectedGrowthRates = ObjectIds({40, 45});
    parameters.collectedAnimationNames.PushBack(CString("idle"));
    parameters.collectedAnimationNames.PushBack(CString("idle"));
    SFlights flights;
    HorizontalRemoveItemBoosterPlaybackStep* step = new HorizontalRemoveItemBoosterPlaybackStep(
        *rig.timelines, *rig.view, rig.assets, rig.coreSystems, parameters, flights.Starter());
    rig.Queue(step);
    // The tractor runs from x -420 at 980 a second: the left piece (x -280) goes at about
    // 0.09 s, the right one (x 280) at about 0.65 s.
    rig.Frames(5);
    // After 5 frames, 0.05 s, the tractor has reached neither piece. After 15 frames, 0.15 s, it
    // has passed the left one only, and after 70 frames, 0.70 s, the right one too.
    EXPECT_FALSE(rig.view->GetBoardObjectViewById(1).IsNull());
    rig.Frames(10);
    EXPECT_TRUE(rig.view->GetBoardObjectViewById(1).IsNull());
    EXPECT_FALSE(rig.view->GetBoardObjectViewById(2).IsNull());
    // This has to stop the test on failure, since the lines below read started[0].
    ASSERT_EQ(1u, flights.started.size());
    // The flight start is in screen space: the expected value is the piece's place on the board
    // plus the translation of the board view.
    const Math::CVector3f& origin = rig.view->GetPosition().translation;
    EXPECT_FLOAT_EQ(leftPlace.x + origin.x, flights.started[0].start.x);
    EXPECT_FLOAT_EQ(leftPlace.y + origin.y, flights.started[0].start.y);
    EXPECT_FLOAT_EQ(0.6f, flights.started[0].duration);
    EXPECT_EQ(40u, flights.started[0].growthRate);
    rig.Frames(55);
    EXPECT_TRUE(rig.view->GetBoardObjectViewById(2).IsNull());
    EXPECT_EQ(nullptr, right->GetSceneObject()->GetParent());

    // The tractor is gone after 2 s; DESTROY waits for the flights.
    const STimes running = RunSteps(rig, 260);
    EXPECT_GE(running.complete, 0);
    // Neither flight has landed, so the rig is still busy after all these frames although the
    // queue has already let the step go.
    EXPECT_LT(running.destroy, 0);
    EXPECT_EQ(1, rig.queue->GetCompletedCount());
    flights.LandAll();
    EXPECT_GE(rig.RunUntilIdle(3), 0);
}

TEST(HorizontalRemoveItemBoosterPlaybackStep, DestroyWaitsForTheLoseHealthHelpers)
{
    SBoardEffectsRig rig;
    const SP<BoardObjectView> lock = rig.Piece(1, 3, 5, "blocker_item_lock");
    EffectSceneAssets::AddBones(*lock->GetSceneObject(), {{"lock_stage2", 3.0f}});
    HorizontalRemoveItemBoosterInitialisationParameters parameters;
    parameters.row = 5;
    parameters.destructibleIds = ObjectIds({1});
    parameters.damageAnimationNames.PushBack(CString("lock_stage2"));
    rig.Queue(new HorizontalRemoveItemBoosterPlaybackStep(*rig.timelines, *rig.view, rig.assets, rig.coreSystems,
                                                          parameters, ItemTargetFlightStarter()));
    const STimes times = RunSteps(rig, 500);
    EXPECT_GE(times.complete, 200);
    // The 3 s damage animation does not hold up the queue: COMPLETE still comes with the end of
    // the 2 s run, about 130 frames before DESTROY.
    EXPECT_LE(times.complete, 203);
    // Reached at about 0.33 s (x -40), its 3 s damage animation ends at about 3.33 s.
    EXPECT_GE(times.destroy, 325);
    EXPECT_LE(times.destroy, 345);
}

TEST(RemoveAllItemsWithSameIdBoosterPlaybackStep, RemovalDelayGrowsRightwardsAndAwayFromTheMiddleRow)
{
    SBoardEffectsRig rig;
    // The expected delays are a sum of two parts. The column adds 0.8 s times column / 7; the row
    // adds 0.4 at row 0, nothing at 3.5 and 0.16 at row 7. So column 7, row 0 gives 0.8 + 0.4 =
    // 1.2, and column 7, row 7 gives 0.8 + 0.16 = 0.96.
    struct SCase
    {
        float column;
        float row;
        float delay;
    } const cases[] = {{0, 0, 0.4f}, {7, 0, 1.2f}, {0, 3.5f, 0.0f}, {7, 7, 0.96f}, {3, 7, 0.8f * 3 / 7 + 0.16f}};
    for (const SCase& c : cases)
    {
        const Math::CVector2f origin = rig.view->GetPositionFromTile(TileCoordinates(0, 0));
        const Math::CVector2f far = rig.view->GetPositionFromTile(TileCoordinates(7, 7));
        // The point is interpolated between the two corner tiles, because row 3.5 lies between
        // tiles and has no tile coordinates of its own.
        const Math::CVector3f at(origin.x + (far.x - origin.x) * c.column / 7.0f,
                                 origin.y + (far.y - origin.y) * c.row / 7.0f, 0.0f);
        EXPECT_NEAR(c.delay, RemoveAllItemsWithSameIdBoosterPlaybackStep::GetRemovalDelayTime(*rig.view, at), 1e-4f)
            << c.column << "," << c.row;
    }
}

TEST(RemoveAllItemsWithSameIdBoosterPlaybackStep, HunterRunsFor2420MsAndTakesTheLowerHalfAtTheEndOfItsSecondStage)
{
    {
        // With no records nothing is removed and no flight can delay the end, so this measures the
        // bare length of the run: 2.42 s is 242 frames. The block also ends this rig before the
        // next one is made.
        SBoardEffectsRig rig;
        rig.Queue(new RemoveAllItemsWithSameIdBoosterPlaybackStep(
            *rig.timelines, *rig.view, rig.assets,
            CVector<RemoveAllItemsWithSameIdBoosterPlaybackStepBoardObjectData>(), 0, ItemTargetFlightStarter()));
        const STimes times = RunSteps(rig, 400);
        EXPECT_GE(times.complete, 242);
        EXPECT_LE(times.complete, 250);
        EXPECT_LE(times.destroy - times.complete, 1);
    }
    SBoardEffectsRig rig;
    CVector<RemoveAllItemsWithSameIdBoosterPlaybackStepBoardObjectData> records;
    // Objects 1, 2 and 3 stand in row 6 at columns 0, 3 and 6. Only object 2 counts for the
    // target.
    for (unsigned int column = 0; column < 3; ++column)
    {
        rig.Piece(1 + column, column * 3, 6);
        RemoveAllItemsWithSameIdBoosterPlaybackStepBoardObjectData record;
        record.instanceId = 1 + column;
        record.typeId = 2;
        // The middle one counts for a target and flies.
        record.countsForTarget = column == 1;
        records.PushBack(record);
    }
    SFlights flights;
    rig.Queue(new RemoveAllItemsWithSameIdBoosterPlaybackStep(*rig.timelines, *rig.view, rig.assets, records, 3,
                                                              flights.Starter()));
    // 100 frames are 1.0 s, just short of the end of stage 2 at 1.05 s; the 8 frames that follow
    // take it to 1.08 s.
    rig.Frames(100);
    EXPECT_FALSE(rig.view->GetBoardObjectViewById(1).IsNull());
    EXPECT_TRUE(flights.started.empty());
    // Stage 2 ends at 1.05 s: the flyer leaves the board, the others pulse away in 0.3 s.
    rig.Frames(8);
    ASSERT_EQ(1u, flights.started.size());
    EXPECT_TRUE(rig.view->GetBoardObjectViewById(2).IsNull());
    const float delay = RemoveAllItemsWithSameIdBoosterPlaybackStep::GetRemovalDelayTime(
        *rig.view, Math::CVector3f(rig.view->GetPositionFromTile(TileCoordinates(3, 6)).x,
                                   rig.view->GetPositionFromTile(TileCoordinates(3, 6)).y, 0.0f));
    // The flight values come from the removal delay of the flyer's own tile, column 3 and row 6. A
    // removal delay of 0.5 s, for example, would give a start delay of 0.25 s and a duration of
    // 0.45 s.
    EXPECT_FLOAT_EQ(0.5f * delay, flights.started[0].delay);
    EXPECT_FLOAT_EQ(0.1f * delay + 0.4f, flights.started[0].duration);
    EXPECT_FALSE(rig.view->GetBoardObjectViewById(1).IsNull());
    // The pulse that began at 1.05 s ends at about 1.35 s; these frames take the clock to 1.43 s.
    rig.Frames(35);
    EXPECT_TRUE(rig.view->GetBoardObjectViewById(1).IsNull());
    EXPECT_TRUE(rig.view->GetBoardObjectViewById(3).IsNull());
    // By now the 2.42 s run is long over, so the flight that has not landed is the only thing left
    // to keep the step alive.
    const STimes times = RunSteps(rig, 300);
    EXPECT_LT(times.destroy, 0);
    flights.LandAll();
    EXPECT_GE(rig.RunUntilIdle(3), 0);
}

TEST(RemoveAllItemsWithSameIdMatchPlaybackStep, WithoutTargetsEndsAfterTheBurstAndTheMatchedFlash)
{
    // The timer manager runs twice a frame: 1.05 s of delays are about 53 frames, 0.85 s 43.
    struct SCase
    {
        const char* what;
        bool matchedViews;
        int frames;
    } const cases[] = {{"matched pieces flash", true, 53}, {"nothing left to flash", false, 43}};
    for (const SCase& c : cases)
    {
        SBoardEffectsRig rig;
        // Without these pieces the step still gets ids 1 and 2 but finds no view for them. It then
        // skips the matched flash, which saves 0.2 s, or 10 frames at the timer's double rate.
        if (c.matchedViews)
        {
            rig.Piece(1, 2, 2);
            rig.Piece(2, 3, 2);
        }
        rig.Queue(new RemoveAllItemsWithSameIdMatchPlaybackStep(
            *rig.timelines, *rig.view, rig.assets, Flash::TimerManager::Get(), ObjectIds({1, 2}), TileCoordinates(2, 2),
            CVector<RemoveAllItemsWithSameIdBoosterPlaybackStepBoardObjectData>(), ItemTargetFlightStarter()));
        EXPECT_EQ(1, rig.assets.CountRequested("match5_burst")) << c.what;
        const int frames = rig.RunUntilIdle(200);
        EXPECT_GE(frames, c.frames - 2) << c.what;
        EXPECT_LE(frames, c.frames + 2) << c.what;
        EXPECT_EQ(1, rig.assets.CountRequested("match5_explosion")) << c.what;
    }
}

TEST(RemoveAllItemsWithSameIdMatchPlaybackStep, LeavesFlyToEveryTargetThenTheTargetsGoEvenOneStillFalling)
{
    SBoardEffectsRig rig;
    rig.Piece(1, 2, 2);
    rig.Piece(10, 6, 0);
    rig.Piece(11, 0, 7);
    // Target 10 zigzags down its column for about 1.8 s: it is still falling when its leaf
    // takes its timeline.
    CVector<TileCoordinates> path;
    // The rows repeat as 1, 6, 3, 4, 5, 2, so each leg really moves the piece and stays within
    // rows 1 to 6. The last leg ends on row 6, and the closing row 5 differs from it as well.
    for (int leg = 0; leg < 38; ++leg)
        path.PushBack(TileCoordinates(6, static_cast<unsigned int>(leg % 2 == 0 ? 1 + leg % 6 : 7 - leg % 6)));
    path.PushBack(TileCoordinates(6, 5));
    rig.Queue(new DropItemPlaybackStep(*rig.timelines, *rig.view, 10, TileCoordinates(6, 0), path));
    CVector<RemoveAllItemsWithSameIdBoosterPlaybackStepBoardObjectData> targets;
    for (unsigned int id : {10u, 11u})
    {
        RemoveAllItemsWithSameIdBoosterPlaybackStepBoardObjectData record;
        // Only the id is set; the other fields keep their default values.
        record.instanceId = id;
        targets.PushBack(record);
    }
    rig.Queue(new RemoveAllItemsWithSameIdMatchPlaybackStep(*rig.timelines, *rig.view, rig.assets,
                                                            Flash::TimerManager::Get(), ObjectIds({1}),
                                                            TileCoordinates(2, 2), targets, ItemTargetFlightStarter()));
    rig.Frames(40);
    EXPECT_EQ(2, rig.assets.CountRequested("match5_leaf"));
    // Leaves 0.6 s, the targets' flash, their 0.3 s shrink: all done, the fall included.
    const int frames = rig.RunUntilIdle(300);
    EXPECT_GT(frames, 50);
    // Together with the 40 frames already played this is less than 1.6 s, shorter than the fall of
    // about 1.8 s. The rig can only be idle that early if the fall was cut short when the leaf
    // took over the target.
    EXPECT_LT(frames, 120);
    EXPECT_TRUE(rig.view->GetBoardObjectViewById(10).IsNull());
    EXPECT_TRUE(rig.view->GetBoardObjectViewById(11).IsNull());
    // The matched piece only flashes in this step and stays on the board; the targets are the ones
    // that are removed.
    EXPECT_FALSE(rig.view->GetBoardObjectViewById(1).IsNull());
    EXPECT_EQ(1, rig.assets.CountRequested("match5_matched_tile_flash"));
    EXPECT_EQ(2, rig.assets.CountRequested("match5_removed_tile_flash"));
}

TEST(LeafTweenHelper, LeafFacesItsWayMirroredWhenItFliesTowardsSmallerX)
{
    struct SCase
    {
        Math::CVector3f end;
        bool mirrored;
    } const cases[] = {{{100, 0, 25}, false}, {{-100, 0, 25}, true}, {{0, -100, 25}, false}};
    // The third case has the same x at both ends and must not be mirrored: only an end with a
    // strictly smaller x flips the leaf.
    for (const SCase& c : cases)
    {
        const SP<ManagedSceneObject> leaf(new EmptyManagedSceneObject());
        int arrived = 0;
        const SP<GenericSwitcher::ITweenTransformationAnimation> tween =
            LeafTweenHelper::CreateLeafTween(leaf, Math::CVector3f(0, 0, 25), c.end, [&arrived]() { ++arrived; });
        // The mirroring is already on the leaf when the tween is returned, before any
        // transformation has been applied.
        EXPECT_EQ(c.mirrored, leaf->Get()->GetTransformation().scale.x < 0.0f) << c.end.x;
        EXPECT_FLOAT_EQ(0.6f, tween->GetLength());
        // Completion is triggered by hand, since no queue or timeline drives the tween here. The
        // arrival callback must run exactly once.
        tween->OnComplete();
        EXPECT_EQ(1, arrived);
        CTransformation pose;
        tween->ApplyTransformation(pose, 1.0f, 0.6f);
        EXPECT_FLOAT_EQ(c.end.x, pose.translation.x);
        EXPECT_FLOAT_EQ(c.end.y, pose.translation.y);
    }
}

TEST(ShovelBoosterRemoveItemPlaybackStep, TappingEndsThenATargetItemFliesAndAnyOtherPopsAway)
{
    struct SCase
    {
        const char* what;
        bool collected;
    } const cases[] = {{"target item", true}, {"other item", false}};
    for (const SCase& c : cases)
    {
        SBoardEffectsRig rig;
        // The sprite shovel taps on a 0.5 s track.
        rig.assets.Define("shovel", {{}, {{"shovel_tapping", 0.5f}}});
        const SP<BoardObjectView> item = rig.Piece(4, 3, 3);
        EffectSceneAssets::AddBones(*item->GetSceneObject(), {{"shovel", 0.2f}});
        SFlights flights;
        // The pointer is kept to inspect the shovel and is used only while the tapping is still
        // going on, when the step is certain to exist.
        ShovelBoosterRemoveItemPlaybackStep* step = new ShovelBoosterRemoveItemPlaybackStep(
            *rig.timelines, *rig.view, rig.assets, TileCoordinates(3, 3), 4, SP<GenericSwitcher::ViewFacet>(),
            CStringId("fly"), 2, c.collected, 1, 55, flights.Starter());
        rig.Queue(step);
        // The shovel has to exist as soon as the step is queued, before any frame is played. The
        // test stops here if it does not, because the next lines dereference it.
        ASSERT_NE(nullptr, step->GetShovel()) << c.what;
        EXPECT_EQ(rig.view->GetBoardObjectsLayer(), step->GetShovel()->GetParent());
        EXPECT_FLOAT_EQ(rig.view->GetPositionFromTile(TileCoordinates(3, 3)).x,
                        step->GetShovel()->GetTransformation().translation.x);
        // Mid-tap it still stands on its cell: the tapping track starts from where it was put.
        rig.Frames(15);
        EXPECT_FLOAT_EQ(rig.view->GetPositionFromTile(TileCoordinates(3, 3)).x,
                        step->GetShovel()->GetTransformation().translation.x)
            << c.what;
        EXPECT_FLOAT_EQ(rig.view->GetPositionFromTile(TileCoordinates(3, 3)).y,
                        step->GetShovel()->GetTransformation().translation.y)
            << c.what;
        // 45 frames are 0.45 s, so the 0.5 s tapping is still going on and the item must still be
        // there. The next 8 frames take it to 0.53 s, past the end.
        rig.Frames(30);
        EXPECT_FALSE(rig.view->GetBoardObjectViewById(4).IsNull()) << c.what;
        rig.Frames(8);
        if (c.collected)
        {
            // Gone from the board at the end of the tapping; its copy leaves after 0.2 s.
            EXPECT_TRUE(rig.view->GetBoardObjectViewById(4).IsNull()) << c.what;
            ASSERT_EQ(1u, flights.started.size());
            EXPECT_FLOAT_EQ(0.2f, flights.started[0].delay);
            EXPECT_FLOAT_EQ(0.6f, flights.started[0].duration);
            EXPECT_EQ(55u, flights.started[0].growthRate);
            EXPECT_FALSE(rig.Idle());
            flights.LandAll();
            EXPECT_GE(rig.RunUntilIdle(3), 0);
        }
        else
        {
            EXPECT_TRUE(flights.started.empty());
            // Swelling, then gone after 0.3 s.
            EXPECT_FALSE(rig.view->GetBoardObjectViewById(4).IsNull()) << c.what;
            // The pulse began at about 0.5 s and 0.53 s have been played, so roughly 27 of its 30
            // frames are left.
            const int frames = rig.RunUntilIdle(100);
            EXPECT_GE(frames, 25) << c.what;
            EXPECT_LE(frames, 35) << c.what;
            EXPECT_TRUE(rig.view->GetBoardObjectViewById(4).IsNull()) << c.what;
        }
    }
}

TEST(ShovelBoosterRemoveItemPlaybackStep, ItemsOwnShovelAnimationIsDueThreeSecondsAfterTheStart)
{
    SBoardEffectsRig rig;
    // A long tapping, so that the item is still there when its animation is due.
    rig.assets.Define("shovel", {{}, {{"shovel_tapping", 5.0f}}});
    const SP<BoardObjectView> item = rig.Piece(4, 3, 3);
    EffectSceneAssets::AddBones(*item->GetSceneObject(), {{"shovel", 0.5f}});
    rig.Queue(new ShovelBoosterRemoveItemPlaybackStep(*rig.timelines, *rig.view, rig.assets, TileCoordinates(3, 3), 4,
                                                      SP<GenericSwitcher::ViewFacet>(), CStringId("fly"), 2, false, 1,
                                                      0, ItemTargetFlightStarter()));
    // The timer manager runs twice a frame: 3 s of delay are 150 frames.
    rig.Frames(145);
    EXPECT_FALSE(SBoardEffectsRig::Playing(item->GetSceneObject(), "shovel"));
    rig.Frames(10);
    EXPECT_TRUE(SBoardEffectsRig::Playing(item->GetSceneObject(), "shovel"));
}

TEST(ShovelBoosterPlaybackSteps, EggCracksAfterTheTappingOthersJustEnd)
{
    SBoardEffectsRig rig({"Shovel", "Egg_Crack_Chick"});
    rig.assets.Define("shovel", {{}, {{"shovel_tapping", 0.3f}}});
    rig.Piece(7, 1, 1, "special_egg");
    rig.Piece(8, 2, 2, "blocker_item_lock");
    rig.Queue(new ShovelBoosterDecreaseDestructibleHealthPlaybackStep(*rig.timelines, *rig.view, rig.assets,
                                                                      TileCoordinates(2, 2), 8));
    // The first step is played out before the second is queued, so each frame count covers one
    // tapping of 0.3 s, or 30 frames. The locked piece must survive its step, while the egg is
    // gone after the other.
    const int tapping = rig.RunUntilIdle(100);
    EXPECT_GE(tapping, 29);
    EXPECT_LE(tapping, 33);
    EXPECT_FALSE(rig.view->GetBoardObjectViewById(8).IsNull());

    rig.Queue(new ShovelBoosterCrackEggPlaybackStep(*rig.timelines, *rig.view, rig.assets, TileCoordinates(1, 1), 9,
                                                    SP<GenericSwitcher::ViewFacet>(), 7));
    EXPECT_GE(rig.RunUntilIdle(100), 29);
    EXPECT_TRUE(rig.view->GetBoardObjectViewById(7).IsNull());
    // The list is checked after both steps and must hold exactly these two sounds, with the
    // tapping before the crack.
    EXPECT_EQ((std::vector<std::string>{"Shovel", "Egg_Crack_Chick"}), rig.soundManager.played);
}
