/*
 * Tests the format conversions and scalers of CTextureManager on tiny hand-made pictures, without
 * a GL context. MakeImage builds the input from raw bytes, and Values16 and Pixels read a result
 * back as 16-bit values or as bytes. The converters change the image they are given, while the
 * scalers return a new one, so a scaling test frees both input and result.
 */
#include "core/image/CImage.h"
#include "core/texture/CTextureManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
// An image owning a copy of bytes, as decoders hand them out (array new).
CImage MakeImage(int format, int width, int height, const std::vector<unsigned char>& bytes, int standard = 1)
{
    CImage image;
    image.format = format;
    image.width = width;
    image.height = height;
    image.standardDefinition = standard;
    // The test that asked for the image releases this buffer with Free.
    image.pixels = new unsigned char[bytes.size()];
    std::memcpy(image.pixels, bytes.data(), bytes.size());
    return image;
}

std::vector<unsigned char> Bytes16(const std::vector<uint16_t>& values)
{
    // Two bytes per value in the machine's own order. Values16 copies them back the same way, so
    // tests can write packed pixels as plain numbers.
    std::vector<unsigned char> bytes(values.size() * 2);
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

std::vector<uint16_t> Values16(const CImage& image)
{
    // Reads two bytes per pixel whatever the format says, so the image must be a 16-bit one.
    std::vector<uint16_t> values(static_cast<size_t>(image.width) * image.height);
    std::memcpy(values.data(), image.pixels, values.size() * 2);
    return values;
}

std::vector<unsigned char> Pixels(const CImage& image, int bytesPerPixel)
{
    return std::vector<unsigned char>(image.pixels, image.pixels + image.width * image.height * bytesPerPixel);
}
} // namespace

TEST(TextureImage, Rgb888BecomesRgb565)
{
    struct SCase
    {
        unsigned char r, g, b;
        uint16_t packed;
    };
    // Red, green and blue keep their top 5, 6 and 5 bits. (200, 40, 40) gives 200 >> 3 = 25, 40 >>
    // 2 = 10 and 40 >> 3 = 5, packed as 25 << 11 | 10 << 5 | 5 = 0xC945. (7, 3, 7) has only bits
    // that are dropped, so it becomes 0 and is not rounded up.
    const SCase cases[] = {
        {255, 255, 255, 0xFFFF}, {255, 0, 0, 0xF800},   {0, 255, 0, 0x07E0},
        {0, 0, 255, 0x001F},     {200, 40, 40, 0xC945}, {7, 3, 7, 0x0000},
    };
    for (const SCase& test : cases)
    {
        CImage image = MakeImage(CImage::FORMAT_RGB888, 1, 1, {test.r, test.g, test.b});
        CTextureManager::ConvertToRgb565(image);
        EXPECT_EQ(image.format, CImage::FORMAT_RGB565);
        EXPECT_EQ(Values16(image)[0], test.packed) << int(test.r) << " " << int(test.g) << " " << int(test.b);
        image.Free();
    }
}

TEST(TextureImage, Rgba8888BecomesRgba4444)
{
    // Each byte keeps its high four bits, red in the highest place: 0x12, 0x34, 0x56, 0x78 become
    // 0x1357.
    CImage image = MakeImage(CImage::FORMAT_RGBA8888, 2, 1, {0x12, 0x34, 0x56, 0x78, 255, 255, 255, 255});
    CTextureManager::ConvertToRgba4444(image);
    EXPECT_EQ(image.format, CImage::FORMAT_RGBA4444);
    EXPECT_EQ(Values16(image), (std::vector<uint16_t>{0x1357, 0xFFFF}));
    image.Free();
}

