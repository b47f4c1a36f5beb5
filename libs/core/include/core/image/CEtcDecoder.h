#pragma once
// Reads PKM files: a 16-byte header giving the picture's size, then ETC1 blocks, copied
// unchanged so they reach GL compressed.

#include "core/image/CImage.h"
#include "core/image/IImageDecoder.h"

class CEtcDecoder : public IImageDecoder
{
public:
    static const unsigned int HEADER_SIZE = 16;

    CEtcDecoder(unsigned char* data, unsigned int length);
    ~CEtcDecoder() override;

    CImage* GetImage() override { return &image; }

    CImage DecodeEtc(unsigned char* data, unsigned int length);

private:
    CImage image;
};
