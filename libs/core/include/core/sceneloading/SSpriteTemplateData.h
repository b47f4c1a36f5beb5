#pragma once
// The part of a texture a sprite shows and where its quad lies: texture coordinates at the
// box's minimum and maximum corners, whether the picture is stored turned by a quarter turn,
// the quad's rectangle in local units, and the picture's rectangle before an atlas trimmed it.

#include "core/math/CAABB.h"

struct SSpriteTemplateData
{
    SSpriteTemplateData()
        : s0(0.0f), t0(0.0f), s1(1.0f), t1(1.0f), rotated(false), box(0, 0, 64, 64), untrimmed(0, 0, 64, 64)
    {
    }

    // Narrows this texture rectangle to inner, whose coordinates are fractions of this one,
    // and places inner's box relative to this box's minimum. The untrimmed rectangle stays.
    void ApplyMapping(const SSpriteTemplateData& inner);

    float s0;
    float t0;
    float s1;
    float t1;
    bool rotated;
    CAABB box;
    CAABB untrimmed;
};
