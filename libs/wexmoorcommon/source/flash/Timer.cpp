#include "wexmoorcommon/flash/Timer.h"

#include "core/platform/CTimer.h"
#include "wexmoorcommon/flash/TimerEvent.h"
#include "wexmoorcommon/flash/TimerManager.h"

namespace
{
// Whole milliseconds of dt as seconds; what cannot be counted (negative, not a number or
// beyond the counter) is no time or the largest time rather than undefined.
float WholeMilliseconds(float dt)
{
    float ms = dt * 1000.0f;
    if (!(ms > 0.0f))
        return 0.0f;
    if (ms >= 4294967295.0f)
        return 4294967295.0f / 1000.0f;
    return static_cast<float>(static_cast<unsigned int>(ms)) / 1000.0f;
}
} // namespace

namespace Flash
{
Timer::Timer(float interval, REPEAT repeat)
    : interval(interval), repeat(repeat), remaining(interval), running(false), stopped(false)
{
}

SP<Timer> Timer::Create(TimerManager& manager, float interval, REPEAT repeat)
{
    SP<Timer> timer(new Timer(interval, repeat));
    manager.AddTimer(timer);
    return timer;
}

SP<Timer> Timer::Create(float interval, REPEAT repeat) { return Create(TimerManager::Get(), interval, repeat); }

void Timer::Start() { running = true; }

void Timer::Stop()
{
    running = false;
    stopped = true;
}

void Timer::Update(const CTimer& frame)
{
    if (!running)
        return;
    remaining -= WholeMilliseconds(frame.GetFrameTime());
    if (remaining > 0.0f)
        return;
    Fire();
}

void Timer::EarlyInterrupt() { Fire(); }

void Timer::Fire()
{
    ++fireCount;
    DispatchEvent(TimerEvent());
    remaining += interval;
    if (repeat == REPEAT_NONE)
        Stop();
}
} // namespace Flash
