/*
 * Tests a single timer without a manager, feeding it frame times directly. Started timers count
 * down by the frame time, fire when nothing remains, and add the interval back to what is left, so
 * an overrun carries over. Tables of frames give the expected firing and remaining time after each
 * update. Idle timers, stopped timers and early interrupts are checked apart.
 */
#include "wexmoorcommon/flash/Timer.h"

#include "core/platform/CTimer.h"
#include "wexmoorcommon/flash/TimerEvent.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Feeds frame times to a started timer and records, per update, whether it fired and the
// remaining time after the update.
struct SRun
{
    std::vector<bool> fired;
    std::vector<float> remaining;
};

SRun RunFrames(Flash::Timer& timer, const std::vector<float>& frames)
{
    SRun run;
    int count = 0;
    // The listener refers to the local count, so the timer must not fire again once this function
    // has returned.
    timer.AddEventListener(Flash::TimerEvent::TIMER, [&](const Flash::Event&) { ++count; });
    for (float dt : frames)
    {
        int before = count;
        CTimer frame;
        frame.Advance(dt);
        timer.Update(frame);
        // This records whether the timer fired, not how often; the remaining time shows that an
        // update fires at most once.
        run.fired.push_back(count > before);
        run.remaining.push_back(timer.GetRemaining());
    }
    return run;
}
} // namespace

TEST(Timer, SchedulesOverFrames)
{
    struct SCase
    {
        const char* name;
        float interval;
        // An int lets the table hold 7, which is neither of the two named repeat values used here.
        int repeat;
        std::vector<float> frames;
        std::vector<bool> fired;
        std::vector<float> remaining;
        bool stopped;
    };
    // In the catch-up case 0.25 - 0.625 = -0.375, and firing adds 0.25, leaving -0.125. The next
    // update takes no time but still fires, leaving 0.125. In the millisecond case the three
    // frames add up to 0.0027 s, more than the interval, yet short frames are ignored and not
    // saved up.
    const SCase cases[] = {
        {"runs out exactly",
         0.5f,
         Flash::Timer::REPEAT_NONE,
         {0.125f, 0.125f, 0.125f, 0.125f, 0.125f},
         {false, false, false, true, false},
         {0.375f, 0.25f, 0.125f, 0.5f, 0.5f},
         true},
        {"catches up one firing per update",
         0.25f,
         Flash::Timer::REPEAT_FOREVER,
         {0.625f, 0.0f, 0.0f},
         {true, true, false},
         {-0.125f, 0.125f, 0.125f},
         false},
        {"any other repeat value repeats", 0.25f, 7, {0.25f, 0.25f}, {true, true}, {0.25f, 0.25f}, false},
        {"below a millisecond is no time",
         0.002f,
         Flash::Timer::REPEAT_FOREVER,
         {0.0009f, 0.0009f, 0.0009f},
         {false, false, false},
         {0.002f, 0.002f, 0.002f},
         false},
        {"negative time is no time",
         0.5f,
         Flash::Timer::REPEAT_FOREVER,
         {-1.0f, 0.25f},
         {false, false},
         {0.5f, 0.25f},
         false},
        {"zero interval fires at the first update",
         0.0f,
         Flash::Timer::REPEAT_NONE,
         {0.0f, 0.0f},
         {true, false},
         {0.0f, 0.0f},
         true},
    };
    for (const SCase& c : cases)
    {
        Flash::Timer timer(c.interval, static_cast<Flash::Timer::REPEAT>(c.repeat));
        timer.Start();
        SRun run = RunFrames(timer, c.frames);
        EXPECT_EQ(run.fired, c.fired) << c.name;
        // Floats are compared exactly, which works because the times that get added or subtracted
        // are exact binary fractions.
        EXPECT_EQ(run.remaining, c.remaining) << c.name;
        EXPECT_EQ(timer.IsStopped(), c.stopped) << c.name;
    }
}

TEST(Timer, IdleAndStoppedTimersDoNotAdvance)
{
    Flash::Timer idle(0.25f, Flash::Timer::REPEAT_FOREVER);
    SRun run = RunFrames(idle, {1.0f, 1.0f});
    EXPECT_EQ(run.fired, (std::vector<bool>{false, false}));
    // Not started and stopped are different states: neither advances, but IsStopped is true just
    // for the second.
    EXPECT_FALSE(idle.IsStopped());

    Flash::Timer stopped(0.25f, Flash::Timer::REPEAT_FOREVER);
    stopped.Start();
    stopped.Stop();
    EXPECT_TRUE(stopped.IsStopped());
    run = RunFrames(stopped, {1.0f});
    EXPECT_EQ(run.fired, (std::vector<bool>{false}));
}

TEST(Timer, EarlyInterruptFiresAtOnce)
{
    struct SCase
    {
        int repeat;
        bool started;
        bool stoppedAfter;
    };
    const SCase cases[] = {
        {Flash::Timer::REPEAT_NONE, false, true},
        {Flash::Timer::REPEAT_NONE, true, true},
        {Flash::Timer::REPEAT_FOREVER, true, false},
    };
    for (const SCase& c : cases)
    {
        Flash::Timer timer(0.5f, static_cast<Flash::Timer::REPEAT>(c.repeat));
        int fired = 0;
        timer.AddEventListener(Flash::TimerEvent::TIMER, [&](const Flash::Event&) { ++fired; });
        if (c.started)
            timer.Start();
        timer.EarlyInterrupt();
        EXPECT_EQ(fired, 1);
        // An interrupt adds the interval without using up the time left: 0.5 + 0.5 = 1.0, whether
        // or not the timer was started.
        EXPECT_EQ(timer.GetRemaining(), 1.0f);
        EXPECT_EQ(timer.IsStopped(), c.stoppedAfter) << c.repeat;
    }
}