TEST(TextureImage, ConversionsLeaveOtherFormatsAlone)
{
    struct SCase
    {
        int format;
        bool to565;
    };
    // Each format is paired with a converter that does not take it.
    const SCase cases[] = {
        {CImage::FORMAT_RGBA8888, true},
        {CImage::FORMAT_A8, true},
        {CImage::FORMAT_RGB888, false},
        {CImage::FORMAT_RGB565, false},
    };
    for (const SCase& test : cases)
    {
        // Four bytes are enough for one pixel in each of these formats.
        CImage image = MakeImage(test.format, 1, 1, {1, 2, 3, 4});
        unsigned char* before = image.pixels;
        if (test.to565)
            CTextureManager::ConvertToRgb565(image);
        else
            CTextureManager::ConvertToRgba4444(image);
        EXPECT_EQ(image.format, test.format);
        // The same pointer shows that the buffer was not replaced by a copy either.
        EXPECT_EQ(image.pixels, before);
        image.Free();
    }
    // The right format and a size but no pixels: the conversion must not read 4 x 4 pixels through
    // a null pointer.
    CImage empty;
    empty.format = CImage::FORMAT_RGB888;
    empty.width = 4;
    empty.height = 4;
    CTextureManager::ConvertToRgb565(empty);
    EXPECT_EQ(empty.pixels, nullptr);
}

TEST(TextureImage, ScalingAveragesBlocksAndDropsRaggedEdges)
{
    // 3 x 3, factor 2: one pixel from the top-left block; the last row and column are ignored.
    CImage image = MakeImage(CImage::FORMAT_RGBA8888, 3, 3, {10, 0,  255, 255, 20, 0,  255, 255, 99, 99, 99, 99, //
                                                             30, 1,  0,   255, 41, 2,  0,   0,   99, 99, 99, 99, //
                                                             99, 99, 99,  99,  99, 99, 99,  99,  99, 99, 99, 99},
                             0);
    CImage half = CTextureManager::ResizeImage(image, 2);
    EXPECT_EQ(half.width, 1);
    EXPECT_EQ(half.height, 1);
    // The input was marked 0, high definition; at half its size it counts as a standard picture.
    EXPECT_EQ(half.standardDefinition, 1);
    EXPECT_EQ(half.format, CImage::FORMAT_RGBA8888);
    // (10+20+30+41)/4 = 25, (0+0+1+2)/4 = 0, 510/4 = 127, 765/4 = 191: rounded down.
    EXPECT_EQ(Pixels(half, 4), (std::vector<unsigned char>{25, 0, 127, 191}));
    half.Free();
    image.Free();
}

TEST(TextureImage, SixteenBitScalingAveragesEachField)
{
    struct SCase
    {
        int format;
        std::vector<uint16_t> block; // 2 x 2
        uint16_t average;
    };
    // In the second case each field is 15 in one pixel and 0 in the other three, and 15 / 4 = 3
    // gives 0x3333. Averaging the packed numbers instead would let fields spill into each other:
    // 0xFFFF / 4 is 0x3FFF.
    const SCase cases[] = {
        // Red 31 and 0, green 63 and 0, blue 1 and 2: (31+31)/4 = 15, 126/4 = 31, 6/4 = 1.
        {CImage::FORMAT_RGB565, {0xFFE1, 0xFFE1, 0x0002, 0x0002}, (15 << 11) | (31 << 5) | 1},
        {CImage::FORMAT_RGBA4444, {0xF000, 0x0F00, 0x00F0, 0x000F}, 0x3333},
        // Alpha (15 + 15 + 15 + 14) / 4 rounds down to 14.
        {CImage::FORMAT_RGBA4444, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFE}, 0xFFFE},
    };
    for (const SCase& test : cases)
    {
        CImage image = MakeImage(test.format, 2, 2, Bytes16(test.block));
        CImage half = test.format == CImage::FORMAT_RGB565 ? CTextureManager::ResizeImage565(image, 2)
                                                           : CTextureManager::ResizeImage4444(image, 2);
        EXPECT_EQ(half.format, test.format);
        ASSERT_EQ(half.width, 1);
        EXPECT_EQ(Values16(half)[0], test.average);
        half.Free();
        image.Free();
    }
}

TEST(TextureImage, ScalingWithoutPixelsGivesOnlyTheSize)
{
    CImage image;
    image.width = 101;
    image.height = 9;
    // 101 / 4 = 25 and 9 / 4 = 2, with the remainders dropped. Having no pixels is not an error
    // here, so the scaled size can be worked out without a buffer.
    CImage quarter = CTextureManager::ResizeImage(image, 4);
    EXPECT_EQ(quarter.width, 25);
    EXPECT_EQ(quarter.height, 2);
    EXPECT_EQ(quarter.pixels, nullptr);
}
