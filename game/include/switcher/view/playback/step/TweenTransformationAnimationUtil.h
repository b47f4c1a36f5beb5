#pragma once
// Tween builders shared by the board's steps.

#include "core/containers/CVector.h"
#include "core/math/CVector3f.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"

class TweenTransformationAnimationUtil
{
public:
    // Fills the first two builders (the caller passes two): from -> midpoint (its z moved by
    // the depth offset) while the scale goes to scale x factor, then midpoint -> to while it
    // comes back.
    static void CreateSwapTileTweenBuilders(CVector<GenericSwitcher::TweenTransformationAnimationBuilder>& builders,
                                            const Math::CVector3f& from, const Math::CVector3f& to,
                                            Math::CVector3f& scale, float scaleFactor, float duration,
                                            float depthOffset);
};
