/*
 * Feeds hand-made touches and fixed frame times to a scrolling and zooming area and checks the
 * position, zoom and velocity that result. Scroll movement is read after an Update, whereas a
 * pinch already changes the zoom inside OnTouch. Instant jumps set up a known position, and eased
 * jumps need repeated updates to arrive. The last test passes the area's state on to a scene
 * camera.
 */
#include "wexmoorcommon/scroll/ScrollZoomArea.h"

#include "core/math/CAABB.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneCamera.h"
#include "wexmoorcommon/scroll/ScrollingCamera.h"

#include <gtest/gtest.h>

#include <vector>

using WexmoorCommon::ScrollingCamera;
using WexmoorCommon::ScrollZoomArea;

namespace
{
const float FRAME = 1.0f / 30.0f;

// Each call builds a new timer advanced once, so an update sees one step of exactly this length.
CTimer Frame(float seconds = FRAME)
{
    CTimer timer;
    timer.Advance(seconds);
    return timer;
}

// The start position matters as much as the other two: a move whose previous position equals its
// start is treated as the first movement and is scaled down to a tenth.
CAppTouch Touch(int id, int phase, Math::CVector2f position, Math::CVector2f previous, Math::CVector2f start)
{
    CAppTouch touch;
    touch.identifier = id;
    touch.phase = phase;
    touch.position = position;
    touch.previousPosition = previous;
    touch.startPosition = start;
    return touch;
}

// A tall list that scrolls vertically only, resting well inside its range.
void MakeList(ScrollZoomArea& area)
{
    // Jump targets in this content are limited to between -2000 and 0, so resting at -1000 leaves
    // 1000 units each way and no drag or flick below meets an edge.
    area.SetContentArea(CAABB(0.0f, 0.0f, 1.0f, 2001.0f), 120.0f);
    area.SetUseZoom(false);
    area.SetUseScroll(false, true);
    area.JumpTo(Math::CVector2f(0.0f, -1000.0f), true);
}

struct SFinger
{
    int phase;
    float y;
    float previousY;
};

// All the finger events of a case are delivered before a single update, so the expected movement
// is their combined effect. In the steady flick the pending drag of 50 is replaced by the release
// result of 50; were the two added, the area would move 100.
struct SScrollCase
{
    const char* name;
    std::vector<SFinger> fingers;
    // The movement the next update makes.
    float moved;
};

// The finger goes down at y 0.
const SScrollCase SCROLL_CASES[] = {
    {"FirstMoveCountsATenth", {{CAppTouch::PHASE_DOWN, 0, 0}, {CAppTouch::PHASE_MOVED, 10, 0}}, 1.0f},
    {"MovesAfterTheFirstCountWhole",
     {{CAppTouch::PHASE_DOWN, 0, 0}, {CAppTouch::PHASE_MOVED, 10, 0}, {CAppTouch::PHASE_MOVED, 20, 10}},
     11.0f},
    {"SteadyFlickRepeatsItsLastDrag",
     {{CAppTouch::PHASE_DOWN, 0, 0}, {CAppTouch::PHASE_MOVED, 60, 10}, {CAppTouch::PHASE_UP, 70, 60}},
     50.0f},
    {"FastFlickGivesHalfTheLastMovePlusThreeTenthsOfTheDrag",
     {{CAppTouch::PHASE_DOWN, 0, 0}, {CAppTouch::PHASE_MOVED, 310, 10}, {CAppTouch::PHASE_UP, 320, 310}},
     0.5f * 10.0f + 0.3f * 300.0f},
    {"SlowReleaseAveragesMoveAndDrag",
     {{CAppTouch::PHASE_DOWN, 0, 0}, {CAppTouch::PHASE_MOVED, 30, 10}, {CAppTouch::PHASE_UP, 40, 30}},
     0.5f * 10.0f + 0.5f * 20.0f},
};
} // namespace

TEST(ScrollZoomArea, DragsAndFlicksMoveTheContentByTheirRules)
{
    for (const SScrollCase& scrollCase : SCROLL_CASES)
    {
        SCOPED_TRACE(scrollCase.name);
        // A new area for each case keeps the velocity of one flick out of the next.
        ScrollZoomArea area;
        MakeList(area);
        // Movement is measured as a difference because the list starts at -1000, not at zero.
        const float before = area.GetPosition().y;
        for (const SFinger& finger : scrollCase.fingers)
            area.OnTouch(Touch(0, finger.phase, {0.0f, finger.y}, {0.0f, finger.previousY}, {0.0f, 0.0f}));
        area.Update(Frame());
        EXPECT_NEAR(scrollCase.moved, area.GetPosition().y - before, 1e-4f);
    }
}

