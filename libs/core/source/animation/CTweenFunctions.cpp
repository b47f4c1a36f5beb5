#include "core/animation/CTweenFunctions.h"

#include "core/math/MathFunctions.h"

namespace
{
const float PI = 3.1415927f;
}

float CTweenFunctions::Linear(float t) { return t; }

float CTweenFunctions::Quad(float t) { return Math::Powf(t, 2.0f); }

float CTweenFunctions::Cubic(float t) { return Math::Powf(t, 3.0f); }

float CTweenFunctions::Quart(float t) { return Math::Powf(t, 4.0f); }

float CTweenFunctions::Quint(float t) { return Math::Powf(t, 5.0f); }

float CTweenFunctions::Back(float t) { return Math::Powf(t, 2.0f) * (2.70158f * t - 1.70158f); }

float CTweenFunctions::Elastic(float t)
{
    return -(Math::Powf(2.0f, 10.0f * (t - 1.0f)) * Math::Sin((t - 1.0f - 0.075f) * 2.0f * PI / 0.3f));
}

float CTweenFunctions::Zero(float) { return 0.0f; }

float CTweenFunctions::One(float) { return 1.0f; }
