/*
 * Checks when the inactivity monitor sends its event, by stepping the process-wide timer manager
 * in frames of 1/60 s and noting the frame number of each event. The frame count is the only
 * clock, so the expected moments are exact.
 */
#include "switcher/view/InactivityMonitor.h"

#include "core/platform/CTimer.h"
#include "genericswitcher/event/PlayerActivityEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/TimerManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A monitor on the process-wide timer manager, advanced once per frame of 1/60 s; records the
// frames at which PLAYER_INACTIVE arrives.
struct SMonitor
{
    SMonitor() : monitor(locator)
    {
        monitor.AddEventListener(GenericSwitcher::PlayerActivityEvent::PLAYER_INACTIVE,
                                 [this](const Flash::Event&) { inactiveAt.push_back(frame); });
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // Counted before the update, so an event sent during the first update is noted as
            // frame 1.
            ++frame;
            timer.Advance(1.0f / 60.0f);
            Flash::TimerManager::Get().Update(timer);
        }
    }

    Robotlegs::ServiceLocator locator;
    InactivityMonitor monitor;
    CTimer timer;
    int frame = 0;
    std::vector<int> inactiveAt;
};

// A frame of 1/60 s counts 16 ms, so 5 s are counted on the 313th frame.
constexpr int FIRST_EVENT_FRAMES = 313;
} // namespace

TEST(InactivityMonitor, RepeatsEveryIntervalUntilStopped)
{
    SMonitor s;
    s.monitor.StartMonitoring();
    // 312 frames count 4992 ms, just under 5 s; the next one brings 5008.
    s.Frames(FIRST_EVENT_FRAMES - 1);
    EXPECT_TRUE(s.inactiveAt.empty());
    // Brings the total to 820 frames. The count starts afresh after each event, so the second
    // comes at 626 and a third would need 939.
    s.Frames(12 * 60 + 100 - (FIRST_EVENT_FRAMES - 1));
    EXPECT_EQ((std::vector<int>{FIRST_EVENT_FRAMES, 2 * FIRST_EVENT_FRAMES}), s.inactiveAt);

    s.monitor.StopMonitoring();
    s.Frames(20 * 60);
    EXPECT_EQ(2u, s.inactiveAt.size());
}

TEST(InactivityMonitor, SecondStartKeepsTheRunningCountdown)
{
    SMonitor s;
    s.monitor.StartMonitoring();
    // Taken after the first start: the second start must neither add a timer nor push the event
    // from frame 313 to 513.
    const int timers = Flash::TimerManager::Get().GetTimerCount();
    s.Frames(200);
    s.monitor.StartMonitoring();
    EXPECT_EQ(timers, Flash::TimerManager::Get().GetTimerCount());
    s.Frames(FIRST_EVENT_FRAMES - 200);
    EXPECT_EQ((std::vector<int>{FIRST_EVENT_FRAMES}), s.inactiveAt);
}

TEST(InactivityMonitor, StopBeforeTheIntervalThenStartCountsAFullIntervalAgain)
{
    SMonitor s;
    s.monitor.StopMonitoring();
    EXPECT_FALSE(s.monitor.IsMonitoring());

    s.monitor.StartMonitoring();
    // 300 frames are 4800 ms, which must not carry over into the next start.
    s.Frames(300);
    s.monitor.StopMonitoring();
    s.Frames(100);
    EXPECT_TRUE(s.inactiveAt.empty());

    s.monitor.StartMonitoring();
    s.Frames(FIRST_EVENT_FRAMES);
    // The frame counter runs on through the stop, so the event falls on 400 + 313 = 713.
    EXPECT_EQ((std::vector<int>{400 + FIRST_EVENT_FRAMES}), s.inactiveAt);
}

TEST(InactivityMonitor, GoingWhileMonitoringLeavesNoTimerBehind)
{
    CTimer timer;
    timer.Advance(1.0f / 60.0f);
    // Timers other tests stopped are dropped first.
    Flash::TimerManager::Get().Update(timer);
    const int before = Flash::TimerManager::Get().GetTimerCount();
    {
        SMonitor s;
        s.monitor.StartMonitoring();
    }
    // A stopped timer leaves the manager's count only in an update, so one has to run before the
    // comparison.
    Flash::TimerManager::Get().Update(timer);
    EXPECT_EQ(before, Flash::TimerManager::Get().GetTimerCount());
}
