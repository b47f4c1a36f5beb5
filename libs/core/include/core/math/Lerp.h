#pragma once
// Linear blending of key-frame values: (1 - t)·a + t·b.

#include "core/math/CQuaternion.h"

namespace Math
{
template <typename T>
T Lerp(T a, T b, float t)
{
    return a * (1.0f - t) + b * t;
}

// Component-wise on w, x, y and z: no normalisation and no sign correction, so opposite
// quaternions blend through shorter ones (zero halfway between q and -q).
template <>
inline CQuaternion Lerp<CQuaternion>(CQuaternion a, CQuaternion b, float t)
{
    const float s = 1.0f - t;
    return CQuaternion(s * a.w + t * b.w, s * a.x + t * b.x, s * a.y + t * b.y, s * a.z + t * b.z);
}
} // namespace Math
