/*
 * Checks that a frozen timer reports no frame time and ignores advances, then goes on from the
 * held time.
 */
#include "core/platform/CTimer.h"

#include <gtest/gtest.h>

TEST(FrameTimer, FrozenTimerHoldsStill)
{
    CTimer timer;
    timer.Advance(0.25f);
    timer.Advance(0.5f);
    EXPECT_EQ(timer.GetTime(), 0.75);
    EXPECT_EQ(timer.GetFrameTime(), 0.5f);

    timer.SetFrozen(true);
    EXPECT_EQ(timer.GetFrameTime(), 0.0f);
    timer.Advance(1.0f);
    EXPECT_EQ(timer.GetTime(), 0.75);
    EXPECT_EQ(timer.GetFrameTime(), 0.0f);

    timer.SetFrozen(false);
    timer.Advance(0.125f);
    // The second passed while frozen is not made up: 0.75 + 0.125 = 0.875.
    EXPECT_EQ(timer.GetTime(), 0.875);
    EXPECT_EQ(timer.GetFrameTime(), 0.125f);
}
