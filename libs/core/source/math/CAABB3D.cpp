/*
 * Keeps an axis-aligned box that starts out empty and grows to cover points. Transform rebuilds
 * the box through Expand from its eight moved corners.
 */
#include "core/math/CAABB3D.h"

#include "core/math/CMatrix4f.h"
#include "core/math/MathFunctions.h"

#include <limits>

// Min above max marks a box that holds no point yet.
CAABB3D::CAABB3D()
    : minX(std::numeric_limits<float>::max())
    , minY(std::numeric_limits<float>::max())
    , minZ(std::numeric_limits<float>::max())
    , maxX(-std::numeric_limits<float>::max())
    , maxY(-std::numeric_limits<float>::max())
    , maxZ(-std::numeric_limits<float>::max())
{
}

CAABB3D::CAABB3D(const Math::CVector3f& min, const Math::CVector3f& max)
    : minX(min.x), minY(min.y), minZ(min.z), maxX(max.x), maxY(max.y), maxZ(max.z)
{
}

void CAABB3D::Expand(const Math::CVector3f& p)
{
    Math::Widen(p.x, minX, maxX);
    Math::Widen(p.y, minY, maxY);
    Math::Widen(p.z, minZ, maxZ);
}

bool CAABB3D::operator==(const CAABB3D& other) const
{
    return minX == other.minX && minY == other.minY && minZ == other.minZ && maxX == other.maxX && maxY == other.maxY &&
           maxZ == other.maxZ;
}

// The result stays axis-aligned, so a rotation can enlarge it: a square from -1 to 1 turned by 45
// degrees spans about -1.41 to 1.41.
void CAABB3D::Transform(const Math::CMatrix4f& m)
{
    const Math::CVector3f corners[8] = {
        {minX, minY, minZ}, {maxX, minY, minZ}, {minX, maxY, minZ}, {maxX, maxY, minZ},
        {minX, minY, maxZ}, {maxX, minY, maxZ}, {minX, maxY, maxZ}, {maxX, maxY, maxZ},
    };
    // Restarts at the first moved corner, since growing the old extents would keep the
    // untransformed box inside the result.
    const Math::CVector3f first = m.TransformPoint(corners[0]);
    *this = CAABB3D(first, first);
    for (int i = 1; i < 8; ++i)
        Expand(m.TransformPoint(corners[i]));
}
