#pragma once
// A decoder of one image file held in memory: it decodes once, when constructed, and keeps the
// image until it is destroyed. A failed decode leaves an image without pixels.

class CImage;

class IImageDecoder
{
public:
    IImageDecoder() = default;
    virtual ~IImageDecoder() {}
    IImageDecoder(const IImageDecoder&) = delete;
    IImageDecoder& operator=(const IImageDecoder&) = delete;

    // Never null.
    virtual CImage* GetImage() = 0;
};
