#pragma once
// Holds timers and advances them when asked: the process's own, and one for each screen, which
// goes with its screen. The application asks twice per frame with the same frame time, so
// intervals elapse in half the frame time.

#include "core/base/SP.h"
#include "wexmoorcommon/flash/Timer.h"

#include <functional>
#include <vector>

class CTimer;

namespace Flash
{
class TimerManager
{
public:
    TimerManager();
    ~TimerManager();
    TimerManager(const TimerManager&) = delete;
    TimerManager& operator=(const TimerManager&) = delete;

    // The process-wide manager, made on first use.
    static TimerManager& Get();

    // What a trace of the timers hears: a timer taken into a manager's care, fired by it (through
    // an update or an early interrupt), or let go (dropped once stopped, removed, or left when the
    // manager goes). A repeating timer fires again without being added again.
    enum class ETrace
    {
        ADDED,
        FIRED,
        REMOVED,
    };
    typedef void (*Observer)(const TimerManager& manager, const Timer& timer, ETrace trace);
    // One observer for every manager, for traces of scripted runs; null stops the trace.
    static void SetObserver(Observer observer);

    // A null timer is refused.
    void AddTimer(const SP<Timer>& timer);
    // Removes the first entry of that timer; nothing when absent.
    void RemoveTimer(const SP<Timer>& timer);
    // Fires the timer now and lets it go, even a repeating one.
    void EarlyInterrupt(const SP<Timer>& timer);

    // Advances every timer held when the pass starts and drops those that end stopped.
    // Timers added during the pass wait for the next one; timers removed during it are
    // not advanced.
    void Update(const CTimer& frame);

    // A started timer that calls action each time it fires.
    SP<Timer> CreateDelayedExecution(float interval, std::function<void()> action, Timer::REPEAT repeat);

    int GetTimerCount() const { return static_cast<int>(timers.size()); }

private:
    // Index of the first entry of timer, or -1.
    int Find(const Timer* timer) const;
    void Trace(const Timer& timer, ETrace trace) const;

    std::vector<SP<Timer>> timers;
};
} // namespace Flash
