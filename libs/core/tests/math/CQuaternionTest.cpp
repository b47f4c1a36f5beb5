/*
 * Checks quaternion construction, products and conversion to a matrix, mostly by building a small
 * rotation and comparing components or the point it moves. Two conventions run through the tests:
 * in a product the right operand acts first, while the matrix Multiply applies its first argument
 * first. Lengths are carried through as they are, so a rotation without scaling needs a unit
 * quaternion.
 */
#include "core/math/CQuaternion.h"

#include "core/math/CMatrix4f.h"
#include "coretest/GeometryTestUtil.h"

#include <gtest/gtest.h>

using Math::CMatrix4f;
using Math::CQuaternion;
using Math::CVector3f;

namespace
{
// True when at least one component is off by more than the tolerance. A quaternion and its
// negation count as different here, although they turn points the same way.
bool QuaternionsDiffer(const CQuaternion& a, const CQuaternion& b)
{
    const float tolerance = 1e-3f;
    return std::fabs(a.w - b.w) > tolerance || std::fabs(a.x - b.x) > tolerance || std::fabs(a.y - b.y) > tolerance ||
           std::fabs(a.z - b.z) > tolerance;
}

CVector3f Rotate(const CQuaternion& q, const CVector3f& v)
{
    CMatrix4f m;
    // Goes through the matrix, so the axis-angle cases check the constructor and the conversion
    // together.
    q.ToMatrix(m);
    return m.TransformPoint(v);
}

// Serve both as rotation axes and as the points being turned.
const CVector3f X(1, 0, 0);
const CVector3f Y(0, 1, 0);
const CVector3f Z(0, 0, 1);
} // namespace

TEST(Quaternion, DefaultIsIdentity)
{
    CQuaternion q;
    EXPECT_EQ(q.w, 1.0f);
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
    CMatrix4f m;
    q.ToMatrix(m);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
}

TEST(Quaternion, AxisAngleRotatesCounterClockwise)
{
    const float pi = 3.1415927f;
    struct SCase
    {
        const char* name;
        CVector3f axis;
        float angle;
        CVector3f point;
        CVector3f expected;
    };
    const SCase cases[] = {
        {"half turn about z", Z, pi, X, {-1, 0, 0}},
        {"quarter about z", Z, pi / 2, X, Y},
        {"quarter about x", X, pi / 2, Y, Z},
        {"quarter about y", Y, pi / 2, Z, X},
    };
    for (const SCase& c : cases)
    {
        const CVector3f p = Rotate(CQuaternion(c.axis, c.angle), c.point);
        EXPECT_NEAR(p.x, c.expected.x, 1e-6f) << c.name;
        EXPECT_NEAR(p.y, c.expected.y, 1e-6f) << c.name;
        EXPECT_NEAR(p.z, c.expected.z, 1e-6f) << c.name;
    }

    const CQuaternion half(Z, pi);
    // w is cos(pi / 2), which the rounded pi leaves slightly off 0, while sin(pi / 2) rounds to
    // exactly 1.
    EXPECT_NEAR(half.w, 0.0f, 1e-7f);
    EXPECT_EQ(half.z, 1.0f);

    // The axis is used as given.
    const CQuaternion longAxis(CVector3f(0, 0, 2), pi);
    // The sine of the half angle is 1 here, so the axis length of 2 shows up directly. Callers
    // must pass a unit axis to get a pure rotation.
    EXPECT_EQ(longAxis.z, 2.0f);
}

TEST(Quaternion, HamiltonProductKeepsThisOnTheLeft)
{
    const CQuaternion i(0, 1, 0, 0);
    const CQuaternion j(0, 0, 1, 0);
    const CQuaternion k(0, 0, 0, 1);
    // Not of unit length, so the identity cases would fail if the product normalised its result.
    const CQuaternion q(0.5f, -0.25f, 2.0f, 1.0f);
    struct SCase
    {
        CQuaternion left;
        CQuaternion right;
        CQuaternion expected;
    };
    // Swapping i and j flips the sign of k, which catches exchanged operands.
    const SCase cases[] = {
        {i, j, k},
        {j, i, CQuaternion(0, 0, 0, -1)},
        {j, k, i},
        {k, k, CQuaternion(-1, 0, 0, 0)},
        {CQuaternion(), q, q},
        {q, CQuaternion(), q},
    };
    for (const SCase& c : cases)
    {
        CQuaternion product = c.left;
        product *= c.right;
        ExpectQuaternionNear(product, c.expected);
        ExpectQuaternionNear(c.left * c.right, c.expected);
    }
}

TEST(Quaternion, ProductMatrixAppliesRightOperandFirst)
{
    const CQuaternion a(X, 0.4f);
    const CQuaternion b(Y, -1.3f);
    CMatrix4f ma, mb, mab, expected;
    a.ToMatrix(ma);
    b.ToMatrix(mb);
    (a * b).ToMatrix(mab);
    // Multiply takes b first to match a * b, where b turns the point before a does.
    CMatrix4f::Multiply(mb, ma, expected);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(mab[i], expected[i], 1e-6f) << i;
}

TEST(Quaternion, EulerFormsAgreeOnlyForSingleAxes)
{
    struct SCase
    {
        float ax, ay, az;
        bool agree;
    };
    // Two axes are enough to disagree: with z at 0 the forms reduce to qx * qy and qy * qx.
    const SCase cases[] = {
        {0.3f, 0.0f, 0.0f, true},   {0.0f, 0.7f, 0.0f, true},  {0.0f, 0.0f, -1.1f, true},
        {0.3f, 0.7f, -1.1f, false}, {0.3f, 0.7f, 0.0f, false},
    };
    for (const SCase& c : cases)
    {
        const CQuaternion xyz = CQuaternion::FromEulerAnglesXYZ(c.ax, c.ay, c.az);
        const CQuaternion angles(c.ax, c.ay, c.az);
        const CQuaternion qx(X, c.ax);
        const CQuaternion qy(Y, c.ay);
        const CQuaternion qz(Z, c.az);
        SCOPED_TRACE(testing::Message() << c.ax << " " << c.ay << " " << c.az);
        // The first form turns about z first and x last; the three-angle constructor below turns
        // about x first and y last.
        ExpectQuaternionNear(xyz, qx * qy * qz);
        ExpectQuaternionNear(angles, qy * qz * qx);
        if (c.agree)
            ExpectQuaternionNear(xyz, angles);
        else
            EXPECT_TRUE(QuaternionsDiffer(xyz, angles));
    }
}

TEST(Quaternion, MatrixIsNotNormalised)
{
    CMatrix4f m;
    CQuaternion(2, 0, 0, 0).ToMatrix(m);
    // The factor is the squared length, 2 x 2 = 4. A formula of the kind 1 - 2(yy + zz) would give
    // 1 here and hide the length.
    EXPECT_EQ(m[0], 4.0f);
    EXPECT_EQ(m[5], 4.0f);
    EXPECT_EQ(m[10], 4.0f);
    EXPECT_EQ(m[15], 1.0f);
    EXPECT_EQ(m[12], 0.0f);
}
