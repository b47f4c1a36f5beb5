/*
 * Tests the animation clock: how it advances, wraps, spends its loops, stops and reports to
 * listeners. Each test sets up a CAnimation, usually starts it with a time and a length, steps it
 * with Update and checks the resulting time, state and remaining loops. Where the path matters as
 * well as the end point, a recording listener collects the stretches of time the clock passed
 * through.
 */
#include "core/animation/CAnimation.h"
#include "core/animation/IAnimationListener.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// Keeps the stretches in the order they were reported, so a test can compare the whole path, wraps
// included.
class CRecordingListener : public IAnimationListener
{
public:
    void Animated(float from, float to) override { stretches.emplace_back(from, to); }
    void UpdateAnimation() override { ++updates; }

    std::vector<std::pair<float, float>> stretches;
    int updates = 0;
};

typedef std::vector<std::pair<float, float>> CStretches;
} // namespace

TEST(Animation, LoopCountDecidesHowManyPassesBeforeStopping)
{
    struct SCase
    {
        int loopCount;
        int stoppedAfterUpdates; // 0: never within the test
    };
    // Length 1, steps of 0.5: each pass takes two updates.
    const SCase cases[] = {{0, 2}, {1, 4}, {3, 8}, {-1, 0}};
    // A loop count of n gives n + 1 passes: 3 means four passes of two updates, so the clock stops
    // at update 8. With -1 it is still playing after all 20 updates.
    for (const SCase& c : cases)
    {
        CAnimation clock;
        clock.loopCount = c.loopCount;
        clock.Start(0.0f, 1.0f);
        int stoppedAt = 0;
        for (int update = 1; update <= 20 && stoppedAt == 0; ++update)
        {
            clock.Update(0.5f, 1.0f);
            if (clock.state == CAnimation::STATE_STOPPED)
                stoppedAt = update;
        }
        EXPECT_EQ(stoppedAt, c.stoppedAfterUpdates) << "loop count " << c.loopCount;
        if (stoppedAt != 0)
        {
            EXPECT_EQ(clock.time, 1.0f) << "a finished clock keeps its final time";
        }
    }
}

TEST(Animation, LargeStepReportsEveryWrap)
{
    CAnimation clock;
    CRecordingListener listener;
    clock.AddListener(&listener);
    clock.Start(0.5f, 1.0f);
    EXPECT_TRUE(clock.Update(2.75f, 1.0f));
    // 0.5 + 2.75 = 3.25, so the clock wraps three times and lands on 0.25. The stretches add up to
    // the whole step: 0.5 + 1 + 1 + 0.25 = 2.75.
    const CStretches expected = {{0.5f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.25f}};
    EXPECT_EQ(listener.stretches, expected);
    EXPECT_FLOAT_EQ(clock.time, 0.25f);
    // The loop count was left at its default, and three wraps do not change the -1: an endless
    // clock has no budget to spend.
    EXPECT_EQ(clock.remainingLoops, -1);
}

TEST(Animation, WrapsSpendTheLoopBudgetAndMayPassIt)
{
    CAnimation clock;
    clock.loopCount = 1;
    clock.Start(0.0f, 1.0f);
    // Three wraps in one step: the budget of one runs out, the clock still lands inside.
    clock.Update(3.5f, 1.0f);
    EXPECT_EQ(clock.remainingLoops, 0);
    EXPECT_EQ(clock.state, CAnimation::STATE_PLAYING);
    EXPECT_FLOAT_EQ(clock.time, 0.5f);
    // No loops are left, so going from 0.5 past the end now stops the clock at 1.0 instead of
    // wrapping to 0.5.
    clock.Update(1.0f, 1.0f);
    EXPECT_EQ(clock.state, CAnimation::STATE_STOPPED);
    EXPECT_EQ(clock.time, 1.0f);
}

TEST(Animation, BackwardsFromZeroStartsAtTheEndAndStopsAtZero)
{
    CAnimation clock;
    CRecordingListener listener;
    clock.AddListener(&listener);
    clock.direction = CAnimation::DIRECTION_BACKWARDS;
    clock.loopCount = 0;
    clock.Start(0.0f, 2.0f);
    // Starting backwards at 0 would leave nothing to play, so the clock begins at the length.
    EXPECT_EQ(clock.time, 2.0f);
    clock.Update(1.5f, 2.0f);
    clock.Update(1.5f, 2.0f);
    EXPECT_EQ(clock.state, CAnimation::STATE_STOPPED);
    EXPECT_EQ(clock.time, 0.0f);
    // The second step would reach 0.5 - 1.5 = -1; its stretch is cut at 0, where the clock stops.
    const CStretches expected = {{2.0f, 0.5f}, {0.5f, 0.0f}};
    EXPECT_EQ(listener.stretches, expected);
}

TEST(Animation, BackwardsLoopWrapsToTheEnd)
{
    CAnimation clock;
    CRecordingListener listener;
    clock.AddListener(&listener);
    clock.direction = CAnimation::DIRECTION_BACKWARDS;
    clock.Start(0.5f, 2.0f);
    clock.Update(1.0f, 2.0f);
    // 0.5 - 1.0 = -0.5 wraps to 2.0 - 0.5 = 1.5, reported as one stretch down to 0 and another
    // from the end.
    const CStretches expected = {{0.5f, 0.0f}, {2.0f, 1.5f}};
    EXPECT_EQ(listener.stretches, expected);
    EXPECT_FLOAT_EQ(clock.time, 1.5f);
}

