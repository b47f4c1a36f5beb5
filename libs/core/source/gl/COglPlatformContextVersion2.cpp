/*
 * Carries out texture calls for OpenGL ES 2. An upload binds the texture, sets the pixel
 * alignment, translates the CImage format to GL terms and sends the pixels, with compressed
 * formats taking a path through CCompressedTexture. Neither the binding nor the alignment is put
 * back afterwards, so code that relies on them has to set them again.
 */
#include "core/gl/COglPlatformContextVersion2.h"

#include "core/base/CLog.h"
#include "core/gl/qgl.h"
#include "core/image/CImage.h"
#include "core/texture/CCompressedTexture.h"

namespace
{
struct SUploadFormat
{
    // Serves as internal format as well, since OpenGL ES 2 requires the two to be equal.
    GLenum format;
    GLenum type;
    // Used for the returned byte count alone; it has to agree with format and type.
    unsigned int bitsPerPixel;
};

// Uncompressed formats by CImage code; false for compressed and unknown codes.
bool GetUploadFormat(int code, SUploadFormat& upload)
{
    switch (code)
    {
    case CImage::FORMAT_RGBA8888:
        upload = {GL_RGBA, GL_UNSIGNED_BYTE, 32};
        return true;
    case CImage::FORMAT_RGB888:
        upload = {GL_RGB, GL_UNSIGNED_BYTE, 24};
        return true;
    case CImage::FORMAT_RGB565:
        upload = {GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16};
        return true;
    case CImage::FORMAT_A8:
        upload = {GL_ALPHA, GL_UNSIGNED_BYTE, 8};
        return true;
    case CImage::FORMAT_L8:
        upload = {GL_LUMINANCE, GL_UNSIGNED_BYTE, 8};
        return true;
    case CImage::FORMAT_LA88:
        upload = {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16};
        return true;
    case CImage::FORMAT_RGBA4444:
        upload = {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16};
        return true;
    case CImage::FORMAT_RGBA5551:
        upload = {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16};
        return true;
    default:
        return false;
    }
}

void BindAndAlign(unsigned int name, int packAlignment, int unpackAlignment)
{
    qglBindTexture(GL_TEXTURE_2D, name);
    qglPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    qglPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
}
} // namespace

const char* COglPlatformContextVersion2::GetGLExtensionString()
{
    return reinterpret_cast<const char*>(qglGetString(GL_EXTENSIONS));
}

unsigned int COglPlatformContextVersion2::CreateTexture()
{
    GLuint name = 0;
    qglGenTextures(1, &name);
    return name;
}

void COglPlatformContextVersion2::DestroyTexture(unsigned int& name)
{
    qglDeleteTextures(1, &name);
    name = 0;
}

int COglPlatformContextVersion2::SetTextureImageData(unsigned int name, const CImage& image, int packAlignment,
                                                     int unpackAlignment, bool mipmaps)
{
    BindAndAlign(name, packAlignment, unpackAlignment);
    unsigned int bits = 0;
    SUploadFormat upload;
    if (GetUploadFormat(image.format, upload))
    {
        // With null pixels GL still reserves storage of this size but leaves its content
        // undefined.
        qglTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(upload.format), image.width, image.height, 0, upload.format,
                      upload.type, image.pixels);
        bits = upload.bitsPerPixel;
        if (mipmaps)
        {
            qglGenerateMipmap(GL_TEXTURE_2D);
            // The mip chain is counted as a second copy of level 0: 64 x 64 RGBA8888 gives 64 * 64
            // * 64 / 8 = 32768 bytes instead of 16384.
            bits *= 2;
        }
    }
    else if (CImage::IsCompressed(image.format))
    {
        // Compressed data never gets mipmaps here; a missing buffer uploads nothing rather
        // than let GL read from null.
        if (image.pixels != nullptr)
        {
            switch (image.format)
            {
            case CImage::FORMAT_PVRTC2_RGB:
                CCompressedTexture::CompressedTexImage2DPVRTC(0, 2, false, image.width, image.height, image.pixels);
                break;
            case CImage::FORMAT_PVRTC2_RGBA:
                CCompressedTexture::CompressedTexImage2DPVRTC(0, 2, true, image.width, image.height, image.pixels);
                break;
            case CImage::FORMAT_PVRTC4_RGB:
                CCompressedTexture::CompressedTexImage2DPVRTC(0, 4, false, image.width, image.height, image.pixels);
                break;
            case CImage::FORMAT_PVRTC4_RGBA:
                CCompressedTexture::CompressedTexImage2DPVRTC(0, 4, true, image.width, image.height, image.pixels);
                break;
            // Every compressed format not named above is taken for ETC1.
            default:
                CCompressedTexture::CompressedTexImageETC1(image.width, image.height, image.pixels);
                break;
            }
        }
        bits = (image.format == CImage::FORMAT_PVRTC2_RGB || image.format == CImage::FORMAT_PVRTC2_RGBA) ? 2 : 4;
    }
    else if (mipmaps)
    {
        // For a format unknown here nothing is uploaded; the mipmaps come from what the texture
        // already holds, and the result is 0.
        qglGenerateMipmap(GL_TEXTURE_2D);
    }
    // Dividing last matters below 8 bits per pixel: 4 / 8 alone would be 0, while 4 * 64 * 64 / 8
    // is 2048.
    return static_cast<int>(bits * static_cast<unsigned int>(image.width) * static_cast<unsigned int>(image.height) /
                            8);
}

void COglPlatformContextVersion2::UpdateTextureImageData(unsigned int name, const CImage& image, int x, int y,
                                                         int width, int height, int packAlignment, int unpackAlignment)
{
    BindAndAlign(name, packAlignment, unpackAlignment);
    SUploadFormat upload;
    // Compressed and unknown formats are left out silently, with the texture already bound.
    if (!GetUploadFormat(image.format, upload))
        return;
    // GL reads width x height pixels from the image; a larger rectangle would read past it.
    if (width < 0 || height < 0 ||
        static_cast<long long>(width) * height > static_cast<long long>(image.width) * image.height)
    {
        CLog::Error("GL: update of %d x %d pixels from a %d x %d image refused", width, height, image.width,
                    image.height);
        return;
    }
    // x and y place the rectangle in the texture; the source is read from the start of the image,
    // width pixels to a row. An 8 x 8 update from a 4 x 16 image passes the check, as both hold 64
    // pixels.
    qglTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, upload.format, upload.type, image.pixels);
}

void COglPlatformContextVersion2::GenerateMipMap(unsigned int name)
{
    qglBindTexture(GL_TEXTURE_2D, name);
    qglGenerateMipmap(GL_TEXTURE_2D);
}
