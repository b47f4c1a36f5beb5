/*
 * Does component-wise arithmetic on three public floats, plus the dot and cross products. Binary
 * operators leave both operands alone and return a new vector; compound ones modify the object in
 * place. No method keeps a cached length, so GetLength takes a square root on each call, and
 * Normalize calls it once and hands the result back.
 */
#pragma once
// A 3D point or direction in floats: scene positions, scales, normals.

#include "core/math/MathFunctions.h"

namespace Math
{
class CVector3f
{
public:
    float x;
    float y;
    float z;

    static const CVector3f Zero;

    constexpr CVector3f() : x(0.0f), y(0.0f), z(0.0f) {}
    constexpr CVector3f(float x, float y, float z) : x(x), y(y), z(z) {}

    CVector3f operator+(const CVector3f& v) const { return CVector3f(x + v.x, y + v.y, z + v.z); }
    CVector3f operator-(const CVector3f& v) const { return CVector3f(x - v.x, y - v.y, z - v.z); }
    CVector3f operator-() const { return CVector3f(-x, -y, -z); }
    CVector3f operator*(float s) const { return CVector3f(x * s, y * s, z * s); }
    CVector3f operator/(float s) const { return CVector3f(x / s, y / s, z / s); }

    CVector3f& operator+=(const CVector3f& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    CVector3f& operator-=(const CVector3f& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    CVector3f& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // Divides each component separately rather than multiplying by a reciprocal, so the rounding
    // matches operator/. The divisor must not be zero.
    CVector3f& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    bool operator==(const CVector3f& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const CVector3f& v) const { return !(*this == v); }

    float Dot(const CVector3f& v) const { return x * v.x + y * v.y + z * v.z; }
    CVector3f Cross(const CVector3f& v) const
    {
        // Perpendicular to both operands, with this on the left: (1, 0, 0) x (0, 1, 0) gives (0,
        // 0, 1), and swapping the operands flips the sign. Parallel vectors give zero, which
        // Normalize then leaves at zero.
        return CVector3f(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }
    float GetLength() const { return Sqrt(x * x + y * y + z * z); }

    // Scales to unit length and returns the old length; a zero vector stays zero.
    float Normalize()
    {
        // Taken before any component changes, since all three must be divided by the same old
        // length.
        float length = GetLength();
        if (length != 0.0f)
        {
            x /= length;
            y /= length;
            z /= length;
        }
        return length;
    }
};

// A member cannot have a float as its left operand, so this free function allows 2.0f * v as well.
inline CVector3f operator*(float s, const CVector3f& v) { return v * s; }
} // namespace Math
