#include "core/image/CPngDecoder.h"
#include "coretest/ImageFixture.h"
#include "coretest/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct SPngCase
{
    const char* file;
    int format;
    int width;
    int height;
    std::vector<unsigned char> pixels;
};

const SPngCase pngCases[] = {
    {"grey.png", CImage::FORMAT_A8, 4, 2, {0, 64, 128, 255, 10, 20, 30, 40}},
    // Grey with alpha is composed over black into one byte.
    {"grey_alpha.png", CImage::FORMAT_A8, 2, 1, {200, 100}},
    {"rgb.png", CImage::FORMAT_RGB888, 3, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 100, 150, 200, 255, 255, 255}},
    // Straight alpha after the premultiplied round trip; fully transparent pixels go black.
    {"rgba.png", CImage::FORMAT_RGBA8888, 3, 1, {199, 99, 49, 128, 0, 0, 0, 0, 255, 255, 255, 255}},
    {"palette.png", CImage::FORMAT_RGB888, 2, 1, {255, 0, 0, 0, 0, 255}},
    {"palette_transparent.png", CImage::FORMAT_RGBA8888, 2, 1, {255, 0, 0, 255, 0, 0, 0, 0}},
    // 16-bit samples are scaled to 8 bits as they stand, never taken for linear light.
    {"grey16.png", CImage::FORMAT_A8, 4, 1, {0, 128, 255, 18}},
    {"rgb16.png", CImage::FORMAT_RGB888, 2, 1, {255, 128, 0, 18, 86, 154}},
    // Fewer than 8 bits per sample are widened to the full range.
    {"grey1.png", CImage::FORMAT_A8, 4, 1, {0, 255, 255, 0}},
    {"grey2.png", CImage::FORMAT_A8, 4, 1, {0, 85, 170, 255}},
    {"grey4.png", CImage::FORMAT_A8, 4, 1, {0, 85, 170, 255}},
    {"palette1.png", CImage::FORMAT_RGB888, 3, 1, {0, 255, 0, 255, 0, 0, 0, 255, 0}},
    {"palette2.png", CImage::FORMAT_RGB888, 4, 1, {9, 8, 7, 0, 0, 255, 0, 255, 0, 255, 0, 0}},
    {"palette4.png", CImage::FORMAT_RGB888, 2, 1, {9, 8, 7, 255, 0, 0}},
    // Packed near deflate's limit: the data holds the size its header declares.
    {"flat1.png", CImage::FORMAT_A8, 2048, 2048, {0, 0, 0, 0}},
};
} // namespace

TEST(PngDecoder, DecodesEachKindToItsFormat)
{
    for (const SPngCase& test : pngCases)
    {
        SCOPED_TRACE(test.file);
        std::vector<unsigned char> bytes = ReadImageFixture(test.file);
        ASSERT_FALSE(bytes.empty());
        CPngDecoder decoder(bytes.data(), static_cast<unsigned int>(bytes.size()));
        const CImage* image = decoder.GetImage();
        ASSERT_NE(image->pixels, nullptr);
        EXPECT_EQ(image->format, test.format);
        EXPECT_EQ(image->width, test.width);
        EXPECT_EQ(image->height, test.height);
        EXPECT_EQ(image->standardDefinition, 1);
        std::vector<unsigned char> pixels(image->pixels, image->pixels + test.pixels.size());
        EXPECT_EQ(pixels, test.pixels);
    }
}

TEST(PngDecoder, SixteenBitColourWithAlphaKeepsItsSamplesWithinOneStep)
{
    std::vector<unsigned char> bytes = ReadImageFixture("rgba16.png");
    CPngDecoder decoder(bytes.data(), static_cast<unsigned int>(bytes.size()));
    const CImage* image = decoder.GetImage();
    ASSERT_NE(image->pixels, nullptr);
    ASSERT_EQ(image->format, CImage::FORMAT_RGBA8888);
    // libpng reduces translucent 16-bit samples through its own premultiplied path, which
    // may round one step lower than the 8-bit round trip.
    const unsigned char expected[] = {255, 128, 0, 255, 255, 0, 0, 128};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(image->pixels[i], expected[i], 1) << "byte " << i;
}

TEST(PngDecoder, KeepsNothingOfTheInputBytes)
{
    std::vector<unsigned char> bytes = ReadImageFixture("rgb.png");
    CPngDecoder decoder(bytes.data(), static_cast<unsigned int>(bytes.size()));
    bytes.assign(bytes.size(), 0);
    EXPECT_EQ(decoder.GetImage()->pixels[0], 255);
}

TEST(PngDecoder, MalformedDataGivesAnImageWithoutPixelsAndAnError)
{
    const std::vector<unsigned char> valid = ReadImageFixture("rgb.png");
    std::vector<unsigned char> corrupted = valid;
    corrupted[valid.size() / 2] ^= 0xFF;
    struct SMalformed
    {
        const char* name;
        std::vector<unsigned char> bytes;
        // Part of the error, where the refusal must come before any decoding.
        const char* logged;
    };
    const SMalformed cases[] = {
        {"signature only", std::vector<unsigned char>(valid.begin(), valid.begin() + 8), nullptr},
        {"cut inside the header", std::vector<unsigned char>(valid.begin(), valid.begin() + 20), nullptr},
        {"cut inside the pixels", std::vector<unsigned char>(valid.begin(), valid.end() - 20), nullptr},
        {"flipped byte", corrupted, nullptr},
        {"not a PNG", std::vector<unsigned char>(64, 'x'), nullptr},
        {"absurd size", ReadImageFixture("huge_header.png"), nullptr},
        {"8192 x 8192 declared over a few rows", ReadImageFixture("large_header.png"), "8192 x 8192"},
    };
    for (const SMalformed& test : cases)
    {
        SCOPED_TRACE(test.name);
        LogCapture log(CLog::LEVEL_ERROR);
        std::vector<unsigned char> bytes = test.bytes;
        CPngDecoder decoder(bytes.data(), static_cast<unsigned int>(bytes.size()));
        EXPECT_EQ(decoder.GetImage()->pixels, nullptr);
        EXPECT_EQ(decoder.GetImage()->width, 0);
        EXPECT_EQ(log.ErrorCount(), 1);
        if (test.logged != nullptr)
        {
            EXPECT_TRUE(log.Contains(test.logged));
        }
    }
}

TEST(PngDecoder, NoDataGivesAnImageWithoutPixels)
{
    LogCapture log(CLog::LEVEL_ERROR);
    CPngDecoder decoder(nullptr, 0);
    EXPECT_EQ(decoder.GetImage()->pixels, nullptr);
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(PngDecoder, EveryFlippedByteDecodesOrIsRefusedSafely)
{
    const std::vector<unsigned char> valid = ReadImageFixture("rgba.png");
    LogCapture log(CLog::LEVEL_ERROR);
    for (size_t i = 0; i < valid.size(); ++i)
    {
        std::vector<unsigned char> bytes = valid;
        bytes[i] ^= 0xFF;
        CPngDecoder decoder(bytes.data(), static_cast<unsigned int>(bytes.size()));
        const CImage* image = decoder.GetImage();
        if (image->pixels == nullptr)
            EXPECT_EQ(image->width * image->height, 0);
        else
            EXPECT_EQ(image->width * image->height, 3);
    }
}
