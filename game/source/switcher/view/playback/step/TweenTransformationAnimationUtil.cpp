/*
 * Fills two builders so that a tile travels in two legs: it eases in to a raised, scaled midpoint,
 * then eases out to its target at its first scale.
 */
#include "switcher/view/playback/step/TweenTransformationAnimationUtil.h"

void TweenTransformationAnimationUtil::CreateSwapTileTweenBuilders(
    CVector<GenericSwitcher::TweenTransformationAnimationBuilder>& builders, const Math::CVector3f& from,
    const Math::CVector3f& to, Math::CVector3f& scale, float scaleFactor, float duration, float depthOffset)
{
    // Both legs are needed, so a shorter list is left untouched.
    if (builders.GetSize() < 2)
        return;
    // With z 0 at both ends and a depthOffset of 5, the midpoint lies at z 5.
    const Math::CVector3f middle((from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f, (from.z + to.z) * 0.5f + depthOffset);
    const Math::CVector3f scaled(scale.x * scaleFactor, scale.y * scaleFactor, scale.z * scaleFactor);
    builders[0]
        .SetTranslation(from, middle)
        .SetScale(scale, scaled)
        .SetDuration(duration)
        .SetEase(&CTweenFunctions::Quad, CTween::EASE_MODE_IN);
    // This leg starts at the exact values where the first ends, so there is no jump; each leg
    // takes the full duration.
    builders[1]
        .SetTranslation(middle, to)
        .SetScale(scaled, scale)
        .SetDuration(duration)
        .SetEase(&CTweenFunctions::Quad, CTween::EASE_MODE_OUT);
}
