#pragma once
// Mirroring of a sprite's picture as bits: bit 0 swaps s0 and s1 (across the vertical axis),
// bit 1 swaps t0 and t1 (across the horizontal axis).

enum ETexureFlip
{
    TEXTURE_FLIP_NONE = 0,
    TEXTURE_FLIP_U = 1,
    TEXTURE_FLIP_V = 2,
    TEXTURE_FLIP_UV = 3,
};
