/*
 * Pairs a GL texture resource with a recorded size; Create and Destroy check the name, so
 * repeating them does no harm.
 */
#include "core/texture/CTexture.h"

CTexture::CTexture(COglContext* context, unsigned int width, unsigned int height)
    : resource(context), width(width), height(height), opaque(false)
{
}

void CTexture::Create()
{
    if (resource.GetName() == 0)
        resource.Create();
}

void CTexture::Destroy()
{
    if (resource.GetName() != 0)
        resource.Destroy();
}
