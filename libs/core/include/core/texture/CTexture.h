#pragma once
// A GL texture shared through SP and made only by the texture manager. Its nominal size is the
// size sprites, panels and text work in; it differs from the pixel size of the GL texture when
// the picture was high-definition or scaled down.

#include "core/texture/CTextureResource.h"

class COglContext;

class CTexture
{
public:
    // Takes a new GL name from the context at once.
    CTexture(COglContext* context, unsigned int width, unsigned int height);
    CTexture(const CTexture&) = delete;
    CTexture& operator=(const CTexture&) = delete;

    // A new, empty GL name when there is none.
    void Create();
    // Deletes the GL name and forgets the last upload; the nominal size stays.
    void Destroy();

    CTextureResource& GetResource() { return resource; }
    const CTextureResource& GetResource() const { return resource; }
    // 0 while destroyed.
    unsigned int GetName() const { return resource.GetName(); }

    unsigned int GetWidth() const { return width; }
    unsigned int GetHeight() const { return height; }
    void SetSize(unsigned int newWidth, unsigned int newHeight)
    {
        width = newWidth;
        height = newHeight;
    }

    // Every pixel of the picture has alpha 255 (the bundle's texture properties say so), so
    // whatever samples it gets alpha 1.
    bool IsOpaque() const { return opaque; }
    void SetOpaque(bool on) { opaque = on; }

private:
    CTextureResource resource;
    unsigned int width;
    unsigned int height;
    bool opaque;
};
