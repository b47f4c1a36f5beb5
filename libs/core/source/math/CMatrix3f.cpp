/*
 * Builds 2D transforms in a 3 x 3 matrix stored by columns, with the translation in elements 6 and
 * 7.
 */
#include "core/math/CMatrix3f.h"

#include "core/math/MathFunctions.h"

namespace Math
{
CMatrix3f::CMatrix3f()
{
    for (float& element : m)
        element = 0.0f;
}

void CMatrix3f::Identity()
{
    for (float& element : m)
        element = 0.0f;
    m[0] = m[4] = m[8] = 1.0f;
}

void CMatrix3f::SetTranslation(const CVector2f& t)
{
    m[6] = t.x;
    m[7] = t.y;
}

// Rotates after what the matrix already does, so a translation set earlier turns too: (1, 0) after
// a quarter turn is (0, 1).
void CMatrix3f::Rotate(float angle)
{
    const float c = Cos(angle);
    const float s = Sin(angle);
    for (int column = 0; column < 3; ++column)
    {
        // Both old values are read before either is overwritten.
        const float a = m[3 * column];
        const float b = m[3 * column + 1];
        m[3 * column] = c * a - s * b;
        m[3 * column + 1] = s * a + c * b;
    }
}
} // namespace Math
