#include "core/math/CAABB.h"

#include "core/math/CAABB3D.h"

CAABB::CAABB(const CAABB3D& box) : minX(box.minX), minY(box.minY), maxX(box.maxX), maxY(box.maxY) {}

void CAABB::Expand(const Math::CVector2f& p)
{
    if (p.x < minX)
        minX = p.x;
    if (p.x > maxX)
        maxX = p.x;
    if (p.y < minY)
        minY = p.y;
    if (p.y > maxY)
        maxY = p.y;
}

void CAABB::ExpandInDirection(const Math::CVector2f& d)
{
    if (d.x < 0.0f)
        minX += d.x;
    else
        maxX += d.x;
    if (d.y < 0.0f)
        minY += d.y;
    else
        maxY += d.y;
}
