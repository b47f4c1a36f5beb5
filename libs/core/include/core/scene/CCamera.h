#pragma once
// A projection and the frustum made from it and a view matrix; the scene camera builds on it.

#include "core/math/CFrustum.h"
#include "core/math/CMatrix4f.h"

class CAABB3D;

class CCamera
{
public:
    // Zero projection and zero planes, which pass every box until CalcFrustum.
    CCamera() {}

    // The view applied first, then the projection.
    void CalcFrustum(const Math::CMatrix4f& view);
    bool BoxInFrustum(const CAABB3D& box) const { return frustum.IsInside(box); }

    Math::CMatrix4f projection;
    CFrustum frustum;
};
