/*
 * Runs three match playback steps that raise bonus quantities on a simulated board and checks what
 * they request, log, sound and when they end. Each test puts pieces on a fresh rig, queues a step
 * and runs frames until the queue is idle, often looking at badges before every frame. A frame
 * lasts 10 ms but timers run twice in it, so a delay on timers takes half as many frames as the
 * same time spent in frame-driven flight: 0.4 s is 20 frames on timers and 40 in flight. The
 * expected frame numbers below all rest on that difference.
 */
#include "coretest/LogCapture.h"
#include "gametest/BoardEffectsRig.h"
#include "gametest/MakeVector.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "switcher/view/playback/step/AddBonusQuantityToAllOfSameTypeMatchPlaybackStep.h"
#include "switcher/view/playback/step/AddBonusQuantityToHorizontalAndVerticalMatchPlaybackStep.h"
#include "switcher/view/playback/step/AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep.h"
#include "switcher/view/playback/step/DropItemPlaybackStep.h"
#include "wexmoorswitchertest/TestEntityKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using GenericSwitcher::TileCoordinates;
using Step = AddBonusQuantityToHorizontalAndVerticalMatchPlaybackStep;

namespace
{
// The lookup result is used without a null check, so the id must still have a view on the board.
// Any visibility other than NEVER counts as shown, including one inherited from the parent.
bool BadgeShown(SBoardEffectsRig& rig, unsigned int id)
{
    return rig.view->GetBoardObjectViewById(id)->GetBadge()->GetVisibility() != CSceneObject::VISIBILITY_NEVER;
}

// Counts exact name matches among the sounds played since the rig was made, so the result covers a
// whole test and not just its last step.
int PlusOnes(const SBoardEffectsRig& rig)
{
    return static_cast<int>(std::count(rig.soundManager.played.begin(), rig.soundManager.played.end(), "Plus_One"));
}

// Runs frames until the queue is idle, calling each before every frame; the frames it took.
int RunWatching(SBoardEffectsRig& rig, const std::function<void(int)>& each, int limit = 400)
{
    // Idleness is checked before the callback, so a queue that is idle from the start gives 0 and
    // the callback is not called. A queue that becomes idle only during the last allowed frame
    // still gives -1, because the loop ends before checking again. Callers that require more than
    // 0 frames therefore reject both cases.
    for (int frame = 0; frame < limit; ++frame)
    {
        if (rig.Idle())
            return frame;
        each(frame);
        rig.Frames(1);
    }
    return -1;
}

// A matched piece at the cell, with its view on the rig's board.
CVector<SP<GenericSwitcher::MatchableFacet>> MatchedPiece(SBoardEffectsRig& rig, TestEntityKinds& kinds,
                                                          unsigned int column, unsigned int row)
{
    EXPECT_TRUE(kinds.Add(1, R"({"instanceId": {}, "tileCoordinates": {}, "matchable": {"color": 1}})"));
    SP<GenericSwitcher::MatchableFacet> facet(
        new GenericSwitcher::MatchableFacet(kinds.MakeAt(1, column, row)->GetEntity()));
    // The view is registered under the facet's own instance id, so the model piece and the view
    // refer to the same object.
    rig.Piece(facet->GetInstanceId(), column, row);
    CVector<SP<GenericSwitcher::MatchableFacet>> matched;
    matched.PushBack(facet);
    return matched;
}
} // namespace

// Two matched ids and no targets. The two cases differ only in whether views 1 and 2 exist, and in
// both the step has to end within 200 frames.
TEST(AddBonusQuantityToAllOfSameTypeMatchPlaybackStep, WithoutTargetsEndsWithTheMatchedFlashesEvenWithNothingLeft)
{
    struct SCase
    {
        const char* what;
        bool matchedOnBoard;
    } const cases[] = {{"matched pieces flash", true}, {"no matched piece left", false}};
    for (const SCase& c : cases)
    {
        // A new rig for each case starts the asset request counts from zero.
        SBoardEffectsRig rig;
        if (c.matchedOnBoard)
        {
            rig.Piece(1, 2, 2);
            rig.Piece(2, 3, 2);
        }
        // Capturing starts before the step is queued, so a message logged while the step starts is
        // caught too.
        const LogCapture log;
        rig.Queue(new AddBonusQuantityToAllOfSameTypeMatchPlaybackStep(
            *rig.view, *rig.timelines, rig.assets, Flash::TimerManager::Get(), ObjectIds({1, 2}), 1,
            CVector<unsigned int>(), CVector<unsigned int>(), false));
        EXPECT_GE(rig.RunUntilIdle(200), 0) << c.what;
        EXPECT_EQ(0, rig.assets.CountRequested("match5_leaf")) << c.what;
        // One burst is requested for the whole match, not one for each of its two pieces.
        EXPECT_EQ(c.matchedOnBoard ? 1 : 0, rig.assets.CountRequested("match5_burst")) << c.what;
        // With nothing of the match left the step says so, and still ends.
        EXPECT_EQ(!c.matchedOnBoard, log.Contains("none of the 2 matched pieces")) << c.what;
    }
}

