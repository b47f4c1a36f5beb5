/*
 * Tests boxes against six planes taken from a matrix. Calc derives the planes with their inner
 * side positive, and IsInside reads them, so Calc has to run again whenever the matrix changes.
 */
#include "core/math/CFrustum.h"

#include "core/math/CAABB3D.h"
#include "core/math/CMatrix4f.h"

namespace
{
// Row r of the column-major matrix, as a plane, with a sign.
Math::CPlane Row(const Math::CMatrix4f& m, int r, float sign)
{
    return Math::CPlane(sign * m.m[r], sign * m.m[4 + r], sign * m.m[8 + r], sign * m.m[12 + r]);
}

Math::CPlane Sum(const Math::CPlane& p, const Math::CPlane& q)
{
    return Math::CPlane(p.a + q.a, p.b + q.b, p.c + q.c, p.d + q.d);
}
} // namespace

void CFrustum::Calc(const Math::CMatrix4f& m)
{
    // In clip space a point is inside when -w <= x <= w, and likewise for y and z. Each plane is
    // therefore the w row plus or minus another row: x <= w gives w - x >= 0, the right plane.
    const Math::CPlane w = Row(m, 3, 1.0f);
    planes[PLANE_RIGHT] = Sum(w, Row(m, 0, -1.0f));
    planes[PLANE_LEFT] = Sum(w, Row(m, 0, 1.0f));
    planes[PLANE_BOTTOM] = Sum(w, Row(m, 1, 1.0f));
    planes[PLANE_TOP] = Sum(w, Row(m, 1, -1.0f));
    planes[PLANE_FAR] = Sum(w, Row(m, 2, -1.0f));
    planes[PLANE_NEAR] = Sum(w, Row(m, 2, 1.0f));
    for (Math::CPlane& plane : planes)
        plane.Normalize();
}

bool CFrustum::IsInside(const CAABB3D& box) const
{
    const Math::CVector3f corners[8] = {
        {box.minX, box.minY, box.minZ}, {box.maxX, box.minY, box.minZ}, {box.minX, box.maxY, box.minZ},
        {box.maxX, box.maxY, box.minZ}, {box.minX, box.minY, box.maxZ}, {box.maxX, box.minY, box.maxZ},
        {box.minX, box.maxY, box.maxZ}, {box.maxX, box.maxY, box.maxZ},
    };
    for (const Math::CPlane& plane : planes)
    {
        bool passes = false;
        for (const Math::CVector3f& corner : corners)
        {
            if (plane.GetDistance(corner) >= 0.0f)
            {
                passes = true;
                break;
            }
        }
        // Eight corners behind one plane prove the box is outside.
        if (!passes)
            return false;
    }
    // A large box near a frustum corner can pass each plane and still miss the frustum, so true
    // means possibly visible.
    return true;
}
