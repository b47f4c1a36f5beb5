/*
 * Checks a 3x3 matrix used for 2D transforms, where a point passes through the rotation part and
 * then gains the translation in elements 6 and 7. The order of SetTranslation and Rotate matters,
 * because Rotate also turns a translation already set.
 */
#include "core/math/CMatrix3f.h"

#include <gtest/gtest.h>

using Math::CMatrix3f;
using Math::CVector2f;

TEST(Matrix3f, DefaultIsZeroAndIdentityKeepsPoints)
{
    CMatrix3f m;
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m[i], 0.0f);
    EXPECT_EQ(m * CVector2f(3, 4), CVector2f(0, 0));
    m.Identity();
    EXPECT_EQ(m * CVector2f(3, 4), CVector2f(3, 4));
    EXPECT_EQ(m[8], 1.0f);
}

TEST(Matrix3f, RotationAppliesAfterTheExistingTransform)
{
    const float quarter = 1.5707964f;
    struct SCase
    {
        const char* name;
        CVector2f translation;
        float angle;
        CVector2f point;
        CVector2f expected;
    };
    // For "both", (1, 0) moves to (3, 0) and then turns to (0, 3). Rotating before moving would
    // give (2, 1).
    const SCase cases[] = {
        {"rotation only", {0, 0}, quarter, {1, 0}, {0, 1}},
        {"translation turns with the point", {1, 0}, quarter, {0, 0}, {0, 1}},
        {"both", {2, 0}, quarter, {1, 0}, {0, 3}},
        {"no rotation", {5, -2}, 0.0f, {1, 1}, {6, -1}},
    };
    for (const SCase& c : cases)
    {
        CMatrix3f m;
        m.Identity();
        m.SetTranslation(c.translation);
        m.Rotate(c.angle);
        const CVector2f p = m * c.point;
        EXPECT_NEAR(p.x, c.expected.x, 1e-6f) << c.name;
        EXPECT_NEAR(p.y, c.expected.y, 1e-6f) << c.name;
        // The third row takes no part in 2D transforms and is left alone.
        EXPECT_EQ(m[2], 0.0f);
        EXPECT_EQ(m[5], 0.0f);
        EXPECT_EQ(m[8], 1.0f);
    }
}

TEST(Matrix3f, SetTranslationTouchesOnlyTheTranslation)
{
    CMatrix3f m;
    m.Identity();
    // Rotating first gives the other elements values that a reset to identity would visibly
    // destroy.
    m.Rotate(0.5f);
    CMatrix3f before = m;
    m.SetTranslation(CVector2f(7, 8));
    for (int i = 0; i < 9; ++i)
    {
        if (i == 6 || i == 7)
            continue;
        EXPECT_EQ(m[i], before[i]) << i;
    }
    EXPECT_EQ(m[6], 7.0f);
    EXPECT_EQ(m[7], 8.0f);
}
