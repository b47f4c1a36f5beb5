/*
 * Places a sprite that is described relative to another one into the outer sprite's texture,
 * combining coordinates, rotation and box in place.
 */
#include "core/sceneloading/SSpriteTemplateData.h"

void SSpriteTemplateData::ApplyMapping(const SSpriteTemplateData& inner)
{
    const float ds = s1 - s0;
    const float dt = t1 - t0;
    // Inner coordinates are fractions of the outer range: outer 0.5 to 1 with inner 0.25 to 0.5
    // gives 0.625 to 0.75.
    float newS0 = s0 + ds * inner.s0;
    float newT0 = t0 + dt * inner.t0;
    float newS1 = s0 + ds * inner.s1;
    float newT1 = t0 + dt * inner.t1;
    if (inner.rotated)
    {
        // A picture turned inside a turned page comes out upright: undo the corner exchange.
        if (rotated)
        {
            const float s = newS0;
            newS0 = newS1;
            newS1 = s;
            const float t = newT0;
            newT0 = newT1;
            newT1 = t;
        }
        rotated = !rotated;
    }
    s0 = newS0;
    t0 = newT0;
    s1 = newS1;
    t1 = newT1;

    const CAABB outer = box;
    // The inner box is moved by the outer minimum corner and keeps its size.
    box = CAABB(outer.minX + inner.box.minX, outer.minY + inner.box.minY, outer.minX + inner.box.maxX,
                outer.minY + inner.box.maxY);
}