TEST(Animation, StartOnARunningClockKeepsTimeAndLoops)
{
    CAnimation clock;
    clock.loopCount = 2;
    clock.Start(0.0f, 1.0f);
    clock.Update(1.25f, 1.0f);
    EXPECT_EQ(clock.remainingLoops, 1);
    // The clock is still playing at 0.25 with one of its two loops spent; a second Start must
    // neither rewind it nor refill the loops.
    clock.Start(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(clock.time, 0.25f);
    EXPECT_EQ(clock.remainingLoops, 1);
}

TEST(Animation, ZeroLengthStopsABoundedClock)
{
    struct SCase
    {
        int loopCount;
        int state;
    };
    const SCase cases[] = {{0, CAnimation::STATE_STOPPED}, {-1, CAnimation::STATE_PLAYING}};
    for (const SCase& c : cases)
    {
        CAnimation clock;
        clock.loopCount = c.loopCount;
        clock.Start(0.0f, 1.0f);
        // Set by hand to a time outside the zero length used next, so that the return to 0 can be
        // seen.
        clock.time = 0.5f;
        EXPECT_TRUE(clock.Update(0.1f, 0.0f));
        EXPECT_EQ(clock.time, 0.0f);
        EXPECT_EQ(clock.state, c.state) << "loop count " << c.loopCount;
    }
    // A negative length leaves the clock stopped right after Start, even with the default loop
    // count.
    CAnimation clock;
    clock.Start(0.0f, -1.0f);
    EXPECT_EQ(clock.state, CAnimation::STATE_STOPPED);
}

TEST(Animation, StoppedClockStillTellsListenersOfUpdates)
{
    CAnimation clock;
    CRecordingListener listener;
    clock.AddListener(&listener);
    // The clock was never started: Update returns false and no stretch is reported, yet
    // UpdateAnimation is still called once.
    EXPECT_FALSE(clock.Update(0.5f, 1.0f));
    EXPECT_EQ(listener.updates, 1);
    EXPECT_TRUE(listener.stretches.empty());
}

TEST(Animation, SpeedScalesTheStep)
{
    CAnimation clock;
    clock.speed = 0.5f;
    clock.Start(0.0f, 10.0f);
    clock.Update(2.0f, 10.0f);
    // A step of 2.0 at speed 0.5 moves the time by 1.0; at speed 0 Update reports that nothing
    // moved.
    EXPECT_EQ(clock.time, 1.0f);
    clock.speed = 0.0f;
    EXPECT_FALSE(clock.Update(2.0f, 10.0f));
}

TEST(Animation, SetTimeClampsAndFoldsTheEndOfALoop)
{
    struct SCase
    {
        int remainingLoops;
        float time;
        float expected;
    };
    // While loops remain, the end is the same point as the start, so 2.0 becomes 0. With none left
    // the end is kept, and times outside the range are clamped to 0 or 2.
    const SCase cases[] = {
        {-1, 2.0f, 0.0f}, {2, 2.0f, 0.0f}, {0, 2.0f, 2.0f}, {0, 5.0f, 2.0f}, {0, -1.0f, 0.0f}, {-1, 1.5f, 1.5f},
    };
    for (const SCase& c : cases)
    {
        CAnimation clock;
        clock.remainingLoops = c.remainingLoops;
        clock.SetTime(c.time, 2.0f);
        EXPECT_EQ(clock.time, c.expected) << "loops " << c.remainingLoops << " time " << c.time;
    }
}

TEST(Animation, RemovingTheFirstListenerMovesTheLastIntoItsPlace)
{
    std::vector<int> order;
    class COrderListener : public IAnimationListener
    {
    public:
        COrderListener(std::vector<int>& order, int id) : order(order), id(id) {}
        void Animated(float, float) override { order.push_back(id); }
        void UpdateAnimation() override {}

    private:
        std::vector<int>& order;
        int id;
    };
    COrderListener first(order, 1);
    COrderListener second(order, 2);
    COrderListener third(order, 3);
    CAnimation clock;
    clock.AddListener(&first);
    clock.AddListener(&second);
    clock.AddListener(&third);
    clock.RemoveListener(&first);
    // Removing a listener that is no longer registered must change nothing.
    clock.RemoveListener(&first);
    clock.Trigger(0.0f, 1.0f);
    // The last listener fills the gap, turning 1, 2, 3 into 3, 2; the calling order is therefore
    // not stable across removals.
    const std::vector<int> expected = {3, 2};
    EXPECT_EQ(order, expected);
}

TEST(Animation, HugeStepAgainstATinyLengthEndsInOneUpdate)
{
    CAnimation clock;
    CRecordingListener listener;
    clock.AddListener(&listener);
    clock.loopCount = 5;
    clock.Start(0.0f, 1e-6f);
    // The step holds about 1e36 lengths, far too many to report wrap by wrap. The number of
    // stretches must stay bounded, while the time still lands inside the length and all five loops
    // are spent.
    clock.Update(1e30f, 1e-6f);
    EXPECT_LE(listener.stretches.size(), 1002u);
    EXPECT_GE(clock.time, 0.0f);
    EXPECT_LT(clock.time, 1e-6f);
    EXPECT_EQ(clock.remainingLoops, 0);
}
