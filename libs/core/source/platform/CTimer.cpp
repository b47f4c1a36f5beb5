/*
 * Adds up the frame times given to Advance; while frozen, the total stands still and the frame
 * time is 0.
 */
#include "core/platform/CTimer.h"

CTimer::CTimer() : time(0.0), frameTime(0.0f), frozen(false) {}

void CTimer::Advance(float frameSeconds)
{
    if (frozen)
    {
        frameTime = 0.0f;
        return;
    }
    frameTime = frameSeconds;
    time += frameSeconds;
}

void CTimer::SetFrozen(bool value) { frozen = value; }
