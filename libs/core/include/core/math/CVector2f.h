/*
 * Does component-wise arithmetic on an x, y pair, in plain public floats that callers may write
 * directly. The binary operators return a new vector, while the compound ones change the object
 * and return it for chaining. Normalize builds on GetLength, which takes its root from
 * MathFunctions.h.
 */
#pragma once
// A 2D point or direction in floats: screen and board positions, sizes, texture coordinates.

#include "core/math/MathFunctions.h"

namespace Math
{
class CVector2f
{
public:
    float x;
    float y;

    static const CVector2f Zero;

    constexpr CVector2f() : x(0.0f), y(0.0f) {}
    constexpr CVector2f(float x, float y) : x(x), y(y) {}

    CVector2f operator+(const CVector2f& v) const { return CVector2f(x + v.x, y + v.y); }
    CVector2f operator-(const CVector2f& v) const { return CVector2f(x - v.x, y - v.y); }
    CVector2f operator-() const { return CVector2f(-x, -y); }
    CVector2f operator*(float s) const { return CVector2f(x * s, y * s); }
    CVector2f operator/(float s) const { return CVector2f(x / s, y / s); }

    CVector2f& operator+=(const CVector2f& v)
    {
        x += v.x;
        y += v.y;
        return *this;
    }
    CVector2f& operator-=(const CVector2f& v)
    {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    CVector2f& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    // The divisor is passed by value, so dividing by one of the vector's own components works: (6,
    // 3) /= v.x gives (1, 0.5). It must not be zero, as nothing here tests it.
    CVector2f& operator/=(float s)
    {
        x /= s;
        y /= s;
        return *this;
    }

    // Exact comparison without tolerance; a NaN component makes a vector unequal even to itself.
    bool operator==(const CVector2f& v) const { return x == v.x && y == v.y; }
    bool operator!=(const CVector2f& v) const { return !(*this == v); }

    float Dot(const CVector2f& v) const { return x * v.x + y * v.y; }
    float GetLength() const { return Sqrt(x * x + y * y); }

    // Scales to unit length and returns the old length; a zero vector stays zero.
    float Normalize()
    {
        float length = GetLength();
        // Without this test a zero vector would become NaN through 0 / 0. (3, 4) returns 5 and
        // becomes (0.6, 0.8).
        if (length != 0.0f)
        {
            x /= length;
            y /= length;
        }
        return length;
    }
};

inline CVector2f operator*(float s, const CVector2f& v) { return v * s; }
} // namespace Math
