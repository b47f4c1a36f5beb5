#pragma once
// Texture coordinates of a sprite from a rectangle in texture units, shared by templates and
// definitions.

#include "core/sceneloading/ETexureFlip.h"

class CAABB;
struct SSpriteTemplateData;

namespace SpriteCoordinates
{
// s = x / width and t = y / height, then flip bit 0 swaps s0 and s1 and bit 1 swaps t0 and t1.
// A width or height that is not positive gives 0 on that axis instead of a division by zero.
void FromRectangle(SSpriteTemplateData& data, const CAABB& rectangle, float width, float height, ETexureFlip flip);
} // namespace SpriteCoordinates
