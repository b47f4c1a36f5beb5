#include "core/animation/CTween.h"

float CTween::Tween(float t, FEase ease, EEaseMode mode)
{
    if (!ease)
        return 0.0f;
    switch (mode)
    {
    case EASE_MODE_IN:
        return ease(t);
    case EASE_MODE_OUT:
        return 1.0f - ease(1.0f - t);
    case EASE_MODE_IN_OUT:
        if (t < 0.5f)
            return 0.5f * ease(2.0f * t);
        return 0.5f + 0.5f * (1.0f - ease((t - 0.5f) * -2.0f + 1.0f));
    default:
        return 0.0f;
    }
}
