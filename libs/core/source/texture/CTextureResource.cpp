/*
 * Owns one texture name from a GL context and keeps the figures of its last upload. The destructor
 * calls the context, so the context must outlive this object.
 */
#include "core/texture/CTextureResource.h"

#include "core/gl/COglContext.h"

CTextureResource::CTextureResource(COglContext* context)
    : context(context), name(context->CreateTexture()), byteSize(0), pixelWidth(1), pixelHeight(1), mipmaps(false)
{
}

CTextureResource::~CTextureResource()
{
    if (name != 0)
        context->DestroyTexture(name);
}

void CTextureResource::Create()
{
    if (name == 0)
        name = context->CreateTexture();
}

void CTextureResource::Destroy()
{
    if (name == 0)
        return;
    context->DestroyTexture(name);
    // Back to the constructor's figures, with 1 by 1 rather than 0 as the empty size.
    mipmaps = false;
    byteSize = 0;
    pixelWidth = 1;
    pixelHeight = 1;
}

// Only records the figures; no GL call happens here.
void CTextureResource::SetUpload(unsigned int newByteSize, unsigned int newPixelWidth, unsigned int newPixelHeight,
                                 bool newMipmaps)
{
    byteSize = newByteSize;
    pixelWidth = newPixelWidth;
    pixelHeight = newPixelHeight;
    mipmaps = newMipmaps;
}
