/*
 * Uploads PVRTC and ETC1 pictures to the bound 2D texture, with the byte count that each format
 * needs.
 */
#include "core/texture/CCompressedTexture.h"

#include "core/gl/qgl.h"

void CCompressedTexture::CompressedTexImage2DPVRTC(int level, int bitsPerPixel, bool alpha, int width, int height,
                                                   const void* data)
{
    // The four PVRTC formats have consecutive values: 1 more selects 2 bits per pixel, 2 more adds
    // alpha.
    GLenum format = GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG;
    if (bitsPerPixel != 4)
        format += 1;
    if (alpha)
        format += 2;
    qglCompressedTexImage2D(GL_TEXTURE_2D, level, format, width, height, 0,
                            static_cast<GLsizei>(GetPVRTCDataSize(bitsPerPixel, width, height)), data);
}

void CCompressedTexture::CompressedTexImageETC1(int width, int height, const void* data)
{
    qglCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_ETC1_RGB8_OES, width, height, 0,
                            static_cast<GLsizei>(GetETC1DataSize(width, height)), data);
}

unsigned int CCompressedTexture::GetPVRTCDataSize(int bitsPerPixel, int width, int height)
{
    const unsigned int size = static_cast<unsigned int>(bitsPerPixel) * static_cast<unsigned int>(width) *
                              static_cast<unsigned int>(height) / 8;
    // PVRTC stores at least 32 bytes: 4 x 4 at 4 bits would be 8.
    return size < 32 ? 32 : size;
}

unsigned int CCompressedTexture::GetETC1DataSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    // Partial 4 x 4 blocks count whole, at 8 bytes each: 5 x 5 takes 2 x 2 blocks, 32 bytes.
    return static_cast<unsigned int>((width + 3) / 4) * static_cast<unsigned int>((height + 3) / 4) * 8;
}
