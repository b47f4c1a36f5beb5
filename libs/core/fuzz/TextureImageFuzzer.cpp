// Pictures of any size, format and content go through the texture manager's conversions and
// box scaling without a fault and to the sizes the factor gives: first bytes format, width,
// height and factor, then the pixels.
#include "core/base/CLog.h"
#include "core/image/CImage.h"
#include "core/texture/CTextureManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

    const int formats[3] = {CImage::FORMAT_RGBA8888, CImage::FORMAT_RGB565, CImage::FORMAT_RGBA4444};
    CImage scaled[3] = {CTextureManager::ResizeImage(image.format == formats[0] ? image : CImage(), factor),
                        CTextureManager::ResizeImage565(image.format == formats[1] ? image : CImage(), factor),
                        CTextureManager::ResizeImage4444(image.format == formats[2] ? image : CImage(), factor)};
    for (int i = 0; i < 3; ++i)
    {
        // Whole blocks only: the size rounds down, and a picture with no block has no pixels.
        const bool given = image.format == formats[i] && factor >= 1;
        const int width = given ? image.width / factor : 0;
        const int height = given ? image.height / factor : 0;
        if (scaled[i].width != width || scaled[i].height != height || scaled[i].standardDefinition != 1 ||
            (scaled[i].pixels != nullptr) != (width > 0 && height > 0))
            std::abort();
        scaled[i].Free();
    }
    CTextureManager::ConvertToRgb565(image);
    CTextureManager::ConvertToRgba4444(image);
    image.Free();
    return 0;
}
