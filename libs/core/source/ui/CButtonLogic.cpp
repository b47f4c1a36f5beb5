/*
 * Turns touch events into button states while following one touch at a time. Down and Move press
 * the button, Up ends the tracking, and SetEnabled drops any touch in progress. A trackedTouch of
 * -1 means none is followed.
 */
#include "core/ui/CButtonLogic.h"

void CButtonLogic::ChangeState(int newState)
{
    state = newState;
    stateWord = 0;
}

bool CButtonLogic::Down(bool inside, int touch)
{
    if (!active || state == STATE_DISABLED || !inside)
        return false;
    // With touch 3 followed, a Down from touch 5 is refused, while -1 passes as a wildcard.
    if (trackedTouch < 0 && state != STATE_PRESSED)
        trackedTouch = touch;
    else if (touch != trackedTouch && touch != -1)
        return false;
    if (state != STATE_PRESSED)
        ChangeState(STATE_PRESSED);
    return true;
}

bool CButtonLogic::Move(bool inside, int touch)
{
    if (captureOnEnter)
    {
        if (!active)
            return false;
        if (state != STATE_DISABLED && inside && trackedTouch < 0)
            trackedTouch = touch;
    }
    if (!active)
        return false;
    // Here -1 matches only while no touch is followed.
    if (touch != trackedTouch)
        return false;
    // The touch was matched above, so -1 skips a second check.
    if (inside)
        return Down(true, -1);
    if (state != STATE_UP)
        ChangeState(STATE_UP);
    if (releaseOnLeave)
    {
        trackedTouch = -1;
        return false;
    }
    return true;
}

bool CButtonLogic::Up(bool inside, int touch)
{
    if (touch != trackedTouch && touch != -1)
        return false;
    // Cleared before the state checks, so an inactive button also lets go of its touch.
    trackedTouch = -1;
    if (!active || state == STATE_DISABLED)
        return false;
    if (state == STATE_PRESSED)
        ChangeState(STATE_UP);
    return inside;
}

void CButtonLogic::SetEnabled(bool enabled)
{
    if (enabled)
    {
        // Enabling an already enabled button must not break a press in progress.
        if (state == STATE_DISABLED)
        {
            ChangeState(STATE_UP);
            trackedTouch = -1;
        }
        return;
    }
    if (state != STATE_DISABLED)
        ChangeState(STATE_DISABLED);
    trackedTouch = -1;
}
