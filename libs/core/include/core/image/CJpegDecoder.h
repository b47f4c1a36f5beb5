#pragma once
// Decodes JPEG bytes with libjpeg into RGB888; grey pictures are widened to RGB so that the
// pixels always match the format. Truncated data decodes with the missing rows filled in.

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
