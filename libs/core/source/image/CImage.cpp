/*
 * Supplies the basics of a picture: its empty state, bytes per pixel by format, the release of its
 * pixels, and a process-wide limit on side length that the JPEG decoder checks.
 */
#include "core/image/CImage.h"

#include <atomic>

namespace
{
// Pictures may be decoded off the main thread (downloads), while the context is made on it.
std::atomic<int> maxDecodedSide{CImage::DEFAULT_TEXTURE_SIDE};
} // namespace

CImage::CImage() : pixels(nullptr), width(0), height(0), standardDefinition(1), format(FORMAT_RGBA8888) {}

int CImage::GetBytesPerPixel(int format)
{
    switch (format)
    {
    case FORMAT_RGBA8888:
        return 4;
    case FORMAT_RGB888:
        return 3;
    case FORMAT_RGB565:
    case FORMAT_LA88:
    case FORMAT_RGBA4444:
    case FORMAT_RGBA5551:
        return 2;
    case FORMAT_A8:
    case FORMAT_L8:
        return 1;
    default:
        return 0;
    }
}

int CImage::GetMaxDecodedSide() { return maxDecodedSide.load(std::memory_order_relaxed); }

void CImage::SetMaxTextureSide(int side)
{
    if (side <= 0)
        side = DEFAULT_TEXTURE_SIDE;
    // Relaxed order is enough, because the number stands alone and guards no other data.
    maxDecodedSide.store(side < MAX_SIDE ? side : MAX_SIDE, std::memory_order_relaxed);
}

// Relies on the compressed formats being consecutive values, from FORMAT_PVRTC2_RGB to
// FORMAT_ETC1.
bool CImage::IsCompressed(int format) { return format >= FORMAT_PVRTC2_RGB && format <= FORMAT_ETC1; }

void CImage::Free()
{
    // The reset that follows nulls the pointer, so a second Free deletes nothing.
    delete[] pixels;
    *this = CImage();
}