TEST(ScrollZoomArea, AFirstAndASecondMoveInSeparateFramesMoveOneAndTen)
{
    ScrollZoomArea area;
    MakeList(area);
    const float start = area.GetPosition().y;
    area.OnTouch(Touch(0, CAppTouch::PHASE_DOWN, {0, 0}, {0, 0}, {0, 0}));
    area.OnTouch(Touch(0, CAppTouch::PHASE_MOVED, {0, 10}, {0, 0}, {0, 0}));
    area.Update(Frame());
    EXPECT_FLOAT_EQ(start + 1.0f, area.GetPosition().y);
    // The previous position, 10, now differs from the start, 0, so all 10 units count: 1 from the
    // first frame plus 10 makes 11.
    area.OnTouch(Touch(0, CAppTouch::PHASE_MOVED, {0, 20}, {0, 10}, {0, 0}));
    area.Update(Frame());
    EXPECT_FLOAT_EQ(start + 11.0f, area.GetPosition().y);
}

TEST(ScrollZoomArea, PullingPastTheTopStopsAtTheMarginAndSpringsBack)
{
    ScrollZoomArea area;
    area.SetContentArea(CAABB(0.0f, 0.0f, 1.0f, 2001.0f), 120.0f);
    area.SetUseZoom(false);
    area.OnTouch(Touch(0, CAppTouch::PHASE_DOWN, {0, 0}, {0, 0}, {0, 0}));
    float y = 0.0f;
    // The first pull counts 10 and the other 39 offer 100 each, far more than the margin of 120,
    // so the position has to be held at the limit.
    for (int i = 0; i < 40; ++i)
    {
        area.OnTouch(Touch(0, CAppTouch::PHASE_MOVED, {0, y + 100.0f}, {0, y}, {0, 0}));
        y += 100.0f;
        area.Update(Frame());
    }
    EXPECT_FLOAT_EQ(120.0f, area.GetPosition().y);
    area.OnTouch(Touch(0, CAppTouch::PHASE_UP, {0, y}, {0, y}, {0, 0}));
    // 200 frames of a thirtieth of a second give the spring more than six seconds to settle.
    for (int i = 0; i < 200; ++i)
        area.Update(Frame());
    // Back inside the content; the spring carries it a little past the edge before it rests.
    EXPECT_LE(area.GetPosition().y, 0.0f);
    EXPECT_GT(area.GetPosition().y, -120.0f);
    // Being inside the range is not enough, as the area could still be swinging; zero velocity
    // shows that it has stopped.
    EXPECT_EQ(Math::CVector2f(0.0f, 0.0f), area.GetVelocity());
}

TEST(ScrollZoomArea, AFlickGlidesAndComesToRest)
{
    ScrollZoomArea area;
    MakeList(area);
    area.OnTouch(Touch(0, CAppTouch::PHASE_DOWN, {0, 0}, {0, 0}, {0, 0}));
    // Previous position 10 is not the start, so this is a full drag of 50. With the release move
    // of 10 it forms the steady flick of the table, which moves 50 in the first update.
    area.OnTouch(Touch(0, CAppTouch::PHASE_MOVED, {0, 60}, {0, 10}, {0, 0}));
    area.OnTouch(Touch(0, CAppTouch::PHASE_UP, {0, 70}, {0, 60}, {0, 0}));
    area.Update(Frame());
    const float released = area.GetPosition().y;
    area.Update(Frame());
    const float glided = area.GetPosition().y - released;
    EXPECT_GT(glided, 0.0f);
    // The second frame has to cover less than the 50 of the first, which shows that the glide
    // loses speed.
    EXPECT_LT(glided, 50.0f);
    for (int i = 0; i < 100; ++i)
        area.Update(Frame());
    EXPECT_EQ(Math::CVector2f(0.0f, 0.0f), area.GetVelocity());
}

