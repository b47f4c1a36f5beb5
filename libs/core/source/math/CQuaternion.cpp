/*
 * Holds rotations as quaternions: builds them from an axis and angle or from three Euler angles,
 * chains them with operator*= and writes them out as a column-major matrix. Nothing here
 * normalises, so ToMatrix gives a pure rotation only for unit length.
 */
#include "core/math/CQuaternion.h"

#include "core/math/CMatrix4f.h"
#include "core/math/MathFunctions.h"

namespace Math
{
// The axis must have unit length, as it is scaled by the half-angle sine alone.
CQuaternion::CQuaternion(const CVector3f& axis, float angle)
{
    const float half = angle * 0.5f;
    const float s = Sin(half);
    w = Cos(half);
    x = axis.x * s;
    y = axis.y * s;
    z = axis.z * s;
}

// Equals the product qy * qz * qx of the single-axis turns, so x is applied first, then z, then y.
CQuaternion::CQuaternion(float ax, float ay, float az)
{
    const float cx = Cos(ax * 0.5f);
    const float sx = Sin(ax * 0.5f);
    const float cy = Cos(ay * 0.5f);
    const float sy = Sin(ay * 0.5f);
    const float cz = Cos(az * 0.5f);
    const float sz = Sin(az * 0.5f);
    w = cx * cy * cz - sx * sy * sz;
    x = sx * cy * cz + cx * sy * sz;
    y = cx * sy * cz + sx * cy * sz;
    z = cx * cy * sz - sx * sy * cz;
}

// Equals qx * qy * qz, so z is applied first and x last, unlike in the three-angle constructor.
CQuaternion CQuaternion::FromEulerAnglesXYZ(float ax, float ay, float az)
{
    const float cx = Cos(ax * 0.5f);
    const float sx = Sin(ax * 0.5f);
    const float cy = Cos(ay * 0.5f);
    const float sy = Sin(ay * 0.5f);
    const float cz = Cos(az * 0.5f);
    const float sz = Sin(az * 0.5f);
    return CQuaternion(cx * cy * cz - sx * sy * sz, sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz,
                       cx * cy * sz + sx * sy * cz);
}

// The product is this * q, so the rotation of q takes effect first.
CQuaternion& CQuaternion::operator*=(const CQuaternion& q)
{
    // The results wait in locals because each needs the old components, and q may be this very
    // object.
    const float nw = w * q.w - x * q.x - y * q.y - z * q.z;
    const float nx = w * q.x + x * q.w + y * q.z - z * q.y;
    const float ny = w * q.y - x * q.z + y * q.w + z * q.x;
    const float nz = w * q.z + x * q.y - y * q.x + z * q.w;
    w = nw;
    x = nx;
    y = ny;
    z = nz;
    return *this;
}

void CQuaternion::ToMatrix(CMatrix4f& m) const
{
    const float ww = w * w;
    const float xx = x * x;
    const float yy = y * y;
    const float zz = z * z;
    // For a quarter turn about z, w and z are about 0.707, so m[0] = 0 and m[1] = 1: the x axis
    // turns onto y.
    m[0] = ww + xx - yy - zz;
    m[1] = 2.0f * w * z + 2.0f * x * y;
    m[2] = 2.0f * x * z - 2.0f * w * y;
    m[3] = 0.0f;
    m[4] = 2.0f * x * y - 2.0f * w * z;
    m[5] = ww - xx + yy - zz;
    m[6] = 2.0f * w * x + 2.0f * y * z;
    m[7] = 0.0f;
    m[8] = 2.0f * w * y + 2.0f * x * z;
    m[9] = 2.0f * y * z - 2.0f * w * x;
    m[10] = ww - xx - yy + zz;
    m[11] = 0.0f;
    m[12] = 0.0f;
    m[13] = 0.0f;
    m[14] = 0.0f;
    m[15] = 1.0f;
}
} // namespace Math
