/*
 * Converts a pixel rectangle to texture coordinates by dividing by the picture size, then swaps
 * the ends of each flipped axis.
 */
#include "core/sceneloading/SpriteCoordinates.h"

#include "core/math/CAABB.h"
#include "core/sceneloading/SSpriteTemplateData.h"

namespace SpriteCoordinates
{
void FromRectangle(SSpriteTemplateData& data, const CAABB& rectangle, float width, float height, ETexureFlip flip)
{
    // A size of 0 or less gives coordinates of 0 instead of a division by zero.
    const bool hasWidth = width > 0.0f;
    const bool hasHeight = height > 0.0f;
    data.s0 = hasWidth ? rectangle.minX / width : 0.0f;
    data.t0 = hasHeight ? rectangle.minY / height : 0.0f;
    data.s1 = hasWidth ? rectangle.maxX / width : 0.0f;
    data.t1 = hasHeight ? rectangle.maxY / height : 0.0f;
    // The flags are tested as bits, so both axes can flip at once; a range of 0.25 to 0.5 becomes
    // 0.5 to 0.25.
    if ((flip & TEXTURE_FLIP_U) != 0)
    {
        const float s = data.s0;
        data.s0 = data.s1;
        data.s1 = s;
    }
    if ((flip & TEXTURE_FLIP_V) != 0)
    {
        const float t = data.t0;
        data.t0 = data.t1;
        data.t1 = t;
    }
}
} // namespace SpriteCoordinates
