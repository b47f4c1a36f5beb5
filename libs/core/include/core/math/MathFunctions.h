#pragma once
// Float helpers of the engine's geometry. The trigonometric ones go through double precision
// and round back, so that animation curves and cameras come out the same on every platform.
// Angles are in radians.

#include <cmath>

namespace Math
{
inline float Sin(float angle) { return static_cast<float>(std::sin(static_cast<double>(angle))); }
inline float Cos(float angle) { return static_cast<float>(std::cos(static_cast<double>(angle))); }
inline float Tan(float angle) { return static_cast<float>(std::tan(static_cast<double>(angle))); }
inline float Atan2(float y, float x)
{
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float Acos(float value) { return static_cast<float>(std::acos(static_cast<double>(value))); }

inline float Sqrt(float value) { return sqrtf(value); }
inline float Abs(float value) { return fabsf(value); }
inline float Powf(float base, float exponent) { return powf(base, exponent); }
inline float Ceilf(float value) { return ceilf(value); }
inline float Floorf(float value) { return floorf(value); }

// Widens [min, max] to hold value; a NaN leaves it as it was.
inline void Widen(float value, float& min, float& max)
{
    if (value < min)
        min = value;
    if (value > max)
        max = value;
}
} // namespace Math