TEST(ScrollZoomArea, ZoomBeyondTheMaximumDriftsBackByATenthAndAtLeastAMinimumStep)
{
    ScrollZoomArea area;
    area.SetContentArea(CAABB(0.0f, 0.0f, 1000.0f, 1000.0f), 120.0f);
    // Both fingers down and one update: the area has been pinched.
    area.OnTouch(Touch(1, CAppTouch::PHASE_DOWN, {0, 0}, {0, 0}, {0, 0}));
    area.OnTouch(Touch(2, CAppTouch::PHASE_DOWN, {400, 0}, {400, 0}, {400, 0}));
    area.Update(Frame());
    area.OnTouch(Touch(1, CAppTouch::PHASE_UP, {0, 0}, {0, 0}, {0, 0}));
    area.OnTouch(Touch(2, CAppTouch::PHASE_UP, {400, 0}, {400, 0}, {400, 0}));
    area.AdjustZoom(5.0f, {0, 0});
    // Asking for 5 more is cut off at 2.3, which is 0.3 above the maximum of 2.0 where the zoom
    // comes to rest.
    EXPECT_FLOAT_EQ(2.3f, area.GetZoom());

    float zoom = area.GetZoom();
    int frames = 0;
    // Comparing floats for equality works because the last step is limited to the remaining excess
    // and lands on 2.0. The frame limit ends the loop if the zoom never gets there.
    while (zoom != 2.0f && frames < 200)
    {
        area.Update(Frame());
        // Here zoom still holds the value from before the update. From 2.3 the first step is 0.03,
        // giving 2.27; once the excess is below 0.025 a tenth would be less than 0.0025, so the
        // fixed step takes over. The whole way takes about 34 frames.
        const float expected =
            (zoom - 2.0f) * 0.1f >= 0.0025f ? zoom - 0.1f * (zoom - 2.0f) : zoom - std::min(0.0025f, zoom - 2.0f);
        EXPECT_NEAR(expected, area.GetZoom(), 1e-5f);
        zoom = area.GetZoom();
        ++frames;
    }
    EXPECT_FLOAT_EQ(2.0f, area.GetZoom());
    EXPECT_LT(frames, 200);
}

TEST(ScrollZoomArea, SpreadingTwoFingersEnlargesAroundTheirMiddle)
{
    ScrollZoomArea area;
    area.SetContentArea(CAABB(0.0f, 0.0f, 1000.0f, 1000.0f), 120.0f);
    area.AdjustZoom(1.0f, {0, 0});
    ASSERT_FLOAT_EQ(2.0f, area.GetZoom());
    area.OnTouch(Touch(1, CAppTouch::PHASE_DOWN, {100, 100}, {100, 100}, {100, 100}));
    // Starts apart from the previous positions: no step counts as the first movement.
    area.OnTouch(Touch(2, CAppTouch::PHASE_DOWN, {200, 100}, {200, 100}, {199, 100}));
    // Distances 100 -> 110, then 100 -> 120 (A's previous position is kept until the update).
    area.OnTouch(Touch(1, CAppTouch::PHASE_MOVED, {90, 100}, {100, 100}, {95, 100}));
    // The distance grew by 10 and the zoom fell by 0.1, so one unit of spread is worth 0.01. A
    // smaller zoom value means larger content.
    EXPECT_FLOAT_EQ(1.9f, area.GetZoom());
    // Middle of the fingers at x 90 and 210, the positions they hold after the next move.
    const Math::CVector2f centre(150.0f, 100.0f);
    // Converts a touch position to a content position. It is taken after the first move, so the
    // comparison below covers the second move alone.
    const Math::CVector2f anchored = (centre - area.GetTranslation()) * area.GetZoom();
    area.OnTouch(Touch(2, CAppTouch::PHASE_MOVED, {210, 100}, {200, 100}, {205, 100}));
    // Both previous positions still stand, so the growth is 120 - 100 = 20 and the zoom drops by
    // 0.2 from 1.9.
    EXPECT_FLOAT_EQ(1.7f, area.GetZoom());
    // The content point between the fingers stays under them.
    const Math::CVector2f after = (centre - area.GetTranslation()) * area.GetZoom();
    EXPECT_NEAR(anchored.x, after.x, 1e-3f);
    EXPECT_NEAR(anchored.y, after.y, 1e-3f);
}

TEST(ScrollZoomArea, AnEasedJumpArrivesAndIgnoresTouchesOnTheWay)
{
    ScrollZoomArea area;
    area.SetContentArea(CAABB(0.0f, 0.0f, 1.0f, 2001.0f), 120.0f);
    area.SetUseZoom(false);
    area.JumpTo(Math::CVector2f(0.0f, -1000.0f), false);
    EXPECT_TRUE(area.IsJumpPending());
    area.Update(Frame(0.05f));
    // A seventh of a second's worth of the way: 0.35 of it.
    EXPECT_NEAR(-350.0f, area.GetPosition().y, 0.01f);
    area.OnTouch(Touch(0, CAppTouch::PHASE_DOWN, {0, 0}, {0, 0}, {0, 0}));
    // Would move the list by 100 if it were accepted, which would break the ratio checked in the
    // loop.
    area.OnTouch(Touch(0, CAppTouch::PHASE_MOVED, {0, 500}, {0, 400}, {0, 0}));
    int frames = 0;
    while (area.IsJumpPending() && frames < 100)
    {
        // Must be read before the update, since each step is judged by the distance that was left:
        // 650 becomes 422.5, for example.
        const float remaining = -1000.0f - area.GetPosition().y;
        area.Update(Frame(0.05f));
        // The step that ends the jump lands on the target itself, so the 0.65 ratio holds only
        // while the jump is pending.
        if (area.IsJumpPending())
        {
            EXPECT_NEAR(remaining * 0.65f, -1000.0f - area.GetPosition().y, 0.01f);
        }
        ++frames;
    }
    EXPECT_FLOAT_EQ(-1000.0f, area.GetPosition().y);
    // One more update shows that the ignored drag left no movement behind to be applied after
    // arrival.
    area.Update(Frame(0.05f));
    EXPECT_FLOAT_EQ(-1000.0f, area.GetPosition().y);
}

