#pragma once
// The six clipping planes of a camera, facing inwards, against which object bounds are tested
// while the render queue is built.

#include "core/math/CPlane.h"

class CAABB3D;

namespace Math
{
class CMatrix4f;
}

class CFrustum
{
public:
    enum EPlane
    {
        PLANE_RIGHT = 0,
        PLANE_LEFT = 1,
        PLANE_BOTTOM = 2,
        PLANE_TOP = 3,
        PLANE_FAR = 4,
        PLANE_NEAR = 5,
        PLANE_COUNT = 6,
    };

    // From the combined view and projection matrix.
    void Calc(const Math::CMatrix4f& m);
    // Conservative: false only when one plane has all eight corners strictly outside, so a
    // box near a frustum corner may be reported inside.
    bool IsInside(const CAABB3D& box) const;

    Math::CPlane planes[PLANE_COUNT];
};
