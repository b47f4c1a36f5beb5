#pragma once
// The plain description of a tween, filled through the builder and copied whole into every
// animation built from it.

#include "core/animation/CTween.h"
#include "core/animation/CTweenFunctions.h"
#include "core/math/CVector3f.h"
#include "genericswitcher/view/playback/TweenPoint.h"

#include <functional>

class CTimer;

namespace GenericSwitcher
{
struct TweenTransformationAnimationData
{
    TweenPoint origin;
    TweenPoint destination;
    // Used for the translation with the curve flag: a quadratic curve through this point.
    Math::CVector3f controlPoint = Math::CVector3f(0.0f, 0.0f, 0.0f);
    // With the pulse flag the scale passes through origin scale x this factor half-way.
    float pulseScaleFactor = 1.0f;
    float duration = 0.0f;
    // Waited by the timeline before the tween runs.
    float delay = 0.0f;
    CTween::EEaseMode easeMode = CTween::EASE_MODE_OUT;
    bool curve = false;
    bool pulse = false;
    CTween::FEase tweenFunction = &CTweenFunctions::Quad;
    // When the tween becomes the timeline's current one, before its delay.
    std::function<void()> onStart;
    // Every timeline update while the tween runs.
    std::function<void(const CTimer&)> onUpdate;
    std::function<void()> onComplete;
};
} // namespace GenericSwitcher
