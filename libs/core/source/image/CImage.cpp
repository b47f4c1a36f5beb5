#include "core/image/CImage.h"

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

bool CImage::IsCompressed(int format) { return format >= FORMAT_PVRTC2_RGB && format <= FORMAT_ETC1; }

void CImage::Free()
{
    delete[] pixels;
    *this = CImage();
}