TEST(AddBonusQuantityToAllOfSameTypeMatchPlaybackStep, EachTargetRisesWhenItsLeafLandsAndAMissingOneIsSkipped)
{
    SBoardEffectsRig rig({"Plus_One"});
    rig.Piece(1, 2, 2);
    rig.Piece(10, 6, 0);
    rig.Piece(11, 0, 7);
    const LogCapture log;
    // Target ids and quantities are parallel lists: 10 goes with 2, 11 with 3 and 99 with 4. No
    // piece 99 is on the board, so it gets no leaf and no sound, only a log entry.
    rig.Queue(new AddBonusQuantityToAllOfSameTypeMatchPlaybackStep(
        *rig.view, *rig.timelines, rig.assets, Flash::TimerManager::Get(), ObjectIds({1}), 1, ObjectIds({10, 11, 99}),
        ObjectIds({2, 3, 4}), false));
    int leavesAt = -1;
    const int frames = RunWatching(rig,
                                   [&](int frame)
                                   {
                                       // Keeps the first frame at which a leaf request is visible.
                                       // The callback runs before its frame, so a request made
                                       // during frame 19 is recorded as 20.
                                       if (leavesAt < 0 && rig.assets.CountRequested("match5_leaf") > 0)
                                           leavesAt = frame;
                                       // Nothing rises before the leaves have flown: 0.4 s on
                                       // the timers (20 frames), then 0.6 s of frames.
                                       if (frame < 20 + 55)
                                       {
                                           // The window closes at frame 75, five short of the
                                           // expected landing at 20 + 60 = 80, which leaves room
                                           // for rounding in the timers.
                                           EXPECT_FALSE(BadgeShown(rig, 10)) << frame;
                                           EXPECT_FALSE(BadgeShown(rig, 11)) << frame;
                                       }
                                   });
    ASSERT_GT(frames, 0);
    // Timers run twice a frame: 0.4 s are 20 frames; leaves fly 0.6 s of 10 ms frames.
    EXPECT_NEAR(20, leavesAt, 2);
    EXPECT_EQ(2, rig.assets.CountRequested("match5_leaf"));
    EXPECT_TRUE(BadgeShown(rig, 10));
    EXPECT_TRUE(BadgeShown(rig, 11));
    // One sound for each landing leaf, unlike the outline step, which plays a single one for all
    // its targets.
    EXPECT_EQ(2, PlusOnes(rig));
    EXPECT_TRUE(log.Contains("99"));
}

TEST(AddBonusQuantityToHorizontalAndVerticalMatchPlaybackStep, FrontsRunOnlyTowardsEdgesTheTileIsNotOn)
{
    struct SCase
    {
        unsigned int column;
        unsigned int row;
        // The order counts as well as the content, since whole vectors are compared: up, down,
        // left, right, with the directions that have no room left out. Tile (0, 0) has nothing
        // above or to its left, so down and right remain.
        std::vector<int> fronts;
    } const cases[] = {
        {0, 0, {Step::SPLAT_DOWN, Step::SPLAT_RIGHT}},
        {7, 7, {Step::SPLAT_UP, Step::SPLAT_LEFT}},
        {3, 4, {Step::SPLAT_UP, Step::SPLAT_DOWN, Step::SPLAT_LEFT, Step::SPLAT_RIGHT}},
    };
    for (const SCase& c : cases)
    {
        SBoardEffectsRig rig;
        rig.Piece(1, c.column, c.row);
        // The raw pointer is kept to read the step's started fronts after queueing, and it is read
        // while the step is still running.
        Step* step = new Step(*rig.timelines, Flash::TimerManager::Get(), rig.assets, *rig.view, ObjectIds({1}),
                              c.column, c.row, 2, CVector<unsigned int>(), CVector<unsigned int>(), false);
        rig.Queue(step);
        // The fronts start at 0.45 s on the timers, about frame 23, so 30 frames are enough for
        // them to have started.
        rig.Frames(30);
        std::vector<int> started(step->GetStartedSplats().begin(), step->GetStartedSplats().end());
        EXPECT_EQ(c.fronts, started) << c.column << "," << c.row;
        EXPECT_EQ(1, rig.assets.CountRequested("matchtl_effect"));
        EXPECT_GE(rig.RunUntilIdle(300), 0) << c.column << "," << c.row;
    }
}

