/*
 * Keeps a 2D box that can be cut from a 3D box, grown to cover a point or stretched along a
 * direction.
 */
#include "core/math/CAABB.h"

#include "core/math/CAABB3D.h"
#include "core/math/MathFunctions.h"

CAABB::CAABB(const CAABB3D& box) : minX(box.minX), minY(box.minY), maxX(box.maxX), maxY(box.maxY) {}

void CAABB::Expand(const Math::CVector2f& p)
{
    Math::Widen(p.x, minX, maxX);
    Math::Widen(p.y, minY, maxY);
}

void CAABB::ExpandInDirection(const Math::CVector2f& d)
{
    // Only the side the direction faces moves: x from 0 to 2 with d.x = -1 becomes -1 to 2.
    if (d.x < 0.0f)
        minX += d.x;
    else
        maxX += d.x;
    if (d.y < 0.0f)
        minY += d.y;
    else
        maxY += d.y;
}
