#pragma once
// A rotation quaternion (w, x, y, z) of scene transformations and key frames. Nothing here
// normalises: callers keep unit quaternions where they need pure rotations.

#include "core/math/CVector3f.h"

namespace Math
{
class CMatrix4f;

class CQuaternion
{
public:
    float w;
    float x;
    float y;
    float z;

    // The identity rotation.
    CQuaternion() : w(1.0f), x(0.0f), y(0.0f), z(0.0f) {}
    CQuaternion(const CQuaternion& other) = default;
    CQuaternion& operator=(const CQuaternion& other) = default;
    CQuaternion(float w, float x, float y, float z) : w(w), x(x), y(y), z(z) {}
    // Rotation by angle (radians) about axis; the axis is taken as given, not normalised.
    CQuaternion(const CVector3f& axis, float angle);
    // Heading about y, then attitude about z, then bank about x: the product qy * qz * qx.
    // Differs from FromEulerAnglesXYZ unless at most one angle is non-zero.
    CQuaternion(float ax, float ay, float az);

    // The product qx * qy * qz of the single-axis rotations (angles in radians).
    static CQuaternion FromEulerAnglesXYZ(float ax, float ay, float az);

    // Hamilton product with this on the left.
    CQuaternion& operator*=(const CQuaternion& q);
    CQuaternion operator*(const CQuaternion& q) const
    {
        CQuaternion result(*this);
        result *= q;
        return result;
    }

    // The full 4 x 4 rotation matrix with zero translation.
    void ToMatrix(CMatrix4f& m) const;
};
} // namespace Math