TEST(AddBonusQuantityToHorizontalAndVerticalMatchPlaybackStep, EachTargetRisesOnceWhenTheFrontReachesIt)
{
    SBoardEffectsRig rig({"Plus_One"});
    rig.Piece(1, 3, 3);
    // Near and far along the row and the column, and one the fronts never cross.
    rig.Piece(10, 4, 3);
    rig.Piece(11, 7, 3);
    rig.Piece(12, 3, 0);
    rig.Piece(13, 3, 7);
    // The match stands at (3, 3). Piece 10 is one column away and 11 four columns away on the same
    // row, while 12 and 13 lie above and below in the same column. Five targets are given, but 99
    // has no piece, so four sounds are expected.
    rig.Queue(new Step(*rig.timelines, Flash::TimerManager::Get(), rig.assets, *rig.view, ObjectIds({1}), 3, 3, 2,
                       ObjectIds({10, 11, 12, 13, 99}), ObjectIds({3, 3, 3, 3, 3}), false));
    int nearAt = -1;
    int farAt = -1;
    const int frames = RunWatching(rig,
                                   [&](int frame)
                                   {
                                       if (nearAt < 0 && BadgeShown(rig, 10))
                                           nearAt = frame;
                                       if (farAt < 0 && BadgeShown(rig, 11))
                                           farAt = frame;
                                   });
    ASSERT_GT(frames, 0);
    // The fronts start at 0.45 s (23 frames) and reach the near piece before the far one.
    EXPECT_GE(nearAt, 22);
    // This also fails if the far piece never rose: farAt would still be -1, below any nearAt that
    // passed the check above.
    EXPECT_LT(nearAt, farAt);
    for (unsigned int id : {12u, 13u})
        EXPECT_TRUE(BadgeShown(rig, id)) << id;
    EXPECT_EQ(4, PlusOnes(rig));
}

TEST(AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep, WithoutTargetsEndsSixTenthsAfterTheExplosion)
{
    SBoardEffectsRig rig;
    TestEntityKinds kinds;
    const CVector<SP<GenericSwitcher::MatchableFacet>> matched = MatchedPiece(rig, kinds, 2, 2);
    // Without targets the step lasts 0.75 s up to the moment leaves would set out, plus 0.6 s.
    // That makes 1.35 s, and 1.35 / 0.02 is about 68 frames.
    rig.Queue(new AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep(
        *rig.timelines, Flash::TimerManager::Get(), rig.assets, *rig.view, matched, matched[0], CVector<unsigned int>(),
        CVector<unsigned int>(), false));
    // 1.35 s on timers run twice a frame of 10 ms.
    EXPECT_NEAR(68, rig.RunUntilIdle(200), 2);
    EXPECT_EQ(1, rig.assets.CountRequested("match4_explosion"));
    EXPECT_EQ(0, rig.assets.CountRequested("match4_leaf"));
}

TEST(AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep, AllTargetsRiseTogetherOnTheLastLandingWithOnePlusOne)
{
    SBoardEffectsRig rig({"Plus_One"});
    TestEntityKinds kinds;
    const CVector<SP<GenericSwitcher::MatchableFacet>> matched = MatchedPiece(rig, kinds, 2, 2);
    // The matched piece takes its id from its facet, so the ids chosen here must not coincide with
    // it.
    rig.Piece(70010, 3, 3);
    rig.Piece(70011, 7, 0);
    AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep* step =
        new AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep(*rig.timelines, Flash::TimerManager::Get(), rig.assets,
                                                                 *rig.view, matched, matched[0],
                                                                 ObjectIds({70010, 70011}), ObjectIds({2, 2}), false);
    rig.Queue(step);
    std::vector<std::pair<bool, bool>> changes;
    const int frames = RunWatching(rig,
                                   [&](int)
                                   {
                                       const std::pair<bool, bool> now(BadgeShown(rig, 70010), BadgeShown(rig, 70011));
                                       // Stores a pair only when it differs from the previous one.
                                       // Rising together gives (false, false) then (true, true),
                                       // two entries; one frame with a single badge shown would
                                       // add a third. A change during the very last frame would go
                                       // unrecorded, because the callback is not called again
                                       // after it.
                                       if (changes.empty() || changes.back() != now)
                                           changes.push_back(now);
                                   });
    ASSERT_GT(frames, 0);
    // Never one without the other.
    ASSERT_EQ(2u, changes.size());
    EXPECT_EQ(std::make_pair(true, true), changes.back());
    EXPECT_EQ(2, rig.assets.CountRequested("match4_leaf"));
    EXPECT_EQ(2, rig.assets.CountRequested("match4_removed_tile_flash"));
    EXPECT_EQ(1, PlusOnes(rig));
}

