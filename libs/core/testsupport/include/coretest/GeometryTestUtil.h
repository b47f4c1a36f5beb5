/*
 * Builds 4 x 4 matrices by writing single elements of a flat 16-element array, and compares
 * results component by component. The checks use EXPECT macros, which don't stop the test, so one
 * call reports each component that is off.
 */
#pragma once
// Small matrices and comparisons shared by the math, mesh, skeleton, scene and animation tests.

#include "core/math/CAABB.h"
#include "core/math/CMatrix4f.h"
#include "core/math/CQuaternion.h"
#include "core/math/CVector3f.h"

#include <gtest/gtest.h>

// The offset goes to elements 12 to 14: TranslationMatrix(2, 3, 4) is the identity with m[12] = 2,
// m[13] = 3 and m[14] = 4.
inline Math::CMatrix4f TranslationMatrix(float x, float y, float z)
{
    Math::CMatrix4f m;
    m.Identity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

inline Math::CMatrix4f ScaleMatrix(float x, float y, float z)
{
    Math::CMatrix4f m;
    m[0] = x;
    m[5] = y;
    m[10] = z;
    m[15] = 1.0f;
    return m;
}

inline Math::CMatrix4f IdentityMatrix()
{
    Math::CMatrix4f m;
    m.Identity();
    return m;
}

inline void ExpectMatrixNear(const Math::CMatrix4f& actual, const Math::CMatrix4f& expected, float tolerance = 1e-5f)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

inline void ExpectVectorNear(const Math::CVector3f& actual, const Math::CVector3f& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares signs too, so q and -q fail to match although they describe the same rotation.
inline void ExpectQuaternionNear(const Math::CQuaternion& actual, const Math::CQuaternion& expected,
                                 float tolerance = 1e-6f)
{
    EXPECT_NEAR(actual.w, expected.w, tolerance);
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Only the x and y extents are compared, each within 4 units in the last place.
inline void ExpectBox(const CAABB& box, const CAABB& expected)
{
    EXPECT_FLOAT_EQ(box.minX, expected.minX);
    EXPECT_FLOAT_EQ(box.minY, expected.minY);
    EXPECT_FLOAT_EQ(box.maxX, expected.maxX);
    EXPECT_FLOAT_EQ(box.maxY, expected.maxY);
}
