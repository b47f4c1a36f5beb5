#include "platform/CFramePacer.h"

#include <gtest/gtest.h>

TEST(FramePacer, WithoutVsyncSleepsToTheRate)
{
    CFramePacer pacer(60, 1, false);
    EXPECT_EQ(pacer.GetDelay(10.0), 0.0);
    pacer.FrameStarted(10.0);
    EXPECT_NEAR(pacer.GetDelay(10.005), 1.0 / 60.0 - 0.005, 1e-9);
    pacer.FrameStarted(10.0 + 1.0 / 60.0);
    EXPECT_NEAR(pacer.GetDelay(10.02), 2.0 / 60.0 - 0.02, 1e-9);
}

TEST(FramePacer, BelowThirtyOneFramesEveryOtherRefreshIsUsed)
{
    CFramePacer pacer(60, 2, false);
    EXPECT_NEAR(pacer.GetPeriod(), 1.0 / 30.0, 1e-12);
}

TEST(FramePacer, ALateFrameStartsTheScheduleAfresh)
{
    CFramePacer pacer(60, 1, false);
    pacer.FrameStarted(0.0);
    pacer.FrameStarted(0.5); // far behind
    EXPECT_NEAR(pacer.GetDelay(0.5), 1.0 / 60.0, 1e-9);
}

TEST(FramePacer, VsyncThatDoesNotWaitIsReplacedBySleeping)
{
    CFramePacer instant(60, 1, true);
    double now = 0.0;
    for (int i = 0; i <= CFramePacer::VSYNC_TRIAL_FRAMES; ++i)
    {
        EXPECT_EQ(instant.GetDelay(now), 0.0);
        instant.FrameStarted(now);
        now += 0.001;
    }
    EXPECT_FALSE(instant.IsPacedByVsync());
    EXPECT_GT(instant.GetDelay(now), 0.0);

    CFramePacer paced(60, 1, true);
    now = 0.0;
    for (int i = 0; i <= CFramePacer::VSYNC_TRIAL_FRAMES; ++i)
    {
        paced.FrameStarted(now);
        now += 1.0 / 60.0;
    }
    EXPECT_TRUE(paced.IsPacedByVsync());
    EXPECT_EQ(paced.GetDelay(now), 0.0);
}

// A frame that presented nothing was not held back by the display: the next one waits out the
// period by sleeping instead of spinning, and a presented one leaves the waiting to vsync again.
TEST(FramePacer, WithVsyncAFrameThatPresentedNothingSleepsToTheRate)
{
    CFramePacer pacer(60, 1, true);
    pacer.FrameStarted(10.0);
    pacer.FramePresented(false);
    EXPECT_NEAR(pacer.GetDelay(10.005), 1.0 / 60.0 - 0.005, 1e-9);
    pacer.FrameStarted(10.0 + 1.0 / 60.0);
    pacer.FramePresented(true);
    EXPECT_EQ(pacer.GetDelay(10.02), 0.0);
}
