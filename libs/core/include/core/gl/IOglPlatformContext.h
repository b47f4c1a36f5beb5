#pragma once
// The texture operations of one OpenGL version, behind the engine's GL context.

class CImage;

class IOglPlatformContext
{
public:
    virtual ~IOglPlatformContext() {}

    // The space-separated extension list.
    virtual const char* GetGLExtensionString() = 0;
    virtual unsigned int CreateTexture() = 0;
    // Deletes the texture and sets name to 0.
    virtual void DestroyTexture(unsigned int& name) = 0;
    // Uploads level 0 of the image; returns the bytes the texture is counted as using.
    virtual int SetTextureImageData(unsigned int name, const CImage& image, int packAlignment, int unpackAlignment,
                                    bool mipmaps) = 0;
    virtual void UpdateTextureImageData(unsigned int name, const CImage& image, int x, int y, int width, int height,
                                        int packAlignment, int unpackAlignment) = 0;
    virtual void GenerateMipMap(unsigned int name) = 0;
};
