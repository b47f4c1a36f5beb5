#pragma once
// One tracked finger in game units, as the input hands it to the game; touch events refer to
// it while they are dispatched. A free record has identifier -1 and phase up.

#include "core/math/CVector2f.h"

struct CAppTouch
{
    enum EPhase
    {
        PHASE_DOWN = 0,
        PHASE_MOVED = 1,
        PHASE_UP = 2,
    };

    // The platform's identifier of the finger.
    int identifier = -1;
    int phase = PHASE_UP;
    Math::CVector2f position;
    Math::CVector2f previousPosition;
    // Where the finger went down.
    Math::CVector2f startPosition;
};
