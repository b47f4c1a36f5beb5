/*
 * Encodes RGBA pixels as a PNG in memory and passes the finished bytes to CAtomicFileWriter, so a
 * failed encoding never touches the target file. libpng runs twice over the same pixels: once to
 * learn the size, once to fill a buffer of that size.
 */
#include "core/image/CPngWriter.h"

#include "core/base/CLog.h"
#include "core/image/CImage.h"
#include "core/io/CAtomicFileWriter.h"

#include <png.h>

#include <cstdlib>
#include <cstring>

bool CPngWriter::Write(const char* path, int width, int height, const unsigned char* rgba)
{
    if (rgba == nullptr || width <= 0 || height <= 0 || width > CImage::MAX_SIDE || height > CImage::MAX_SIDE)
    {
        CLog::Error("CPngWriter: nothing to write to %s (%d x %d)", path != nullptr ? path : "(null)", width, height);
        return false;
    }

    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGBA;

    png_alloc_size_t size = 0;
    // Without an output buffer the call only works out the size. A row stride of 0 means tightly
    // packed rows, here width * 4 bytes each.
    if (!png_image_write_get_memory_size(png, size, 0, rgba, 0, nullptr))
    {
        CLog::Error("CPngWriter: cannot encode %s (%s)", path, png.message);
        png_image_free(&png);
        return false;
    }
    unsigned char* encoded = static_cast<unsigned char*>(std::malloc(size));
    if (encoded == nullptr || !png_image_write_to_memory(&png, encoded, &size, 0, rgba, 0, nullptr))
    {
        CLog::Error("CPngWriter: cannot encode %s (%s)", path, png.message);
        std::free(encoded);
        png_image_free(&png);
        return false;
    }
    const bool written = CAtomicFileWriter::Write(path, encoded, static_cast<unsigned int>(size));
    std::free(encoded);
    return written;
}
