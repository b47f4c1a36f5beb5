// Any bytes read as a JPEG and as a PNG picture give either the empty image or pixels of the
// size declared, within the engine's largest side and no more than the bytes can hold.
#include "core/base/CLog.h"
#include "core/image/CImage.h"
#include "core/image/CJpegDecoder.h"
#include "core/image/CPngDecoder.h"
#include "core/image/IImageDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
// The most pixels a byte may hold: the decoders allow a JPEG 1024 (a coded block takes at least
// a bit), and a 1-bit PNG packs eight pixels a byte into deflate's limit of 1032 to 1.
const uint64_t JPEG_PIXELS_PER_BYTE = 1024;
const uint64_t PNG_PIXELS_PER_BYTE = 8 * 1032;

void Check(IImageDecoder& decoder, size_t size, uint64_t pixelsPerByte)
{
    const CImage* image = decoder.GetImage();
    if (image->pixels == nullptr)
    {
        if (image->width != 0 || image->height != 0)
            std::abort();
        return;
    }
    if (image->width <= 0 || image->height <= 0 || image->width > CImage::MAX_SIDE ||
        image->height > CImage::MAX_SIDE ||
        static_cast<uint64_t>(image->width) * static_cast<uint64_t>(image->height) > size * pixelsPerByte)
        std::abort();
    // Every pixel byte is read, as the texture upload would.
    const size_t bytes = static_cast<size_t>(image->width) * static_cast<size_t>(image->height) *
                         static_cast<size_t>(CImage::GetBytesPerPixel(image->format));
    volatile unsigned int sum = 0;
    for (size_t i = 0; i < bytes; ++i)
        sum = sum + image->pixels[i];
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    // An exact copy: a read past the end is a fault the sanitizer sees.
    std::vector<unsigned char> bytes(data, data + size);
    const unsigned int length = static_cast<unsigned int>(bytes.size());
    CJpegDecoder jpeg(bytes.data(), length);
    Check(jpeg, size, JPEG_PIXELS_PER_BYTE);
    if (jpeg.GetImage()->pixels != nullptr && jpeg.GetImage()->format != CImage::FORMAT_RGB888)
        std::abort();
    CPngDecoder png(bytes.data(), length);
    Check(png, size, PNG_PIXELS_PER_BYTE);
    return 0;
}
