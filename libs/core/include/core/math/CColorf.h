#pragma once
// A colour of four floats in 0..1: material, vertex and text colours.

class CColorf
{
public:
    float r;
    float g;
    float b;
    float a;

    static const CColorf Black;
    static const CColorf White;
    static const CColorf Blue;
    static const CColorf Magenta;

    constexpr CColorf() : r(0.0f), g(0.0f), b(0.0f), a(0.0f) {}
    constexpr CColorf(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}

    bool operator==(const CColorf& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const CColorf& c) const { return !(*this == c); }
};
