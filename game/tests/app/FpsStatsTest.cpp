#include "app/FpsStats.h"

#include "app/StaticCircularBuffer.h"
#include "core/platform/CTimer.h"

#include <gtest/gtest.h>

namespace
{
TEST(StaticCircularBuffer, KeepsTheLastValuesOldestFirst)
{
    StaticCircularBuffer<float, 100> ring;
    EXPECT_EQ(ring.GetSize(), 0);
    for (int i = 0; i < 150; ++i)
        ring.PushBack(static_cast<float>(i));
    ASSERT_EQ(ring.GetSize(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(ring[i], static_cast<float>(50 + i)) << i;
}

TEST(StaticCircularBuffer, GrowsUntilFull)
{
    StaticCircularBuffer<int, 3> ring;
    ring.PushBack(1);
    ring.PushBack(2);
    EXPECT_EQ(ring.GetSize(), 2);
    EXPECT_EQ(ring[0], 1);
    EXPECT_EQ(ring[1], 2);
    ring.PushBack(3);
    ring.PushBack(4);
    EXPECT_EQ(ring.GetSize(), 3);
    EXPECT_EQ(ring[0], 2);
    EXPECT_EQ(ring[2], 4);
}

void Frame(FpsStats& stats, CTimer& timer, float seconds)
{
    timer.Advance(seconds);
    stats.Update(timer);
}

TEST(FpsStats, SmoothsOverTheLastFramesHeld)
{
    FpsStats stats;
    CTimer timer;
    EXPECT_EQ(stats.GetSmoothedFps(10), 0.0f);
    for (int i = 0; i < 3; ++i)
        Frame(stats, timer, 0.02f);
    EXPECT_NEAR(stats.GetSmoothedFps(10), 50.0f, 0.01f);
    EXPECT_EQ(stats.GetSmoothedFps(0), 0.0f);

    // Only the last frames count: one slow frame among fast ones.
    Frame(stats, timer, 0.1f);
    EXPECT_NEAR(stats.GetSmoothedFps(1), 10.0f, 0.01f);
    EXPECT_NEAR(stats.GetSmoothedFps(2), 1.0f / 0.06f, 0.01f);
}

TEST(FpsStats, KeepsOnlySixtyFourFrameTimes)
{
    FpsStats stats;
    CTimer timer;
    Frame(stats, timer, 1.0f);
    for (int i = 0; i < 64; ++i)
        Frame(stats, timer, 0.01f);
    // The slow first frame has dropped out.
    EXPECT_NEAR(stats.GetSmoothedFps(1000), 100.0f, 0.01f);
}

TEST(FpsStats, LowestRateShowsZeroForFiveSecondsThenRestartsAtEveryNewLow)
{
    FpsStats stats;
    CTimer timer;
    // 249 frames of 20 ms: 4980 ms, still the first window.
    for (int i = 0; i < 249; ++i)
        Frame(stats, timer, 0.02f);
    EXPECT_EQ(stats.GetLowestFps(), 0.0f);
    Frame(stats, timer, 0.02f);
    EXPECT_NEAR(stats.GetLowestFps(), 50.0f, 0.01f);

    // A slower frame starts a new window at once.
    Frame(stats, timer, 0.05f);
    EXPECT_NEAR(stats.GetLowestFps(), 20.0f, 0.01f);
    // Faster frames do not raise it before the window ends.
    for (int i = 0; i < 100; ++i)
        Frame(stats, timer, 0.02f);
    EXPECT_NEAR(stats.GetLowestFps(), 20.0f, 0.01f);
    // A frozen timer gives no rate and is no new low.
    timer.SetFrozen(true);
    stats.Update(timer);
    EXPECT_NEAR(stats.GetLowestFps(), 20.0f, 0.01f);
}
} // namespace
