#pragma once
// Tells the board that the player has made no move for a while, so that it can show a hint:
// PlayerActivityEvent::PLAYER_INACTIVE on the monitor itself, INTERVAL_SECONDS after a start and
// again every interval until the monitoring stops.

#include "core/base/SP.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

namespace Flash
{
class Timer;
class TimerManager;
} // namespace Flash

namespace Robotlegs
{
class ServiceLocator;
}

class InactivityMonitor : public Flash::EventDispatcher
{
public:
    static constexpr float INTERVAL_SECONDS = 5.0f;

    // Nothing is resolved from the locator.
    explicit InactivityMonitor(Robotlegs::ServiceLocator& locator);
    ~InactivityMonitor() override;
    InactivityMonitor(const InactivityMonitor&) = delete;
    InactivityMonitor& operator=(const InactivityMonitor&) = delete;

    // While monitoring, the running countdown is kept: two new turns without a move between
    // them do not postpone the hint.
    void StartMonitoring();
    void StopMonitoring();
    bool IsMonitoring() const { return monitoring; }

private:
    // The level's timers: the monitor ends with its screen.
    Flash::TimerManager& timers;
    float interval;
    // On the process-wide timer manager; a new one for every start.
    SP<Flash::Timer> timer;
    bool monitoring;
    unsigned long timerListenerId;
};
