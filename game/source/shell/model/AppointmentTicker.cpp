/*
 * Dispatches a tick event about once a second while it is not stopped, however often Update is
 * called.
 */
#include "shell/model/AppointmentTicker.h"

#include "core/platform/CTimer.h"
#include "shell/event/AppointmentTickEvent.h"

void AppointmentTicker::Update(const CTimer& timer)
{
    if (stopped)
        return;
    const unsigned int now = static_cast<unsigned int>(timer.GetTime() * 1000.0);
    // The gap must exceed 1000 ms: after a tick at 5000, 6000 gives none and 6001 does.
    if (now - lastTickTime > 1000u)
    {
        lastTickTime = now;
        Dispatch(AppointmentTickEvent(AppointmentTickEvent::TICK));
    }
}
