#pragma once
// One raw touch as the host reports it, in render-buffer pixels.

#include <cstdint>

class CTouch
{
public:
    enum EPhase
    {
        PHASE_BEGAN = 0,
        PHASE_MOVED = 1,
        PHASE_STATIONARY = 2,
        PHASE_ENDED = 3,
        PHASE_CANCELLED = 4,
    };

    // The empty record of a free queue slot.
    float x = -1.0f;
    float y = -1.0f;
    // Stable while the finger is down.
    intptr_t identity = -1;
    // Seconds.
    double timestamp = -1.0;
    int phase = PHASE_STATIONARY;
};
