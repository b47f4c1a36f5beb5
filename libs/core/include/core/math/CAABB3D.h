#pragma once
// A 3D axis-aligned box: mesh and scene-object bounds tested against the camera frustum.
// The empty box has its minimum at the largest float and its maximum at the lowest, so that
// expanding it by a point gives exactly that point.

#include "core/math/CVector3f.h"

namespace Math
{
class CMatrix4f;
}

class CAABB3D
{
public:
    float minX;
    float minY;
    float minZ;
    float maxX;
    float maxY;
    float maxZ;

    // The empty box.
    CAABB3D();
    CAABB3D(const Math::CVector3f& min, const Math::CVector3f& max);

    void Expand(const Math::CVector3f& p);

    bool operator==(const CAABB3D& other) const;
    bool operator!=(const CAABB3D& other) const { return !(*this == other); }

    // Becomes the axis-aligned box around the transformed box. Only meaningful for a box that
    // holds points: the empty box's corners are at the float limits.
    void Transform(const Math::CMatrix4f& m);
};
