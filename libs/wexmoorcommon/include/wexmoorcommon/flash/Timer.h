#pragma once
// Counts down frame time and sends a TimerEvent to its listeners when the interval runs out,
// once or after every interval. It fires at most once per update, however long the update.
// Timers are shared: the manager that advances them holds one reference.

#include "core/base/SP.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

class CTimer;

namespace Flash
{
class TimerManager;

class Timer : public EventDispatcher
{
public:
    // Any value other than REPEAT_NONE repeats; the fixed type keeps such values defined.
    enum REPEAT : int
    {
        REPEAT_NONE = 0,
        REPEAT_FOREVER = 1,
    };

    Timer(float interval, REPEAT repeat);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // A new idle timer in the manager's care; Start() sets it going.
    static SP<Timer> Create(TimerManager& manager, float interval, REPEAT repeat);
    static SP<Timer> Create(float interval, REPEAT repeat);

    // Does not revive a stopped timer: the manager drops it at its next update.
    void Start();
    void Stop();
    bool IsStopped() const { return stopped; }
    bool IsRunning() const { return running; }
    float GetRemaining() const { return remaining; }
    float GetInterval() const { return interval; }
    bool IsRepeating() const { return repeat != REPEAT_NONE; }
    // How often it has fired, for traces.
    unsigned int GetFireCount() const { return fireCount; }

    // Advances by the frame's time cut to whole milliseconds.
    void Update(const CTimer& frame);
    // Fires now, whether or not the time has run out or the timer runs.
    void EarlyInterrupt();

private:
    void Fire();

    float interval;
    REPEAT repeat;
    // May go below zero between running out and firing; the overshoot carries over.
    float remaining;
    bool running;
    bool stopped;
    unsigned int fireCount = 0;
};
} // namespace Flash
