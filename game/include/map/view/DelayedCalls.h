#pragma once
// One-shot calls after a delay on the frame clock, all cancelled together when their owner goes:
// the timer manager keeps started timers until they fire, so a view or step that is destroyed
// first must not be reached by them.

#include "core/base/SP.h"
#include "wexmoorcommon/flash/Timer.h"

#include <functional>
#include <vector>

namespace Flash
{
class TimerManager;
}

class DelayedCalls
{
public:
    explicit DelayedCalls(Flash::TimerManager& manager);
    ~DelayedCalls();
    DelayedCalls(const DelayedCalls&) = delete;
    DelayedCalls& operator=(const DelayedCalls&) = delete;

    // Each call has a timer of its own: a later call does not cancel an earlier one.
    void Call(float seconds, const std::function<void()>& call);
    void CancelAll();
    // Calls started and not yet made.
    int GetPendingCount() const;

private:
    struct Pending
    {
        SP<Flash::Timer> timer;
        unsigned long listener;
    };

    void Forget(const Flash::Timer* timer);

    Flash::TimerManager& manager;
    std::vector<Pending> pending;
};
