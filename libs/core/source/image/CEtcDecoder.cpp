/*
 * Turns a PKM file in memory into a CImage whose pixels are still ETC1 blocks: the header is
 * checked and stripped, and the blocks are copied without being decoded. Refused input logs an
 * error and leaves the image empty, with null pixels and zero size.
 */
#include "core/image/CEtcDecoder.h"

#include "core/base/CLog.h"
#include "core/texture/CCompressedTexture.h"

#include <cstring>

CEtcDecoder::CEtcDecoder(unsigned char* data, unsigned int length) : image(DecodeEtc(data, length)) {}

CEtcDecoder::~CEtcDecoder() { image.Free(); }

CImage CEtcDecoder::DecodeEtc(unsigned char* data, unsigned int length)
{
    CImage result;
    if (data == nullptr || length < HEADER_SIZE)
    {
        CLog::Error("PKM: %u bytes are shorter than the header", length);
        return result;
    }
    // Bytes 12 to 15: the picture's width and height, big-endian; the padded size before them
    // is not needed.
    const int width = data[12] << 8 | data[13];
    // For example, the bytes 0x02 and 0x00 give 2 << 8 | 0, which is 512.
    const int height = data[14] << 8 | data[15];
    if (width > CImage::MAX_SIDE || height > CImage::MAX_SIDE)
    {
        CLog::Error("PKM: size %d x %d refused", width, height);
        return result;
    }
    const unsigned int dataLength = length - HEADER_SIZE;
    if (dataLength < CCompressedTexture::GetETC1DataSize(width, height))
    {
        CLog::Error("PKM: %u bytes of blocks are too few for %d x %d", dataLength, width, height);
        return result;
    }
    result.pixels = new unsigned char[dataLength];
    // Copied because the picture must outlive the input, which CImageLoader deletes right after
    // decoding.
    std::memcpy(result.pixels, data + HEADER_SIZE, dataLength);
    result.width = width;
    result.height = height;
    result.format = CImage::FORMAT_ETC1;
    return result;
}
