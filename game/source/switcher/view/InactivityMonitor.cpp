/*
 * Dispatches PLAYER_INACTIVE each time a repeating timer fires, from StartMonitoring until
 * StopMonitoring. Nothing here looks at the player's input, so a caller that wants the wait to
 * begin afresh has to stop and start again.
 */
#include "switcher/view/InactivityMonitor.h"

#include "genericswitcher/event/PlayerActivityEvent.h"
#include "shell/model/ScreenLife.h"
#include "wexmoorcommon/flash/Timer.h"
#include "wexmoorcommon/flash/TimerEvent.h"

InactivityMonitor::InactivityMonitor(Robotlegs::ServiceLocator& locator)
    : timers(ScreenLife::TimersOf(locator)), interval(INTERVAL_SECONDS), monitoring(false), timerListenerId(0)
{
}

InactivityMonitor::~InactivityMonitor()
{
    // The timer's listener captures this, so it has to be taken off before the object goes.
    StopMonitoring();
    timer = SP<Flash::Timer>();
}

void InactivityMonitor::StartMonitoring()
{
    // A second start would overwrite timer and timerListenerId, and the first listener could no
    // longer be removed.
    if (monitoring)
        return;
    timer = Flash::Timer::Create(timers, interval, Flash::Timer::REPEAT_FOREVER);
    timerListenerId = timer->AddEventListener(
        Flash::TimerEvent::TIMER,
        [this](const Flash::Event&) {
            DispatchEvent(GenericSwitcher::PlayerActivityEvent(GenericSwitcher::PlayerActivityEvent::PLAYER_INACTIVE));
        });
    timer->Start();
    monitoring = true;
}

void InactivityMonitor::StopMonitoring()
{
    if (!monitoring)
        return;
    timer->RemoveEventListener(Flash::TimerEvent::TIMER, timerListenerId);
    // A stopped timer is dropped by the manager at its next update.
    timer->Stop();
    monitoring = false;
}
