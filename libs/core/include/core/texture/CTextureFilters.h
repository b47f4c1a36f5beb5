#pragma once
// How a material samples one texture, as one byte: bits 0-2 the minification filter (0 nearest,
// 1 linear, 2 nearest-mipmap-nearest, 3 linear-mipmap-nearest, 4 nearest-mipmap-linear,
// 5 linear-mipmap-linear), bit 3 the magnification filter (0 nearest, 1 linear), bits 4 and 5
// clamp to edge across s and t (0 repeats). Bits 6-7 are left to their writers.

class CTextureFilters
{
public:
    // The bits the renderer reads and materials compare.
    static const unsigned char SAMPLING_BITS = 0x3F;

    CTextureFilters() : bits(0) {}
    explicit CTextureFilters(unsigned char bits) : bits(bits) {}

    int GetMinFilter() const { return bits & 7; }
    int GetMagFilter() const { return bits >> 3 & 1; }
    bool IsClampS() const { return (bits & 0x10) != 0; }
    bool IsClampT() const { return (bits & 0x20) != 0; }

    unsigned char bits;
};
