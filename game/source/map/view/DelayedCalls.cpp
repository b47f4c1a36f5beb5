/*
 * Runs a function once after a number of seconds, and can cancel whatever is still waiting. Each
 * request puts a one-shot timer and the id of its listener into a shared pending list; the entry
 * leaves the list when its timer fires or when CancelAll runs, as it also does on destruction.
 */
#include "map/view/DelayedCalls.h"

#include "wexmoorcommon/flash/TimerEvent.h"
#include "wexmoorcommon/flash/TimerManager.h"

DelayedCalls::DelayedCalls(Flash::TimerManager& manager) : manager(manager) {}

DelayedCalls::~DelayedCalls() { CancelAll(); }

void DelayedCalls::Call(float seconds, const std::function<void()>& call)
{
    SP<Flash::Timer> timer = Flash::Timer::Create(manager, seconds, Flash::Timer::REPEAT_NONE);
    // Only the address goes into the listener: a shared pointer held there would make the timer
    // keep itself alive.
    const Flash::Timer* key = timer.Get();
    const unsigned long listener = timer->AddEventListener(Flash::TimerEvent::TIMER,
                                                           [this, key, call](const Flash::Event&)
                                                           {
                                                               // The call may cancel or add others.
                                                               Forget(key);
                                                               call();
                                                           });
    // Listed before Start, so that Forget finds the entry whenever the timer fires.
    pending.push_back(Pending{timer, listener});
    timer->Start();
}

void DelayedCalls::Forget(const Flash::Timer* timer)
{
    for (size_t i = 0; i < pending.size(); ++i)
    {
        if (pending[i].timer.Get() == timer)
        {
            pending.erase(pending.begin() + static_cast<long>(i));
            return;
        }
    }
}

void DelayedCalls::CancelAll()
{
    std::vector<Pending> cancelled;
    cancelled.swap(pending);
    for (Pending& call : cancelled)
    {
        call.timer->RemoveEventListener(Flash::TimerEvent::TIMER, call.listener);
        call.timer->Stop();
    }
}

int DelayedCalls::GetPendingCount() const { return static_cast<int>(pending.size()); }
