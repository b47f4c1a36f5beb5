/*
 * Does 4 x 4 matrix arithmetic for transforms and projections, on sixteen floats stored column by
 * column. Products go through Multiply, which applies its first argument first. The determinant
 * and the inverse share the minors from GetMinors, and Perspective is a symmetric case of Frustum.
 * The projection builders leave the matrix as it was when their ranges are degenerate.
 */
#include "core/math/CMatrix4f.h"

#include "core/math/MathFunctions.h"

namespace Math
{
namespace
{
// Element (row r, column c) of b x a, spelled out so that the product stays unrolled.
inline float ProductElement(const float* a, const float* b, int c, int r)
{
    return a[4 * c] * b[r] + a[4 * c + 1] * b[4 + r] + a[4 * c + 2] * b[8 + r] + a[4 * c + 3] * b[12 + r];
}
} // namespace

// A default matrix is all zeros, not the identity; a neutral transform needs a call to Identity.
CMatrix4f::CMatrix4f() { Zero(); }

CMatrix4f::CMatrix4f(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8, float m9,
                     float m10, float m11, float m12, float m13, float m14, float m15)
    : m{m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15}
{
}

void CMatrix4f::Identity()
{
    Zero();
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

void CMatrix4f::Zero()
{
    for (float& element : m)
        element = 0.0f;
}

// Computes b x a, so for column vectors a acts first: with a translation as a and a scale as b,
// the translation is scaled too.
void CMatrix4f::Multiply(const CMatrix4f& a, const CMatrix4f& b, CMatrix4f& out)
{
    // An output that is also an input would be read after being overwritten.
    if (&out == &a || &out == &b)
    {
        CMatrix4f product;
        // This call has a distinct output, so the recursion stops after one level.
        Multiply(a, b, product);
        out = product;
        return;
    }
    const float* x = a.m;
    const float* y = b.m;
    float* o = out.m;
    // Each group of four fills one column of out from the same column of a.
    o[0] = ProductElement(x, y, 0, 0);
    o[1] = ProductElement(x, y, 0, 1);
    o[2] = ProductElement(x, y, 0, 2);
    o[3] = ProductElement(x, y, 0, 3);
    o[4] = ProductElement(x, y, 1, 0);
    o[5] = ProductElement(x, y, 1, 1);
    o[6] = ProductElement(x, y, 1, 2);
    o[7] = ProductElement(x, y, 1, 3);
    o[8] = ProductElement(x, y, 2, 0);
    o[9] = ProductElement(x, y, 2, 1);
    o[10] = ProductElement(x, y, 2, 2);
    o[11] = ProductElement(x, y, 2, 3);
    o[12] = ProductElement(x, y, 3, 0);
    o[13] = ProductElement(x, y, 3, 1);
    o[14] = ProductElement(x, y, 3, 2);
    o[15] = ProductElement(x, y, 3, 3);
}

// The result is other x this, so other takes effect after the transform already held.
CMatrix4f& CMatrix4f::operator*=(const CMatrix4f& other)
{
    CMatrix4f product;
    // A local output avoids the aliasing branch in Multiply, since this matrix is also an input.
    Multiply(*this, other, product);
    *this = product;
    return *this;
}

// Scales all sixteen elements, the bottom row included. Together with operator+ this gives
// weighted sums of matrices, not a scaling transform.
CMatrix4f CMatrix4f::operator*(float s) const
{
    CMatrix4f result;
    for (int i = 0; i < 16; ++i)
        result.m[i] = m[i] * s;
    return result;
}

CMatrix4f CMatrix4f::operator+(const CMatrix4f& other) const
{
    CMatrix4f result;
    for (int i = 0; i < 16; ++i)
        result.m[i] = m[i] + other.m[i];
    return result;
}

CMatrix4f& CMatrix4f::operator+=(const CMatrix4f& other)
{
    for (int i = 0; i < 16; ++i)
        m[i] += other.m[i];
    return *this;
}

namespace
{
// The 2 x 2 minors of the first two and of the last two storage columns; the determinant and
// the adjugate are both sums of their products (Laplace expansion along those columns).
struct SMinors
{
    // Minors of storage columns 0 and 1, for the row pairs 01, 02, 03, 12, 13 and 23; c holds the
    // same pairs for columns 2 and 3.
    float s[6];
    float c[6];
};

SMinors GetMinors(const float* m)
{
    SMinors minors;
    minors.s[0] = m[0] * m[5] - m[4] * m[1];
    minors.s[1] = m[0] * m[6] - m[4] * m[2];
    minors.s[2] = m[0] * m[7] - m[4] * m[3];
    minors.s[3] = m[1] * m[6] - m[5] * m[2];
    minors.s[4] = m[1] * m[7] - m[5] * m[3];
    minors.s[5] = m[2] * m[7] - m[6] * m[3];
    minors.c[0] = m[8] * m[13] - m[12] * m[9];
    minors.c[1] = m[8] * m[14] - m[12] * m[10];
    minors.c[2] = m[8] * m[15] - m[12] * m[11];
    minors.c[3] = m[9] * m[14] - m[13] * m[10];
    minors.c[4] = m[9] * m[15] - m[13] * m[11];
    minors.c[5] = m[10] * m[15] - m[14] * m[11];
    return minors;
}

float Determinant(const SMinors& n)
{
    // Each minor meets the one from the other two rows, so the indices add up to 5. For a diagonal
    // of 2, 3, 4, 1, s[0] = 6 and c[5] = 4 give 24.
    return n.s[0] * n.c[5] - n.s[1] * n.c[4] + n.s[2] * n.c[3] + n.s[3] * n.c[2] - n.s[4] * n.c[1] + n.s[5] * n.c[0];
}
} // namespace

float CMatrix4f::GetDeterminant() const { return Determinant(GetMinors(m)); }

// Replaces the matrix with its adjugate divided by the determinant. A matrix whose determinant is
// zero stays as it was, and callers that must know can ask GetDeterminant first.
void CMatrix4f::Invert()
{
    const SMinors n = GetMinors(m);
    const float determinant = Determinant(n);
    if (determinant == 0.0f)
        return;
    const float* s = n.s;
    const float* c = n.c;
    const float* a = m;
    // The adjugate is gathered in b because a points at m, whose old elements are needed up to the
    // last line.
    float b[16];
    b[0] = a[5] * c[5] - a[6] * c[4] + a[7] * c[3];
    b[1] = -a[1] * c[5] + a[2] * c[4] - a[3] * c[3];
    b[2] = a[13] * s[5] - a[14] * s[4] + a[15] * s[3];
    b[3] = -a[9] * s[5] + a[10] * s[4] - a[11] * s[3];
    b[4] = -a[4] * c[5] + a[6] * c[2] - a[7] * c[1];
    b[5] = a[0] * c[5] - a[2] * c[2] + a[3] * c[1];
    b[6] = -a[12] * s[5] + a[14] * s[2] - a[15] * s[1];
    b[7] = a[8] * s[5] - a[10] * s[2] + a[11] * s[1];
    b[8] = a[4] * c[4] - a[5] * c[2] + a[7] * c[0];
    b[9] = -a[0] * c[4] + a[1] * c[2] - a[3] * c[0];
    b[10] = a[12] * s[4] - a[13] * s[2] + a[15] * s[0];
    b[11] = -a[8] * s[4] + a[9] * s[2] - a[11] * s[0];
    // For a translation by 5 in x, c[1] = m[8] * m[14] - m[12] * m[10] = -5, so a[5] * c[1] gives
    // -5, the opposite move.
    b[12] = -a[4] * c[3] + a[5] * c[1] - a[6] * c[0];
    b[13] = a[0] * c[3] - a[1] * c[1] + a[2] * c[0];
    b[14] = -a[12] * s[3] + a[13] * s[1] - a[14] * s[0];
    b[15] = a[8] * s[3] - a[9] * s[1] + a[10] * s[0];
    for (int i = 0; i < 16; ++i)
        m[i] = b[i] / determinant;
}

void CMatrix4f::Frustum(float left, float right, float bottom, float top, float nearZ, float farZ)
{
    // The negated comparisons also turn away NaN distances, which a test for <= 0 would let
    // through. Equal bounds would divide by zero below.
    if (!(nearZ > 0.0f) || !(farZ > 0.0f) || right == left || top == bottom || farZ == nearZ)
        return;
    Zero();
    m[0] = 2.0f * nearZ / (right - left);
    m[5] = 2.0f * nearZ / (top - bottom);
    m[8] = (right + left) / (right - left);
    m[9] = (top + bottom) / (top - bottom);
    // After the divide by w, near lands on -1 and far on 1. With distances 1 and 3, m[10] = -2 and
    // m[14] = -3, so z = -1 gives (2 - 3) / 1 = -1 and z = -3 gives (6 - 3) / 3 = 1.
    m[10] = -(farZ + nearZ) / (farZ - nearZ);
    // Puts -z into w, so the divide shrinks distant points.
    m[11] = -1.0f;
    m[14] = -2.0f * farZ * nearZ / (farZ - nearZ);
}

// Takes the full vertical angle in degrees and the width-to-height ratio. At 90 degrees and nearZ
// 1, extent is about 1, so m[5] comes out near 1.
void CMatrix4f::Perspective(float fovY, float aspect, float nearZ, float farZ)
{
    // Half the angle, in radians.
    const float extent = nearZ * Tan(fovY / 360.0f * 3.1415927f);
    Frustum(-aspect * extent, aspect * extent, -extent, extent, nearZ, farZ);
}

// Maps the box linearly with w kept at 1, so distance does not change size. Unlike Frustum it
// accepts zero and negative near and far values.
void CMatrix4f::Ortho(float left, float right, float bottom, float top, float nearZ, float farZ)
{
    if (right == left || top == bottom || farZ == nearZ)
        return;
    Zero();
    m[0] = 2.0f / (right - left);
    m[5] = 2.0f / (top - bottom);
    m[10] = -2.0f / (farZ - nearZ);
    // Moves the centre of the range to zero: left 0 and right 800 give m[0] = 0.0025 and m[12] =
    // -1, so x = 800 lands on 1.
    m[12] = -(right + left) / (right - left);
    m[13] = -(top + bottom) / (top - bottom);
    m[14] = -(farZ + nearZ) / (farZ - nearZ);
    m[15] = 1.0f;
}
} // namespace Math
