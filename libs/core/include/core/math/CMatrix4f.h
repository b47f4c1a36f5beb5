#pragma once
// The 4 x 4 matrix of the scene graph and the cameras. Column-major: element (row r, column c)
// is m[4c + r], the translation is (m12, m13, m14), and points are column vectors (x, y, z, 1).

#include "core/math/CVector3f.h"

namespace Math
{
class CMatrix4f
{
public:
    float m[16];

    // The zero matrix, not the identity.
    CMatrix4f();
    CMatrix4f(const CMatrix4f& other) = default;
    CMatrix4f& operator=(const CMatrix4f& other) = default;
    // Values in storage order m0 ... m15.
    CMatrix4f(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8, float m9,
              float m10, float m11, float m12, float m13, float m14, float m15);

    void Identity();
    void Zero();

    // out = b x a for column vectors: the transform that applies a first and then b.
    static void Multiply(const CMatrix4f& a, const CMatrix4f& b, CMatrix4f& out);
    // Applies m after this transform.
    CMatrix4f& operator*=(const CMatrix4f& m);

    CMatrix4f operator*(float s) const;
    CMatrix4f operator+(const CMatrix4f& other) const;
    CMatrix4f& operator+=(const CMatrix4f& other);

    float GetDeterminant() const;
    // A singular matrix (determinant exactly 0) is left as it is.
    void Invert();

    // Projections replace the whole matrix; parameters that give no volume leave it unchanged.
    void Frustum(float left, float right, float bottom, float top, float nearZ, float farZ);
    // fovY in degrees.
    void Perspective(float fovY, float aspect, float nearZ, float farZ);
    void Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);

    // Without perspective division.
    CVector3f TransformPoint(const CVector3f& p) const
    {
        return CVector3f(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                         m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
    }
    // A direction: the translation does not apply.
    CVector3f TransformVector(const CVector3f& v) const
    {
        return CVector3f(m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                         m[2] * v.x + m[6] * v.y + m[10] * v.z);
    }

    float& operator[](int i) { return m[i]; }
    float operator[](int i) const { return m[i]; }
};
} // namespace Math
