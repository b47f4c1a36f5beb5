#pragma once
// Decodes PNG bytes with libpng into one of four formats: A8 for grey pictures (alpha images
// arrive this way), RGB888 for opaque colour, RGBA8888 with straight alpha otherwise.

#include "core/image/CImage.h"
#include "core/image/IImageDecoder.h"

class CPngDecoder : public IImageDecoder
{
public:
    CPngDecoder(unsigned char* data, unsigned int length);
    ~CPngDecoder() override;

    CImage* GetImage() override { return &image; }

private:
    static CImage DecodePng(const unsigned char* data, unsigned int length);

    CImage image;
};
