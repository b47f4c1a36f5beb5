#pragma once
// Decodes JPEG bytes with libjpeg into RGB888; grey pictures are widened to RGB so that the
// pixels always match the format. Damaged or truncated data, and a declared size its data
// cannot hold, give the empty image and one error.

#include "core/image/CImage.h"
#include "core/image/IImageDecoder.h"

class CJpegDecoder : public IImageDecoder
{
public:
    CJpegDecoder(unsigned char* data, unsigned int length);
    ~CJpegDecoder() override;

    CImage* GetImage() override { return &image; }

    static CImage DecodeJpeg(unsigned char* data, unsigned int length);

private:
    CImage image;
};
