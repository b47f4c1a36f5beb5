#include "core/image/CPngDecoder.h"

#include "core/base/CLog.h"

#include <png.h>

#include <cstring>

namespace
{
// Colour pictures with alpha are composed premultiplied and then divided back, as the
// device's image service does; the rounding of that round trip is kept so that pictures
// come out the same on both.
void RoundTripPremultiplied(unsigned char* pixels, unsigned int count)
{
    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned char* pixel = pixels + i * 4;
        const unsigned int alpha = pixel[3];
        for (int c = 0; c < 3; ++c)
        {
            const unsigned int premultiplied = (pixel[c] * alpha + 127) / 255;
            if (alpha == 0)
            {
                pixel[c] = 0;
                continue;
            }
            const int straight = static_cast<int>(premultiplied / (alpha / 255.0f));
            pixel[c] = static_cast<unsigned char>(straight > 255 ? 255 : straight);
        }
    }
}

// Deflate's ceiling: a 258-byte match coded in two bits.
const unsigned long long MAX_DEFLATE_RATIO = 1032;
// The signature, the header chunk's length and type, and its 13 bytes of fields.
const unsigned int HEADER_END = 8 + 8 + 13;

// Whether the data can hold the rows its header declares: their bytes before compression, at
// the file's own bit depth, cannot exceed what deflate makes of the whole file. Reads the
// header where a PNG must have it, first after the signature; libpng has checked it.
bool HoldsDeclaredRows(const unsigned char* data, unsigned int length, unsigned int width, unsigned int height)
{
    if (length < HEADER_END || std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    const unsigned int bitDepth = data[24];
    unsigned int samples = 1;
    switch (data[25])
    {
    case 2:
        samples = 3;
        break;
    case 4:
        samples = 2;
        break;
    case 6:
        samples = 4;
        break;
    default:
        break;
    }
    // Each row starts with its filter byte; interlaced pictures only add to this.
    const unsigned long long rowBytes = (static_cast<unsigned long long>(width) * samples * bitDepth + 7) / 8 + 1;
    return rowBytes * height <= static_cast<unsigned long long>(length) * MAX_DEFLATE_RATIO;
}

// Grey pictures are drawn into a grey bitmap without alpha: transparent parts go black.
void ComposeGreyOnBlack(const unsigned char* greyAlpha, unsigned char* grey, unsigned int count)
{
    for (unsigned int i = 0; i < count; ++i)
        grey[i] = static_cast<unsigned char>((greyAlpha[i * 2] * greyAlpha[i * 2 + 1] + 127) / 255);
}
} // namespace

CPngDecoder::CPngDecoder(unsigned char* data, unsigned int length) : image(DecodePng(data, length)) {}

CPngDecoder::~CPngDecoder() { image.Free(); }

CImage CPngDecoder::DecodePng(const unsigned char* data, unsigned int length)
{
    CImage result;
    if (data == nullptr || length == 0)
    {
        CLog::Error("PNG: no data to decode");
        return result;
    }

    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, length))
    {
        CLog::Error("PNG: cannot read the header (%s)", png.message);
        png_image_free(&png);
        return result;
    }
    const unsigned int maxSide = static_cast<unsigned int>(CImage::GetMaxDecodedSide());
    if (png.width == 0 || png.height == 0 || png.width > maxSide || png.height > maxSide)
    {
        CLog::Error("PNG: size %u x %u refused (no texture is larger than %u per side)", png.width, png.height,
                    maxSide);
        png_image_free(&png);
        return result;
    }
    // Before the pixels are reserved: a header may claim far more rows than its data can hold.
    if (!HoldsDeclaredRows(data, length, png.width, png.height))
    {
        CLog::Error("PNG: size %u x %u refused for %u bytes", png.width, png.height, length);
        png_image_free(&png);
        return result;
    }

    const bool colour = (png.format & PNG_FORMAT_FLAG_COLOR) != 0;
    const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    const unsigned int count = png.width * png.height;
    int format;
    unsigned int channels;
    if (!colour)
    {
        format = CImage::FORMAT_A8;
        png.format = alpha ? PNG_FORMAT_GA : PNG_FORMAT_GRAY;
        channels = alpha ? 2 : 1;
    }
    else if (!alpha)
    {
        format = CImage::FORMAT_RGB888;
        png.format = PNG_FORMAT_RGB;
        channels = 3;
    }
    else
    {
        format = CImage::FORMAT_RGBA8888;
        png.format = PNG_FORMAT_RGBA;
        channels = 4;
    }

    // Without this libpng takes 16-bit samples for linear light and brightens them on the way
    // to 8 bits; pictures mean their samples as they stand.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;

    unsigned char* decoded = new unsigned char[count * channels];
    if (!png_image_finish_read(&png, nullptr, decoded, 0, nullptr))
    {
        CLog::Error("PNG: cannot decode the pixels (%s)", png.message);
        png_image_free(&png);
        delete[] decoded;
        return result;
    }

    if (format == CImage::FORMAT_RGBA8888)
    {
        RoundTripPremultiplied(decoded, count);
    }
    else if (format == CImage::FORMAT_A8 && alpha)
    {
        unsigned char* grey = new unsigned char[count];
        ComposeGreyOnBlack(decoded, grey, count);
        delete[] decoded;
        decoded = grey;
    }

    result.pixels = decoded;
    result.width = static_cast<int>(png.width);
    result.height = static_cast<int>(png.height);
    result.format = format;
    return result;
}
