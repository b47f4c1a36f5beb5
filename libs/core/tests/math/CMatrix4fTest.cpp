/*
 * Checks 4x4 matrix arithmetic, inversion and projections, with elements addressed by storage
 * index. Small helpers set elements directly, so expected values do not depend on the product
 * under test. A matrix with 16 distinct values serves as a marker: it reveals elements that an
 * operation failed to write, or wrote when it should have left the matrix alone. Exact comparison
 * is used where results must match element for element, and a tolerance where rounding can enter.
 */
#include "core/math/CMatrix4f.h"

#include "coretest/GeometryTestUtil.h"

#include <gtest/gtest.h>

using Math::CMatrix4f;
using Math::CVector3f;

namespace
{
CMatrix4f Translation(float x, float y, float z)
{
    CMatrix4f m;
    m.Identity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

CMatrix4f Scale(float x, float y, float z)
{
    CMatrix4f m;
    m[0] = x;
    m[5] = y;
    m[10] = z;
    // The default matrix is zero, so the last diagonal element must be set or points would lose
    // their w of 1.
    m[15] = 1.0f;
    return m;
}

// Distinct values in every element, so that an untouched matrix is easy to recognise.
CMatrix4f Marked() { return CMatrix4f(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16); }

// Compares without tolerance, although 0 and -0 still count as equal. The index in the message
// tells which element differs.
void ExpectMatrixEq(const CMatrix4f& actual, const CMatrix4f& expected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(actual[i], expected[i]) << "element " << i;
}

CMatrix4f Identity()
{
    CMatrix4f m;
    m.Identity();
    return m;
}
} // namespace

TEST(Matrix4f, DefaultIsZeroAndAbsorbsProducts)
{
    CMatrix4f zero;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(zero[i], 0.0f);

    // Starts from non-zero values so that an element the product skips shows up.
    CMatrix4f out = Marked();
    CMatrix4f::Multiply(Marked(), zero, out);
    ExpectMatrixEq(out, CMatrix4f());
    CMatrix4f::Multiply(zero, Marked(), out);
    ExpectMatrixEq(out, CMatrix4f());
}

TEST(Matrix4f, StorageOrderPutsTranslationInTwelveToFourteen)
{
    CMatrix4f m(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1);
    // The point gains the translation (5, 6, 7); the vector below does not.
    EXPECT_EQ(m.TransformPoint(CVector3f(1, 2, 3)), CVector3f(6, 8, 10));
    EXPECT_EQ(m.TransformVector(CVector3f(1, 2, 3)), CVector3f(1, 2, 3));
    // Element (row 0, column 1) is m4.
    CMatrix4f shear = Identity();
    // x gains twice y, so (0, 1, 0) goes to (2, 1, 0). With rows and columns swapped, y would gain
    // from x and the point would stay put.
    shear[4] = 2.0f;
    EXPECT_EQ(shear.TransformPoint(CVector3f(0, 1, 0)), CVector3f(2, 1, 0));
}

TEST(Matrix4f, MultiplyAppliesFirstArgumentFirst)
{
    struct SCase
    {
        const char* name;
        CMatrix4f first;
        CMatrix4f second;
        CVector3f point;
        CVector3f expected;
    };
    // (1, 1, 1) moved by 1 in x is (2, 1, 1), then doubled is (4, 2, 2). In the other order it is
    // (2, 2, 2) and then (3, 2, 2).
    const SCase cases[] = {
        {"translate then scale, origin", Translation(1, 0, 0), Scale(2, 2, 2), {0, 0, 0}, {2, 0, 0}},
        {"scale then translate, origin", Scale(2, 2, 2), Translation(1, 0, 0), {0, 0, 0}, {1, 0, 0}},
        {"translate then scale", Translation(1, 0, 0), Scale(2, 2, 2), {1, 1, 1}, {4, 2, 2}},
        {"scale then translate", Scale(2, 2, 2), Translation(1, 0, 0), {1, 1, 1}, {3, 2, 2}},
        {"two translations add", Translation(1, 2, 3), Translation(-4, 5, 0), {0, 0, 0}, {-3, 7, 3}},
    };
    for (const SCase& c : cases)
    {
        CMatrix4f out;
        CMatrix4f::Multiply(c.first, c.second, out);
        EXPECT_EQ(out.TransformPoint(c.point), c.expected) << c.name;

        CMatrix4f compound = c.first;
        // The left operand keeps the role of first argument: its transform is applied before that
        // of the right one.
        compound *= c.second;
        ExpectMatrixEq(compound, out);

        // The output may be the same object as either input. Writing elements before the inputs
        // are fully read would break this.
        CMatrix4f aliased = c.first;
        CMatrix4f::Multiply(aliased, c.second, aliased);
        ExpectMatrixEq(aliased, out);
        aliased = c.second;
        CMatrix4f::Multiply(c.first, aliased, aliased);
        ExpectMatrixEq(aliased, out);
    }
}

TEST(Matrix4f, ScaleAndSumAreElementWise)
{
    const CMatrix4f scaled = Marked() * 0.5f;
    CMatrix4f sum = Marked() + Identity();
    CMatrix4f accumulated = Marked();
    accumulated += Identity();
    for (int i = 0; i < 16; ++i)
    {
        const float value = static_cast<float>(i + 1);
        // Indices 0, 5, 10 and 15 are the diagonal, where the added identity has its ones.
        const float diagonal = (i % 5 == 0) ? 1.0f : 0.0f;
        EXPECT_EQ(scaled[i], value * 0.5f);
        EXPECT_EQ(sum[i], value + diagonal);
        EXPECT_EQ(accumulated[i], value + diagonal);
    }
}

TEST(Matrix4f, Determinant)
{
    CMatrix4f general(2, 0, 1, 3, 1, 1, 0, 2, 0, 4, 1, 1, 3, 0, 2, 1);
    struct SCase
    {
        const char* name;
        CMatrix4f matrix;
        float expected;
    };
    // The marked matrix is singular because its neighbouring columns differ by the same (4, 4, 4,
    // 4).
    const SCase cases[] = {
        {"zero", CMatrix4f(), 0.0f},           {"identity", Identity(), 1.0f},
        {"scale", Scale(2, 3, 4), 24.0f},      {"translation", Translation(7, -8, 9), 1.0f},
        {"dependent columns", Marked(), 0.0f}, {"general", general, -20.0f},
    };
    for (const SCase& c : cases)
        EXPECT_NEAR(c.matrix.GetDeterminant(), c.expected, 1e-4f) << c.name;
}

TEST(Matrix4f, InvertLeavesSingularMatricesUnchanged)
{
    // Three ways to reach determinant 0: no content, dependent columns, and a y axis scaled to
    // nothing.
    const CMatrix4f singular[] = {CMatrix4f(), Marked(), Scale(1, 0, 1)};
    for (const CMatrix4f& m : singular)
    {
        CMatrix4f copy = m;
        copy.Invert();
        ExpectMatrixEq(copy, m);
    }
}

TEST(Matrix4f, InvertUndoesTheTransform)
{
    CMatrix4f scaleThenMove;
    CMatrix4f::Multiply(Scale(2, 4, 8), Translation(1, 2, 3), scaleThenMove);
    CMatrix4f expectedInverse;
    // Undoing reverses the order as well as the steps: first move back, then scale by the
    // reciprocals.
    CMatrix4f::Multiply(Translation(-1, -2, -3), Scale(0.5f, 0.25f, 0.125f), expectedInverse);

    CMatrix4f general(2, 0, 1, 3, 1, 1, 0, 2, 0, 4, 1, 1, 3, 0, 2, 1);
    struct SCase
    {
        const char* name;
        CMatrix4f matrix;
    };
    const SCase cases[] = {{"identity", Identity()}, {"scale then move", scaleThenMove}, {"general", general}};
    for (const SCase& c : cases)
    {
        CMatrix4f inverse = c.matrix;
        inverse.Invert();
        CMatrix4f product;
        CMatrix4f::Multiply(c.matrix, inverse, product);
        SCOPED_TRACE(c.name);
        ExpectMatrixNear(product, Identity());
    }

    CMatrix4f identity = Identity();
    identity.Invert();
    ExpectMatrixEq(identity, Identity());
    // Inverts the local matrix in place; the table above holds its own copy by value.
    scaleThenMove.Invert();
    ExpectMatrixNear(scaleThenMove, expectedInverse);
}

TEST(Matrix4f, PerspectiveOfNinetyDegrees)
{
    // Starting from the marker, the zeros expected below prove that the projection clears the
    // elements it does not use.
    CMatrix4f m = Marked();
    m.Perspective(90.0f, 1.0f, 1.0f, 100.0f);
    CMatrix4f expected;
    expected[0] = 1.0f;
    expected[5] = 1.0f;
    // With near 1 and far 100 this is -(100 + 1) / (100 - 1), and element 14 is -2 x 100 x 1 / 99.
    // The two ones come from 1 / tan(45 degrees).
    expected[10] = -101.0f / 99.0f;
    expected[11] = -1.0f;
    expected[14] = -200.0f / 99.0f;
    ExpectMatrixNear(m, expected);
}

TEST(Matrix4f, FrustumAndOrthoMapTheirCorners)
{
    CMatrix4f frustum;
    // The window is 4 wide and 4 high at near 1, so both scales are 2 x 1 / 4 = 0.5. It is off
    // centre in x alone: (3 - 1) / 4 = 0.5 for element 8 and 0 for element 9.
    frustum.Frustum(-1.0f, 3.0f, -2.0f, 2.0f, 1.0f, 10.0f);
    EXPECT_FLOAT_EQ(frustum[0], 0.5f);
    EXPECT_FLOAT_EQ(frustum[5], 0.5f);
    EXPECT_FLOAT_EQ(frustum[8], 0.5f);
    EXPECT_FLOAT_EQ(frustum[9], 0.0f);
    EXPECT_FLOAT_EQ(frustum[15], 0.0f);

    // Screen pixels with y growing downwards.
    CMatrix4f ortho = Marked();
    // Bottom is 480 and top is 0, which flips y: pixel (0, 0) lands at (-1, 1). Depth 1000 maps to
    // -1, since z is negated.
    ortho.Ortho(0.0f, 320.0f, 480.0f, 0.0f, -1000.0f, 1000.0f);
    ExpectVectorNear(ortho.TransformPoint(CVector3f(0, 0, 0)), CVector3f(-1, 1, 0));
    ExpectVectorNear(ortho.TransformPoint(CVector3f(320, 480, 1000)), CVector3f(1, -1, -1));
    EXPECT_EQ(ortho[15], 1.0f);
    EXPECT_EQ(ortho[3], 0.0f);
}

TEST(Matrix4f, ProjectionsWithoutVolumeChangeNothing)
{
    struct SCase
    {
        const char* name;
        // A plain function pointer suffices because the lambdas capture nothing.
        void (*apply)(CMatrix4f&);
    };
    // Equal bounds would divide by zero, and the perspective forms also refuse a near or far that
    // is not positive. Ortho has no such sign rule: the test above uses a near of -1000.
    const SCase cases[] = {
        {"frustum near 0", [](CMatrix4f& m) { m.Frustum(-1, 1, -1, 1, 0, 10); }},
        {"frustum far 0", [](CMatrix4f& m) { m.Frustum(-1, 1, -1, 1, 1, 0); }},
        {"frustum near negative", [](CMatrix4f& m) { m.Frustum(-1, 1, -1, 1, -1, 10); }},
        {"frustum right = left", [](CMatrix4f& m) { m.Frustum(1, 1, -1, 1, 1, 10); }},
        {"frustum top = bottom", [](CMatrix4f& m) { m.Frustum(-1, 1, 2, 2, 1, 10); }},
        {"frustum far = near", [](CMatrix4f& m) { m.Frustum(-1, 1, -1, 1, 5, 5); }},
        {"perspective aspect 0", [](CMatrix4f& m) { m.Perspective(60, 0, 1, 10); }},
        {"perspective near 0", [](CMatrix4f& m) { m.Perspective(60, 1, 0, 10); }},
        {"ortho right = left", [](CMatrix4f& m) { m.Ortho(3, 3, 0, 1, -1, 1); }},
        {"ortho top = bottom", [](CMatrix4f& m) { m.Ortho(0, 1, 4, 4, -1, 1); }},
        {"ortho far = near", [](CMatrix4f& m) { m.Ortho(0, 1, 0, 1, 2, 2); }},
    };
    for (const SCase& c : cases)
    {
        CMatrix4f m = Marked();
        c.apply(m);
        SCOPED_TRACE(c.name);
        // The whole marker must survive, so a projection has to check its arguments before it
        // writes the first element.
        ExpectMatrixEq(m, Marked());
    }
}
