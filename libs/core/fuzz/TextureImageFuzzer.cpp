// Pictures of any size, format and content go through the texture manager's conversions and
// box scaling without a fault: first bytes format, width, height and factor, then the pixels.
#include "core/base/CLog.h"
#include "core/image/CImage.h"
#include "core/texture/CTextureManager.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    if (size < 4)
        return 0;
    CImage image;
    image.format = data[0] % 15;
    image.width = data[1] % 65;
    image.height = data[2] % 65;
    image.standardDefinition = data[3] & 1;
    const int factor = static_cast<int>(data[3] >> 1) % 6 - 1;
    data += 4;
    size -= 4;

    int bytesPerPixel = CImage::GetBytesPerPixel(image.format);
    if (bytesPerPixel == 0)
        bytesPerPixel = 1;
    const size_t needed = static_cast<size_t>(image.width) * image.height * bytesPerPixel;
    image.pixels = new unsigned char[needed > 0 ? needed : 1]();
    std::memcpy(image.pixels, data, needed < size ? needed : size);

    CImage scaled[3] = {
        CTextureManager::ResizeImage(image.format == CImage::FORMAT_RGBA8888 ? image : CImage(), factor),
        CTextureManager::ResizeImage565(image.format == CImage::FORMAT_RGB565 ? image : CImage(), factor),
        CTextureManager::ResizeImage4444(image.format == CImage::FORMAT_RGBA4444 ? image : CImage(), factor)};
    for (CImage& copy : scaled)
        copy.Free();
    CTextureManager::ConvertToRgb565(image);
    CTextureManager::ConvertToRgba4444(image);
    image.Free();
    return 0;
}
