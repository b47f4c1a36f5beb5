/*
 * Implements the texture interface with overrides alone and no data members: uploads receive the
 * texture name, the image and both pixel alignments as arguments, so the object itself remembers
 * nothing from one call to the next.
 */
#pragma once
// Texture creation and uploads for OpenGL ES 2.0, in every pixel format of CImage.

#include "core/gl/IOglPlatformContext.h"

class COglPlatformContextVersion2 : public IOglPlatformContext
{
public:
    const char* GetGLExtensionString() override;
    unsigned int CreateTexture() override;
    void DestroyTexture(unsigned int& name) override;
    int SetTextureImageData(unsigned int name, const CImage& image, int packAlignment, int unpackAlignment,
                            bool mipmaps) override;
    void UpdateTextureImageData(unsigned int name, const CImage& image, int x, int y, int width, int height,
                                int packAlignment, int unpackAlignment) override;
    void GenerateMipMap(unsigned int name) override;
};