TEST(ScrollZoomArea, JumpTargetsAreKeptInsideTheRestRange)
{
    ScrollZoomArea area;
    area.SetContentArea(CAABB(0.0f, 0.0f, 1.0f, 2001.0f), 120.0f);
    area.JumpTo(Math::CVector2f(0.0f, 500.0f), true);
    EXPECT_FLOAT_EQ(0.0f, area.GetPosition().y);
    area.JumpTo(Math::CVector2f(0.0f, -5000.0f), true);
    EXPECT_FLOAT_EQ(-2000.0f, area.GetPosition().y);
    // With the margin inset, the upper limit moves from 0 to -120, so the same target of 500 now
    // ends there.
    area.SetInsetMargin(true);
    area.JumpTo(Math::CVector2f(0.0f, 500.0f), true);
    EXPECT_FLOAT_EQ(-120.0f, area.GetPosition().y);
}

TEST(ScrollZoomArea, ContentAreaGivesSizeAndCentreOffset)
{
    ScrollZoomArea area;
    area.SetContentArea(CAABB(10.0f, 20.0f, 110.0f, 220.0f), 50.0f);
    EXPECT_FLOAT_EQ(100.0f, area.GetContentWidth());
    EXPECT_FLOAT_EQ(200.0f, area.GetContentHeight());
    // The offset is the negated minimum corner of the box, and with the position at zero it is the
    // whole translation. The margin of 50 affects neither this nor the size.
    EXPECT_EQ(Math::CVector2f(-10.0f, -20.0f), area.GetCentreOffset());
    EXPECT_EQ(Math::CVector2f(-10.0f, -20.0f), area.GetTranslation());
    area.Reset();
    EXPECT_EQ(Math::CVector2f(0.0f, 0.0f), area.GetTranslation());
}

TEST(ScrollingCamera, WritesTheAreaIntoTheCameraWhileEnabledAndResetsToTheOrigin)
{
    CSceneCamera camera(1, SRectangle{0, 0, 10, 10}, false, CColorf(0, 0, 0, 1), false, 1.0f);
    camera.transformation.translation.z = 5.0f;
    ScrollingCamera scrolling(camera);
    ScrollZoomArea& area = scrolling.GetArea();
    area.SetContentArea(CAABB(0.0f, 0.0f, 1.0f, 2001.0f), 120.0f);
    area.JumpTo(Math::CVector2f(0.0f, -300.0f), true);
    // Zooming around the area's own translation leaves that translation unchanged, so the camera's
    // y can still be predicted as 300.
    area.AdjustZoom(0.25f, area.GetTranslation());
    scrolling.Update(Frame());
    // The camera moves opposite to the content, hence the sign. Its z is not the area's to set and
    // stays at 5, and the zoom of 1.25 is written as its inverse, 0.8.
    EXPECT_FLOAT_EQ(-area.GetTranslation().y, camera.transformation.translation.y);
    EXPECT_FLOAT_EQ(5.0f, camera.transformation.translation.z);
    EXPECT_FLOAT_EQ(0.8f, camera.transformation.scale.x);
    EXPECT_FLOAT_EQ(0.8f, camera.transformation.scale.y);
    EXPECT_FLOAT_EQ(1.0f, camera.transformation.scale.z);

    area.Disable();
    area.JumpTo(Math::CVector2f(0.0f, -600.0f), true);
    scrolling.Update(Frame());
    // The area itself has jumped to -600, but while it is disabled the camera keeps the last value
    // written.
    EXPECT_FLOAT_EQ(300.0f, camera.transformation.translation.y);

    // Takes effect although the area is still disabled, and also clears the z that Update left
    // alone.
    scrolling.Reset();
    EXPECT_EQ(Math::CVector3f(0.0f, 0.0f, 0.0f), camera.transformation.translation);
    EXPECT_EQ(Math::CVector3f(1.0f, 1.0f, 1.0f), camera.transformation.scale);
    EXPECT_EQ(Math::CVector2f(0.0f, 0.0f), area.GetPosition());
}
