#pragma once
// Uploads of compressed texture data to the bound 2D texture, and the byte counts those
// uploads read, so that decoders can hand out buffers at least that long.

class CCompressedTexture
{
public:
    // One PVRTC level: 2 or 4 bits per pixel, with or without alpha.
    static void CompressedTexImage2DPVRTC(int level, int bitsPerPixel, bool alpha, int width, int height,
                                          const void* data);
    // One ETC1 level (Mesa decodes ETC1, so unlike on devices without it the data is uploaded).
    static void CompressedTexImageETC1(int width, int height, const void* data);

    // bitsPerPixel x width x height / 8, but at least 32: PVRTC works on whole 4 x 4 (or
    // 8 x 4) blocks and GL reads a minimum of four of them.
    static unsigned int GetPVRTCDataSize(int bitsPerPixel, int width, int height);
    // Eight bytes per 4 x 4 block, partial blocks counted whole.
    static unsigned int GetETC1DataSize(int width, int height);
};
