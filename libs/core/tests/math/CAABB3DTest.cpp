/*
 * Exercises axis-aligned boxes in 3D and 2D: growing to take in points, comparing, following a
 * matrix and dropping the z axis. A new 3D box starts inverted, with minimums above maximums, so
 * growing it needs no special first step. Expected boxes are written out by hand, with a small
 * tolerance just for the matrix results.
 */
#include "core/math/CAABB3D.h"

#include "core/math/CAABB.h"
#include "core/math/CMatrix4f.h"
#include "core/math/CQuaternion.h"

#include <gtest/gtest.h>

#include <cstring>

using Math::CMatrix4f;
using Math::CVector2f;
using Math::CVector3f;

namespace
{
unsigned int Bits(float value)
{
    // memcpy reads the float's bytes without breaking aliasing rules, so the bounds can be
    // compared bit for bit.
    unsigned int bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
} // namespace

TEST(AABB3D, EmptyBoxBecomesTheFirstPoint)
{
    CAABB3D box;
    // The minimums start at the largest finite float and the maximums at the lowest, so a first
    // point replaces both, even with a coordinate of 1e30.
    const float mins[] = {box.minX, box.minY, box.minZ};
    const float maxs[] = {box.maxX, box.maxY, box.maxZ};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(Bits(mins[i]), 0x7F7FFFFFu);
        EXPECT_EQ(Bits(maxs[i]), 0xFF7FFFFFu);
    }

    const CVector3f point(-3, 1e30f, 0);
    box.Expand(point);
    EXPECT_EQ(box, CAABB3D(point, point));

    box.Expand(CVector3f(1, 2, -4));
    EXPECT_EQ(box, CAABB3D(CVector3f(-3, 2, -4), CVector3f(1, 1e30f, 0)));
}

TEST(AABB3D, DiffersWhenAnyBoundDiffers)
{
    const CAABB3D base(CVector3f(1, 2, 3), CVector3f(4, 5, 6));
    EXPECT_FALSE(base != base);
    for (int i = 0; i < 6; ++i)
    {
        CAABB3D other = base;
        // Pointers into this round's copy, so one bound changes per round and a comparison that
        // skips a bound fails at its index.
        float* fields[] = {&other.minX, &other.minY, &other.minZ, &other.maxX, &other.maxY, &other.maxZ};
        *fields[i] += 0.5f;
        EXPECT_TRUE(base != other) << i;
    }
}

TEST(AABB3D, TransformBoundsTheTransformedCorners)
{
    CMatrix4f rotate45;
    Math::CQuaternion(CVector3f(0, 0, 1), 3.1415927f / 4).ToMatrix(rotate45);
    CMatrix4f moveAndScale;
    moveAndScale.Identity();
    // A negative scale swaps the ends: x from 1 to 2 becomes 8 to 6, so the box has to sort them
    // again into 6 to 8.
    moveAndScale[0] = -2.0f;
    moveAndScale[12] = 10.0f;
    moveAndScale[14] = 1.0f;
    struct SCase
    {
        const char* name;
        CAABB3D box;
        CMatrix4f matrix;
        CAABB3D expected;
    };
    // At 45 degrees (1, 0) and (0, 1) land at x = 0.707 and -0.707, and (1, 1) lands at y = 1.414.
    // Turning just the minimum and maximum corners would miss the x extent.
    const SCase cases[] = {
        {"45 degrees about z", CAABB3D(CVector3f(0, 0, 0), CVector3f(1, 1, 0)), rotate45,
         CAABB3D(CVector3f(-0.70710677f, 0, 0), CVector3f(0.70710677f, 1.4142135f, 0))},
        {"mirror and move", CAABB3D(CVector3f(1, 2, 3), CVector3f(2, 3, 4)), moveAndScale,
         CAABB3D(CVector3f(6, 2, 4), CVector3f(8, 3, 5))},
    };
    for (const SCase& c : cases)
    {
        CAABB3D box = c.box;
        box.Transform(c.matrix);
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(box.minX, c.expected.minX, 1e-6f);
        EXPECT_NEAR(box.minY, c.expected.minY, 1e-6f);
        EXPECT_NEAR(box.minZ, c.expected.minZ, 1e-6f);
        EXPECT_NEAR(box.maxX, c.expected.maxX, 1e-6f);
        EXPECT_NEAR(box.maxY, c.expected.maxY, 1e-6f);
        EXPECT_NEAR(box.maxZ, c.expected.maxZ, 1e-6f);
    }
}

TEST(AABB, ExpandAndExpandInDirection)
{
    struct SCase
    {
        const char* name;
        bool inDirection;
        CVector2f v;
        CAABB expected;
    };
    // Cases start from the box 0, 0, 2, 2. A direction is added to a bound, not treated as a
    // point: (1, 3) moves the maximum to (3, 5), and (-1, -3) moves the minimum to (-1, -3).
    const SCase cases[] = {
        {"point inside", false, {1, 1}, {0, 0, 2, 2}},
        {"point below and right", false, {3, -1}, {0, -1, 3, 2}},
        {"point above and left", false, {-2, 5}, {-2, 0, 2, 5}},
        {"negative direction grows the minimum", true, {-1, -3}, {-1, -3, 2, 2}},
        {"positive direction grows the maximum", true, {1, 3}, {0, 0, 3, 5}},
        {"zero direction changes nothing", true, {0, 0}, {0, 0, 2, 2}},
    };
    for (const SCase& c : cases)
    {
        CAABB box(0, 0, 2, 2);
        if (c.inDirection)
            box.ExpandInDirection(c.v);
        else
            box.Expand(c.v);
        EXPECT_EQ(box.minX, c.expected.minX) << c.name;
        EXPECT_EQ(box.minY, c.expected.minY) << c.name;
        EXPECT_EQ(box.maxX, c.expected.maxX) << c.name;
        EXPECT_EQ(box.maxY, c.expected.maxY) << c.name;
    }
}

TEST(AABB, TakesTheXAndYExtentsOfABox)
{
    const CAABB box(CAABB3D(CVector3f(1, 2, 3), CVector3f(4, 5, 6)));
    EXPECT_EQ(box.minX, 1.0f);
    EXPECT_EQ(box.minY, 2.0f);
    EXPECT_EQ(box.maxX, 4.0f);
    EXPECT_EQ(box.maxY, 5.0f);
}
