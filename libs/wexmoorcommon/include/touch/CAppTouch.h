#pragma once
// One tracked finger in game units, as the input hands it to the game; touch events refer to
// it while they are dispatched. A free record has identifier -1 and phase up.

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
    float x = 0.0f;
    float y = 0.0f;
    float previousX = 0.0f;
    float previousY = 0.0f;
    float startX = 0.0f;
    float startY = 0.0f;
};
