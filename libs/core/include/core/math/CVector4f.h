#pragma once
// A 4-component float vector: vertex attribute defaults and per-vertex values of up to four
// components (colours, weights).

namespace Math
{
class CVector4f
{
public:
    float x;
    float y;
    float z;
    float w;

    constexpr CVector4f() : x(0.0f), y(0.0f), z(0.0f), w(0.0f) {}
    constexpr CVector4f(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    CVector4f operator+(const CVector4f& v) const { return CVector4f(x + v.x, y + v.y, z + v.z, w + v.w); }
    CVector4f operator-(const CVector4f& v) const { return CVector4f(x - v.x, y - v.y, z - v.z, w - v.w); }
    CVector4f operator*(float s) const { return CVector4f(x * s, y * s, z * s, w * s); }

    bool operator==(const CVector4f& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
    bool operator!=(const CVector4f& v) const { return !(*this == v); }

    // Components by index 0 to 3, in the order x, y, z, w.
    float operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
};
} // namespace Math
