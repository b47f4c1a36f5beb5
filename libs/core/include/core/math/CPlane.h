#pragma once
// One clipping plane of the camera frustum: a·x + b·y + c·z + d ≥ 0 is the inner side.

#include "core/math/CVector3f.h"

namespace Math
{
class CPlane
{
public:
    float a;
    float b;
    float c;
    float d;

    constexpr CPlane() : a(0.0f), b(0.0f), c(0.0f), d(0.0f) {}
    constexpr CPlane(float a, float b, float c, float d) : a(a), b(b), c(c), d(d) {}

    // Scales the plane so that (a, b, c) has unit length; the distances then come out in world units.
    void Normalize();

    float GetDistance(const CVector3f& p) const { return a * p.x + b * p.y + c * p.z + d; }
};
} // namespace Math
