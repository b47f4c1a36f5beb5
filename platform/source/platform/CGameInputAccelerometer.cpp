/*
 * Passes the stored acceleration to the callback, if one is set.
 */
#include "platform/CGameInputAccelerometer.h"

void CGameInputAccelerometer::ProcessInput()
{
    if (callback != nullptr)
        callback->AccelerometerUpdate(acceleration);
}
