/*
 * Advances a fade, holding it at 1 and returning true once it drops below 0.
 */
#include "core/animation/CAnimationFade.h"

bool CAnimationFade::Update(float& fade, float& fadeSpeed, float dt)
{
    fade += dt * fadeSpeed;
    if (fade > 1.0f)
    {
        fade = 1.0f;
        fadeSpeed = 0.0f;
        return false;
    }
    return fade < 0.0f;
}
