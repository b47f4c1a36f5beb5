#pragma once
// Time passing on a timer manager as the application's frames pass it.

#include "core/platform/CTimer.h"
#include "wexmoorcommon/flash/TimerManager.h"

// Frames of half a second until the seconds have passed; a part of a frame left over is run as
// a whole one.
inline void RunTimerFrames(Flash::TimerManager& timers, double seconds)
{
    for (double passed = 0; passed < seconds; passed += 0.5)
    {
        CTimer frame;
        frame.Advance(0.5f);
        timers.Update(frame);
    }
}
