/*
 * Runs timers through their manager and checks when they fire and when they leave its list. A
 * timer joins the list on creation, each update advances the started ones, and finished or stopped
 * timers are dropped during that update. Listeners may add or remove timers while a pass is
 * running, so the tests pin down which timers that pass still reaches. An optional observer hears
 * of timers being added, firing and being removed.
 */
#include "wexmoorcommon/flash/TimerManager.h"

#include "core/platform/CTimer.h"
#include "coretest/LogCapture.h"
#include "wexmoorcommon/flash/TimerEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The fresh timer is advanced just once, so a manager given it sees dt as the time of the frame.
CTimer Frame(float dt)
{
    CTimer frame;
    frame.Advance(dt);
    return frame;
}
} // namespace

TEST(TimerManager, SingleTimerFiresOnceAndLeaves)
{
    Flash::TimerManager manager;
    int fired = 0;
    manager.CreateDelayedExecution(
        0.5f, [&]() { ++fired; }, Flash::Timer::REPEAT_NONE);
    // The 0.5 s timer has 0.25 s left after the first frame and 0 after the second, where it fires
    // and is removed in the same update; the third frame finds nothing to advance.
    const float frames[] = {0.25f, 0.25f, 0.25f};
    const int firedAfter[] = {0, 1, 1};
    const int countAfter[] = {1, 0, 0};
    for (int i = 0; i < 3; ++i)
    {
        manager.Update(Frame(frames[i]));
        EXPECT_EQ(fired, firedAfter[i]) << i;
        EXPECT_EQ(manager.GetTimerCount(), countAfter[i]) << i;
    }
}

TEST(TimerManager, ZeroDelayRunsAtTheNextUpdate)
{
    Flash::TimerManager manager;
    int fired = 0;
    manager.CreateDelayedExecution(
        0.0f, [&]() { ++fired; }, Flash::Timer::REPEAT_NONE);
    // Creation never runs the callback itself, even with no delay; it takes an update, and one of
    // zero length is enough.
    EXPECT_EQ(fired, 0);
    manager.Update(Frame(0.0f));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(manager.GetTimerCount(), 0);
}

TEST(TimerManager, TwoUpdatesPerFrameHalveTheInterval)
{
    Flash::TimerManager manager;
    int fired = 0;
    manager.CreateDelayedExecution(
        1.0f, [&]() { ++fired; }, Flash::Timer::REPEAT_FOREVER);
    std::vector<int> perFrame;
    for (int i = 0; i < 4; ++i)
    {
        // Both updates count the full 0.25 s, so a frame is worth 0.5 s. The 1 s interval
        // therefore runs out at the second and fourth frames, giving totals of 0, 1, 1, 2.
        CTimer frame = Frame(0.25f);
        manager.Update(frame);
        manager.Update(frame);
        perFrame.push_back(fired);
    }
    EXPECT_EQ(perFrame, (std::vector<int>{0, 1, 1, 2}));
}

TEST(TimerManager, TimerMadeByAListenerWaitsForTheNextPass)
{
    Flash::TimerManager manager;
    std::vector<std::string> calls;
    manager.CreateDelayedExecution(
        0.0f,
        [&]()
        {
            calls.push_back("outer");
            manager.CreateDelayedExecution(
                0.0f, [&]() { calls.push_back("inner"); }, Flash::Timer::REPEAT_NONE);
        },
        Flash::Timer::REPEAT_NONE);

    manager.Update(Frame(0.0f));
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
    // The one timer left is the inner one: the outer has gone, and the pass that created the inner
    // did not advance it although its delay is zero.
    EXPECT_EQ(manager.GetTimerCount(), 1);
    manager.Update(Frame(0.0f));
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(manager.GetTimerCount(), 0);
}

TEST(TimerManager, ListenersRemovingTimersDuringAPass)
{
    // Timers 0..3 fire every update; the listener of timer 1 removes the timer named in the
    // case. Each remaining timer is advanced exactly once and none is skipped.
    struct SCase
    {
        int removed;
        std::vector<int> firstPass;
        std::vector<int> secondPass;
    };
    // Removing timer 0 or 1 shifts the later ones after the pass has reached them, yet 2 and 3
    // must still fire. Timers 2 and 3 are removed before their turn and so miss even the first
    // pass.
    const SCase cases[] = {
        {0, {0, 1, 2, 3}, {1, 2, 3}},
        {1, {0, 1, 2, 3}, {0, 2, 3}},
        {2, {0, 1, 3}, {0, 1, 3}},
        {3, {0, 1, 2}, {0, 1, 2}},
    };
    for (const SCase& c : cases)
    {
        Flash::TimerManager manager;
        std::vector<SP<Flash::Timer>> timers;
        std::vector<int> fired;
        for (int i = 0; i < 4; ++i)
        {
            timers.push_back(manager.CreateDelayedExecution(
                0.0f, [&fired, i]() { fired.push_back(i); }, Flash::Timer::REPEAT_FOREVER));
        }
        // The vector shares ownership, so a removed timer stays alive and the second pass can ask
        // for its removal again; the count stays at 3.
        timers[1]->AddEventListener(Flash::TimerEvent::TIMER,
                                    [&](const Flash::Event&) { manager.RemoveTimer(timers[c.removed]); });
        manager.Update(Frame(0.0f));
        EXPECT_EQ(fired, c.firstPass) << c.removed;
        fired.clear();
        manager.Update(Frame(0.0f));
        EXPECT_EQ(fired, c.secondPass) << c.removed;
        EXPECT_EQ(manager.GetTimerCount(), 3);
    }
}

