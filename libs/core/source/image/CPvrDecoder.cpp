/*
 * Turns the bytes of a PVR texture into a CImage whose pixels stay compressed. The constructor
 * does all the work: the header is read field by field, checked against the length of the data,
 * and the texture data after it is copied into a buffer of the image's own. The destructor frees
 * that image, so its pixels must not be used after the decoder is gone. A refused file is logged
 * and yields a CImage without pixels assigned.
 */
#include "core/image/CPvrDecoder.h"

#include "core/base/CLog.h"
#include "core/texture/CCompressedTexture.h"

#include <cstring>

namespace
{
// Putting the value together from single bytes makes it independent of the data's alignment and
// the processor's byte order: hex 34 00 00 00 gives 52.
unsigned int ReadLittleEndian32(const unsigned char* bytes)
{
    return static_cast<unsigned int>(bytes[0]) | static_cast<unsigned int>(bytes[1]) << 8 |
           static_cast<unsigned int>(bytes[2]) << 16 | static_cast<unsigned int>(bytes[3]) << 24;
}

// Reads 13 fields of 4 bytes, so the caller must have made sure that 52 bytes are there.
void ReadHeader(const unsigned char* data, SPVRTexHeader& header)
{
    unsigned int fields[13];
    for (int i = 0; i < 13; ++i)
        fields[i] = ReadLittleEndian32(data + i * 4);
    header.headerLength = fields[0];
    header.height = fields[1];
    header.width = fields[2];
    header.numMipmaps = fields[3];
    header.flags = fields[4];
    header.dataLength = fields[5];
    header.bpp = fields[6];
    header.bitmaskRed = fields[7];
    header.bitmaskGreen = fields[8];
    header.bitmaskBlue = fields[9];
    header.bitmaskAlpha = fields[10];
    header.pvrTag = fields[11];
    header.numSurfs = fields[12];
}
} // namespace

CPvrDecoder::CPvrDecoder(unsigned char* data, unsigned int length) : image(DecodePvr(data, length)) {}

CPvrDecoder::~CPvrDecoder() { image.Free(); }

// Needs a length of at least HEADER_SIZE, which DecodePvr checks first; a shorter one would wrap
// the subtraction below around.
bool CPvrDecoder::IsPvrHeaderValid(const SPVRTexHeader* header, unsigned int length) const
{
    if (header->pvrTag != PVR_TAG || header->headerLength != HEADER_SIZE)
    {
        CLog::Error("PVR: not a PVR header");
        return false;
    }
    if (header->dataLength != length - HEADER_SIZE)
    {
        CLog::Error("PVR: data size %u does not match the %u bytes after the header", header->dataLength,
                    length - HEADER_SIZE);
        return false;
    }
    if (header->bpp != 2 && header->bpp != 4)
    {
        CLog::Error("PVR: %u bits per pixel refused", header->bpp);
        return false;
    }
    // Checked before the size product so that a huge side cannot wrap it around to a match.
    if (header->width > static_cast<unsigned int>(CImage::MAX_SIDE) ||
        header->height > static_cast<unsigned int>(CImage::MAX_SIDE))
    {
        CLog::Error("PVR: size %u x %u refused", header->width, header->height);
        return false;
    }
    // Exactly one level is accepted: 256 x 256 at 4 bits per pixel must declare 256 * 256 * 4 / 8
    // = 32768 bytes. A size that also counts smaller mipmap levels fails here.
    if (header->dataLength != header->width * header->height * header->bpp / 8)
    {
        CLog::Error("PVR: data size %u is not one %u x %u level", header->dataLength, header->width, header->height);
        return false;
    }
    if (header->width != header->height)
    {
        CLog::Error("PVR: %u x %u is not square", header->width, header->height);
        return false;
    }
    // A power of two has a single bit set: 256 & 255 is 0, while 96 & 95 leaves 64.
    if ((header->width & (header->width - 1)) != 0)
    {
        CLog::Error("PVR: width %u is not a power of two", header->width);
        return false;
    }
    return true;
}

CImage CPvrDecoder::DecodePvr(unsigned char* data, unsigned int length)
{
    CImage result;
    if (data == nullptr || length < HEADER_SIZE)
    {
        CLog::Error("PVR: %u bytes are shorter than the header", length);
        return result;
    }
    SPVRTexHeader header;
    ReadHeader(data, header);
    if (!IsPvrHeaderValid(&header, length))
        return result;

    // Only the low byte of the flags names the pixel type; the bits above it are ignored.
    const unsigned int type = header.flags & 0xFF;
    // The mask is tested for being non-zero only, to choose between the RGBA and RGB formats; ETC1
    // takes no notice of it.
    const bool alpha = header.bitmaskAlpha != 0;
    const int side = static_cast<int>(header.width);
    unsigned int uploadSize;
    if (type == TYPE_PVRTC2)
    {
        result.format = alpha ? CImage::FORMAT_PVRTC2_RGBA : CImage::FORMAT_PVRTC2_RGB;
        uploadSize = CCompressedTexture::GetPVRTCDataSize(2, side, side);
    }
    else if (type == TYPE_PVRTC4)
    {
        result.format = alpha ? CImage::FORMAT_PVRTC4_RGBA : CImage::FORMAT_PVRTC4_RGB;
        uploadSize = CCompressedTexture::GetPVRTCDataSize(4, side, side);
    }
    else if (type == TYPE_ETC1)
    {
        result.format = CImage::FORMAT_ETC1;
        uploadSize = CCompressedTexture::GetETC1DataSize(side, side);
    }
    else
    {
        CLog::Error("PVR: pixel type 0x%x refused", type);
        return result;
    }

    // The upload reads whole blocks (at least 32 bytes for PVRTC), which tiny surfaces do not
    // fill; the tail is zeroed so GL never reads past the buffer.
    const unsigned int bufferSize = header.dataLength > uploadSize ? header.dataLength : uploadSize;
    // A 4 x 4 surface at 4 bits per pixel brings 8 bytes, so as PVRTC it gets a buffer of at least
    // 32 with zeros after the data.
    result.pixels = new unsigned char[bufferSize]();
    std::memcpy(result.pixels, data + HEADER_SIZE, header.dataLength);
    result.width = side;
    result.height = side;
    return result;
}
