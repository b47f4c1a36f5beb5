/*
 * Checks vector arithmetic, normalization, the float math wrappers and the colour constants
 * against small values worked out by hand. Results that floats can hold exactly, such as the
 * length 5 of (3, 4), are compared with EXPECT_EQ, while rounded ones such as 0.6 use
 * EXPECT_FLOAT_EQ. The tests share no state, so they can run in any order.
 */
#include "core/math/CColorf.h"
#include "core/math/CVector2f.h"
#include "core/math/CVector2i.h"
#include "core/math/CVector3f.h"
#include "core/math/MathFunctions.h"

#include <gtest/gtest.h>

#include <cmath>

using Math::CVector2f;
using Math::CVector3f;

TEST(Vector2f, NormalizeReturnsTheLength)
{
    struct SCase
    {
        CVector2f v;
        float length;
        CVector2f expected;
    };
    // The zero vector must come back unchanged with length 0, so normalizing must not divide by
    // that length.
    const SCase cases[] = {
        {{3, 4}, 5.0f, {0.6f, 0.8f}},
        {{0, 0}, 0.0f, {0, 0}},
        {{0, -2}, 2.0f, {0, -1}},
    };
    for (const SCase& c : cases)
    {
        CVector2f v = c.v;
        EXPECT_EQ(v.Normalize(), c.length);
        EXPECT_FLOAT_EQ(v.x, c.expected.x);
        EXPECT_FLOAT_EQ(v.y, c.expected.y);
    }
}

TEST(Vector3f, NormalizeReturnsTheLength)
{
    CVector3f v(2, 3, 6);
    EXPECT_EQ(v.Normalize(), 7.0f);
    EXPECT_FLOAT_EQ(v.GetLength(), 1.0f);
    CVector3f zero;
    EXPECT_EQ(zero.Normalize(), 0.0f);
    EXPECT_EQ(zero, CVector3f::Zero);
}

TEST(Vector3f, Arithmetic)
{
    const CVector3f a(1, 2, 3);
    const CVector3f b(4, -5, 6);
    EXPECT_EQ(a + b, CVector3f(5, -3, 9));
    EXPECT_EQ(a - b, CVector3f(-3, 7, -3));
    EXPECT_EQ(a * 2.0f, CVector3f(2, 4, 6));
    EXPECT_EQ(2.0f * a, a * 2.0f);
    EXPECT_EQ(b / 2.0f, CVector3f(2, -2.5f, 3));
    EXPECT_EQ(-a, CVector3f(-1, -2, -3));
    EXPECT_EQ(a.Dot(b), 12.0f);
    EXPECT_EQ(CVector3f(1, 0, 0).Cross(CVector3f(0, 1, 0)), CVector3f(0, 0, 1));
    // The cross product is (27, 6, -13), and 27 + 12 - 39 is exactly 0 because it is perpendicular
    // to a.
    EXPECT_EQ(a.Cross(b).Dot(a), 0.0f);

    // The steps give (5, -3, 9), (4, -5, 6), (12, -15, 18) and then b again, without rounding.
    CVector3f c = a;
    c += b;
    c -= a;
    c *= 3.0f;
    c /= 3.0f;
    EXPECT_EQ(c, b);

    CVector2f d(1, 2);
    d += CVector2f(1, 1);
    d *= 2.0f;
    EXPECT_EQ(d, CVector2f(4, 6));
    EXPECT_EQ(d - CVector2f(4, 6), CVector2f::Zero);
    EXPECT_EQ(Math::CVector2i(3, 4) + Math::CVector2i(1, -1), Math::CVector2i(4, 3));
}

TEST(MathFunctions, TrigonometryGoesThroughDouble)
{
    const float angles[] = {0.0f, 0.1f, 0.75f, -2.5f, 3.1415927f};
    for (float a : angles)
    {
        // The comparison is exact, so a wrapper whose result differs in the last bit from the
        // double computation fails.
        EXPECT_EQ(Math::Sin(a), static_cast<float>(std::sin(static_cast<double>(a))));
        EXPECT_EQ(Math::Cos(a), static_cast<float>(std::cos(static_cast<double>(a))));
        EXPECT_EQ(Math::Tan(a), static_cast<float>(std::tan(static_cast<double>(a))));
    }
    EXPECT_FLOAT_EQ(Math::Atan2(1.0f, 0.0f), 1.5707964f);
    EXPECT_FLOAT_EQ(Math::Atan2(0.0f, -1.0f), 3.1415927f);
    EXPECT_FLOAT_EQ(Math::Acos(-1.0f), 3.1415927f);
    EXPECT_EQ(Math::Sqrt(16.0f), 4.0f);
    EXPECT_EQ(Math::Abs(-2.5f), 2.5f);
    EXPECT_EQ(Math::Powf(2.0f, 10.0f), 1024.0f);
    // Rounding goes towards negative infinity; truncation would give -1 here.
    EXPECT_EQ(Math::Floorf(-1.5f), -2.0f);
    EXPECT_EQ(Math::Ceilf(-1.5f), -1.0f);
}

TEST(Colorf, Constants)
{
    EXPECT_EQ(CColorf::Black, CColorf(0, 0, 0, 1));
    EXPECT_EQ(CColorf::White, CColorf(1, 1, 1, 1));
    EXPECT_EQ(CColorf::Blue, CColorf(0, 0, 1, 1));
    EXPECT_EQ(CColorf::Magenta, CColorf(1, 0, 1, 1));
}