TEST(TimerManager, EarlyInterruptFiresAndReleasesARepeatingTimer)
{
    Flash::TimerManager manager;
    int fired = 0;
    SP<Flash::Timer> timer = manager.CreateDelayedExecution(
        10.0f, [&]() { ++fired; }, Flash::Timer::REPEAT_FOREVER);
    manager.EarlyInterrupt(timer);
    EXPECT_EQ(fired, 1);
    // The manager lets the timer go although it repeats and is not marked stopped, so the 20 s
    // update, twice its interval, does not fire it.
    EXPECT_EQ(manager.GetTimerCount(), 0);
    EXPECT_FALSE(timer->IsStopped());
    manager.Update(Frame(20.0f));
    EXPECT_EQ(fired, 1);
}

TEST(TimerManager, StoppedTimersLeaveAtTheNextUpdate)
{
    Flash::TimerManager manager;
    int fired = 0;
    SP<Flash::Timer> restarted = manager.CreateDelayedExecution(
        0.25f, [&]() { ++fired; }, Flash::Timer::REPEAT_FOREVER);
    // This timer is in the manager's list from creation but is never started, so updates neither
    // advance nor drop it.
    SP<Flash::Timer> idle = Flash::Timer::Create(manager, 0.25f, Flash::Timer::REPEAT_FOREVER);
    restarted->Stop();
    // Starting again does not revive it: one more update, which may fire, then it is dropped.
    restarted->Start();
    EXPECT_EQ(manager.GetTimerCount(), 2);
    manager.Update(Frame(0.25f));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(manager.GetTimerCount(), 1);
    // A timer never started stays.
    manager.Update(Frame(1.0f));
    EXPECT_EQ(manager.GetTimerCount(), 1);
    EXPECT_FALSE(idle->IsStopped());
}

TEST(TimerManager, NullTimerIsRefused)
{
    LogCapture capture;
    Flash::TimerManager manager;
    manager.AddTimer(SP<Flash::Timer>());
    manager.EarlyInterrupt(SP<Flash::Timer>());
    manager.Update(Frame(1.0f));
    EXPECT_EQ(manager.GetTimerCount(), 0);
    // The two null calls leave one message between them, and the update after them has no null
    // entry to trip over.
    EXPECT_EQ(capture.Messages().size(), 1u);
}

TEST(TimerManager, OneManagerForTheProcess)
{
    Flash::TimerManager& manager = Flash::TimerManager::Get();
    EXPECT_EQ(&manager, &Flash::TimerManager::Get());
    // The process-wide manager may already hold timers from elsewhere, so counts are compared with
    // this starting value.
    int before = manager.GetTimerCount();
    SP<Flash::Timer> timer = Flash::Timer::Create(0.5f, Flash::Timer::REPEAT_NONE);
    EXPECT_EQ(manager.GetTimerCount(), before + 1);
    manager.RemoveTimer(timer);
    // Removing a timer that is no longer listed changes nothing.
    manager.RemoveTimer(timer);
    EXPECT_EQ(manager.GetTimerCount(), before);
}

namespace
{
// What the observer heard, "added 0.5", "fired 0.5", "removed 0.5", in order.
std::vector<std::string> heard;

void Hear(const Flash::TimerManager&, const Flash::Timer& timer, Flash::TimerManager::ETrace trace)
{
    // The trace value is used as an index, so the words must stay in the order of the enum's
    // values.
    const char* const words[] = {"added", "fired", "removed"};
    // Three characters turn 0.500000 into 0.5, which is enough for intervals below 10 with one
    // decimal.
    heard.push_back(std::string(words[static_cast<int>(trace)]) + " " +
                    std::to_string(timer.GetInterval()).substr(0, 3));
}
} // namespace

// A trace of the timers hears each timer's start, each firing and its going, whichever way it
// goes: fired once, stopped by its owner, interrupted early, or left when its manager goes.
TEST(TimerManager, TheObserverHearsEachTimerStartFireAndGo)
{
    heard.clear();
    Flash::TimerManager::SetObserver(&Hear);
    {
        Flash::TimerManager manager;
        manager.CreateDelayedExecution(
            0.5f, []() {}, Flash::Timer::REPEAT_NONE);
        SP<Flash::Timer> stopped = manager.CreateDelayedExecution(
            0.7f, []() {}, Flash::Timer::REPEAT_NONE);
        SP<Flash::Timer> repeating = manager.CreateDelayedExecution(
            0.2f, []() {}, Flash::Timer::REPEAT_FOREVER);
        SP<Flash::Timer> interrupted = manager.CreateDelayedExecution(
            9.0f, []() {}, Flash::Timer::REPEAT_NONE);
        manager.CreateDelayedExecution(
            3.0f, []() {}, Flash::Timer::REPEAT_NONE);
        stopped->Stop();
        manager.EarlyInterrupt(interrupted);
        manager.Update(Frame(0.5f));
        manager.Update(Frame(0.5f));
    }
    // The observer is cleared after the manager's scope ends, so the removals made by its
    // destructor are still heard, and later tests do not reach Hear.
    Flash::TimerManager::SetObserver(nullptr);
    // The interrupt fires and removes 9.0 before any update. The first update fires 0.5, drops the
    // stopped 0.7 unfired and fires 0.2; the second fires 0.2 again. The manager's end then
    // removes 0.2 and 3.0.
    const std::vector<std::string> expected = {"added 0.5", "added 0.7",   "added 0.2",   "added 9.0",   "added 3.0",
                                               "fired 9.0", "removed 9.0", "fired 0.5",   "removed 0.5", "removed 0.7",
                                               "fired 0.2", "fired 0.2",   "removed 0.2", "removed 3.0"};
    EXPECT_EQ(heard, expected);
}
