#include "wexmoorcommon/flash/TimerManager.h"

#include "core/base/CLog.h"
#include "wexmoorcommon/flash/TimerEvent.h"

namespace
{
Flash::TimerManager::Observer observer = nullptr;
} // namespace

namespace Flash
{
TimerManager::TimerManager() {}

TimerManager::~TimerManager()
{
    for (const SP<Timer>& timer : timers)
        Trace(*timer, ETrace::REMOVED);
}

void TimerManager::SetObserver(Observer traceObserver) { observer = traceObserver; }

void TimerManager::Trace(const Timer& timer, ETrace trace) const
{
    if (observer != nullptr)
        observer(*this, timer, trace);
}

TimerManager& TimerManager::Get()
{
    static TimerManager manager;
    return manager;
}

void TimerManager::AddTimer(const SP<Timer>& timer)
{
    if (!timer)
    {
        CLog::Warning("TimerManager: null timer not added");
        return;
    }
    timers.push_back(timer);
    Trace(*timer, ETrace::ADDED);
}

void TimerManager::RemoveTimer(const SP<Timer>& timer)
{
    int index = Find(timer.Get());
    if (index < 0)
        return;
    // The entry may hold the last reference.
    const SP<Timer> removed = timers[static_cast<size_t>(index)];
    timers.erase(timers.begin() + index);
    Trace(*removed, ETrace::REMOVED);
}

void TimerManager::EarlyInterrupt(const SP<Timer>& timer)
{
    if (!timer)
        return;
    // The caller's reference may be the entry itself, which RemoveTimer releases.
    SP<Timer> held = timer;
    held->EarlyInterrupt();
    Trace(*held, ETrace::FIRED);
    RemoveTimer(held);
}

void TimerManager::Update(const CTimer& frame)
{
    // Listeners may add and remove timers while the pass runs; walking a copy taken at the
    // start updates each timer held then exactly once per entry and never reads past the list.
    const std::vector<SP<Timer>> pass = timers;
    for (size_t i = 0; i < pass.size(); ++i)
    {
        const SP<Timer>& timer = pass[i];
        if (Find(timer.Get()) < 0)
            continue;
        const unsigned int fired = timer->GetFireCount();
        timer->Update(frame);
        if (timer->GetFireCount() != fired)
            Trace(*timer, ETrace::FIRED);
        if (timer->IsStopped())
            RemoveTimer(timer);
    }
}

SP<Timer> TimerManager::CreateDelayedExecution(float interval, std::function<void()> action, Timer::REPEAT repeat)
{
    SP<Timer> timer = Timer::Create(*this, interval, repeat);
    timer->AddEventListener(TimerEvent::TIMER,
                            [action](const Event&)
                            {
                                if (action)
                                    action();
                            });
    timer->Start();
    return timer;
}

int TimerManager::Find(const Timer* timer) const
{
    for (size_t i = 0; i < timers.size(); ++i)
    {
        if (timers[i].Get() == timer)
            return static_cast<int>(i);
    }
    return -1;
}
} // namespace Flash
