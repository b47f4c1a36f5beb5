#pragma once
// A 2D integer vector: screen and texture sizes in pixels.

namespace Math
{
class CVector2i
{
public:
    int x;
    int y;

    constexpr CVector2i() : x(0), y(0) {}
    constexpr CVector2i(int x, int y) : x(x), y(y) {}

    CVector2i operator+(const CVector2i& v) const { return CVector2i(x + v.x, y + v.y); }
    CVector2i operator-(const CVector2i& v) const { return CVector2i(x - v.x, y - v.y); }

    bool operator==(const CVector2i& v) const { return x == v.x && y == v.y; }
    bool operator!=(const CVector2i& v) const { return !(*this == v); }
};
} // namespace Math
