#pragma once
// A decoded picture as the texture code receives it: pixel bytes, size, definition and pixel
// format. Held by value; the pixels belong to whoever made the image (a decoder) and are
// allocated with new[] so that the texture manager can replace them in place.

class CImage
{
public:
    enum EFormat
    {
        FORMAT_RGBA8888 = 1,
        FORMAT_RGB888 = 2,
        FORMAT_RGB565 = 3,
        FORMAT_A8 = 4,
        FORMAT_L8 = 5,
        FORMAT_LA88 = 6,
        FORMAT_RGBA4444 = 7,
        FORMAT_RGBA5551 = 8,
        FORMAT_PVRTC2_RGB = 9,
        FORMAT_PVRTC2_RGBA = 10,
        FORMAT_PVRTC4_RGB = 11,
        FORMAT_PVRTC4_RGBA = 12,
        FORMAT_ETC1 = 13,
    };

    // Decoders refuse pictures with a longer side: outside input (downloaded portraits) must
    // not make the game allocate without bound, and no GL texture is larger.
    static constexpr int MAX_SIDE = 8192;
    // Where no GL context says how large a texture may be: the smallest that common GL ES 2.0
    // devices take.
    static constexpr int DEFAULT_TEXTURE_SIDE = 4096;

    // The longest side a decoder accepts, checked before any pixel is decoded: a picture that
    // no texture can hold is refused while it costs nothing, however well it compresses. The
    // GL context sets it from its largest texture while it exists (never above MAX_SIDE); 0 or
    // less restores DEFAULT_TEXTURE_SIDE.
    static int GetMaxDecodedSide();
    static void SetMaxTextureSide(int side);

    // The empty image: no pixels, 0 x 0, standard definition, RGBA8888.
    CImage();

    // Bytes per pixel of an uncompressed format; 0 for compressed and unknown codes.
    static int GetBytesPerPixel(int format);
    static bool IsCompressed(int format);

    // Frees the pixels and returns to the empty image.
    void Free();

    unsigned char* pixels;
    int width;
    int height;
    // 1 for standard definition; 0 marks a high-definition picture shown at half its size.
    int standardDefinition;
    int format;
};
