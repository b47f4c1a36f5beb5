#pragma once
// Reads PVR files of the legacy 52-byte header holding exactly one square, power-of-two PVRTC
// or ETC1 surface; the compressed data is copied unchanged so it reaches GL compressed.

#include "core/image/CImage.h"
#include "core/image/IImageDecoder.h"

// The legacy PVR header: thirteen little-endian 32-bit fields.
struct SPVRTexHeader
{
    unsigned int headerLength;
    unsigned int height;
    unsigned int width;
    unsigned int numMipmaps;
    // The low byte is the pixel type.
    unsigned int flags;
    unsigned int dataLength;
    unsigned int bpp;
    unsigned int bitmaskRed;
    unsigned int bitmaskGreen;
    unsigned int bitmaskBlue;
    unsigned int bitmaskAlpha;
    unsigned int pvrTag;
    unsigned int numSurfs;
};

class CPvrDecoder : public IImageDecoder
{
public:
    static const unsigned int HEADER_SIZE = 52;
    static const unsigned int PVR_TAG = 0x21525650;
    static const unsigned int TYPE_PVRTC2 = 0x18;
    static const unsigned int TYPE_PVRTC4 = 0x19;
    static const unsigned int TYPE_ETC1 = 0x36;

    CPvrDecoder(unsigned char* data, unsigned int length);
    ~CPvrDecoder() override;

    CImage* GetImage() override { return &image; }

    CImage DecodePvr(unsigned char* data, unsigned int length);
    // Checks the header against the file length; refusals are logged.
    bool IsPvrHeaderValid(const SPVRTexHeader* header, unsigned int length) const;

private:
    CImage image;
};
