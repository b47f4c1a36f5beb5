#pragma once
// A 2D axis-aligned box: sprite rectangles, texture areas, clipping and scroll areas.

#include "core/math/CVector2f.h"

class CAABB3D;

class CAABB
{
public:
    float minX;
    float minY;
    float maxX;
    float maxY;

    CAABB() : minX(0.0f), minY(0.0f), maxX(0.0f), maxY(0.0f) {}
    CAABB(float minX, float minY, float maxX, float maxY) : minX(minX), minY(minY), maxX(maxX), maxY(maxY) {}
    // The x and y extents of the box.
    explicit CAABB(const CAABB3D& box);

    void Expand(const Math::CVector2f& p);
    // Grows the side the direction points to: negative components move the minimum.
    void ExpandInDirection(const Math::CVector2f& d);
};
