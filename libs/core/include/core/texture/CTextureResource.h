#pragma once
// The GL side of one texture: its name, made and deleted through the GL context, and what the
// last upload put into it.

class COglContext;

class CTextureResource
{
public:
    // Takes a new GL name from the context.
    explicit CTextureResource(COglContext* context);
    // Deletes the GL name when there is one.
    ~CTextureResource();
    CTextureResource(const CTextureResource&) = delete;
    CTextureResource& operator=(const CTextureResource&) = delete;

    // A new GL name when there is none; no image is uploaded.
    void Create();
    // Deletes the GL name and forgets the last upload.
    void Destroy();

    // Filled by the GL context on every upload.
    void SetUpload(unsigned int byteSize, unsigned int pixelWidth, unsigned int pixelHeight, bool mipmaps);

    COglContext* GetContext() const { return context; }
    unsigned int GetName() const { return name; }
    unsigned int GetByteSize() const { return byteSize; }
    unsigned int GetPixelWidth() const { return pixelWidth; }
    unsigned int GetPixelHeight() const { return pixelHeight; }
    bool HasMipmaps() const { return mipmaps; }

private:
    COglContext* context;
    unsigned int name;
    unsigned int byteSize;
    unsigned int pixelWidth;
    unsigned int pixelHeight;
    bool mipmaps;
};
