#pragma once
// A 3 x 3 column-major matrix for 2D transforms: columns (m0, m1, m2), (m3, m4, m5),
// (m6, m7, m8), translation in (m6, m7). Only m0, m1, m3, m4, m6 and m7 move a point.

#include "core/math/CVector2f.h"

namespace Math
{
class CMatrix3f
{
public:
    float m[9];

    // The zero matrix, not the identity.
    CMatrix3f();

    void Identity();
    // Sets m6 and m7 only; the rest of the transform stays.
    void SetTranslation(const CVector2f& t);
    // Multiplies by the rotation on the left: the rotation applies after the existing transform,
    // so the translation turns with it.
    void Rotate(float angle);

    CVector2f operator*(const CVector2f& p) const
    {
        return CVector2f(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
    }

    float& operator[](int i) { return m[i]; }
    float operator[](int i) const { return m[i]; }
};
} // namespace Math