TEST(AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep, ALeafWaitsForItsFallingTargetAndNeverMovesIt)
{
    SBoardEffectsRig rig;
    TestEntityKinds kinds;
    const CVector<SP<GenericSwitcher::MatchableFacet>> matched = MatchedPiece(rig, kinds, 2, 2);
    const SP<BoardObjectView> target = rig.Piece(70020, 6, 0);
    // The target zigzags down its column for about 1.6 s, long after the leaves set out at
    // 0.75 s, and well within what a leaf waits.
    CVector<TileCoordinates> path;
    // The rows run 1, 6, 3, 4, 5, 2 and then repeat: leg 0 gives 1 + 0, leg 1 gives 7 - 1, leg 2
    // gives 1 + 2. They stay between 1 and 6, and the long jumps stretch the fall.
    for (int leg = 0; leg < 12; ++leg)
        path.PushBack(TileCoordinates(6, static_cast<unsigned int>(leg % 2 == 0 ? 1 + leg % 6 : 7 - leg % 6)));
    path.PushBack(TileCoordinates(6, 5));
    // The drop is queued first, so the target is already falling when the match step's leaves are
    // due.
    rig.Queue(new DropItemPlaybackStep(*rig.timelines, *rig.view, 70020, TileCoordinates(6, 0), path));
    rig.Queue(new AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep(*rig.timelines, Flash::TimerManager::Get(),
                                                                       rig.assets, *rig.view, matched, matched[0],
                                                                       ObjectIds({70020}), ObjectIds({2}), false));
    const Math::CVector2f rest = rig.view->GetPositionFromTile(TileCoordinates(6, 5));
    // The last frame the target moved: its fall's end.
    int landedAt = -1;
    Math::CVector3f last = rig.At(target);
    int risenAt = -1;
    const int frames = RunWatching(
        rig,
        [&](int frame)
        {
            const Math::CVector3f at = rig.At(target);
            // Exact comparison is intended: any change of position counts as movement, and the
            // last one seen marks the landing.
            if (at.x != last.x || at.y != last.y)
                landedAt = frame;
            last = at;
            if (risenAt < 0 && BadgeShown(rig, 70020))
                risenAt = frame;
        },
        1000);
    ASSERT_GT(frames, 0) << landedAt << " " << risenAt << " " << rig.assets.CountRequested("match4_leaf");
    EXPECT_EQ(1, rig.assets.CountRequested("match4_leaf"));
    // Guards the setup. The leaves are due at about frame 38, so a fall that ended before frame
    // 100 would hardly show that a leaf waited.
    ASSERT_GT(landedAt, 100);
    // The leaf flies 0.6 s once the fall is over.
    EXPECT_GE(risenAt, landedAt + 50);
    // The target must rest on the last tile of its own path, which shows that the leaf's flight
    // did not carry it along.
    EXPECT_FLOAT_EQ(rest.x, rig.At(target).x);
    EXPECT_FLOAT_EQ(rest.y, rig.At(target).y);
}

TEST(AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep, ALeafWaitsFiveSecondsAtMostThenFliesWithALoggedError)
{
    SBoardEffectsRig rig;
    TestEntityKinds kinds;
    const CVector<SP<GenericSwitcher::MatchableFacet>> matched = MatchedPiece(rig, kinds, 2, 2);
    rig.Piece(70030, 6, 0);
    // About five seconds of falling: longer than a leaf waits (the timers run twice a frame).
    CVector<TileCoordinates> path;
    // Same row pattern as in the test above, with 38 legs so that the fall outlasts the wait. The
    // five seconds a leaf waits are on timers and so take 250 frames, while the fall advances in
    // 10 ms frames and takes about 500.
    for (int leg = 0; leg < 38; ++leg)
        path.PushBack(TileCoordinates(6, static_cast<unsigned int>(leg % 2 == 0 ? 1 + leg % 6 : 7 - leg % 6)));
    path.PushBack(TileCoordinates(6, 5));
    rig.Queue(new DropItemPlaybackStep(*rig.timelines, *rig.view, 70030, TileCoordinates(6, 0), path));
    const LogCapture log;
    rig.Queue(new AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep(*rig.timelines, Flash::TimerManager::Get(),
                                                                       rig.assets, *rig.view, matched, matched[0],
                                                                       ObjectIds({70030}), ObjectIds({2}), false));
    int risenAt = -1;
    // The rise is expected near frame 38 + 250 + 60 = 348 and the fall goes on after it, so the
    // default limit of 400 frames would be too short.
    const int frames = RunWatching(
        rig,
        [&](int frame)
        {
            if (risenAt < 0 && BadgeShown(rig, 70030))
                risenAt = frame;
        },
        1000);
    ASSERT_GT(frames, 0);
    EXPECT_TRUE(log.Contains("still moves"));
    // 0.75 s and 5 s on the timers, then the 0.6 s flight.
    EXPECT_NEAR(38 + 250 + 60, risenAt, 6);
}
