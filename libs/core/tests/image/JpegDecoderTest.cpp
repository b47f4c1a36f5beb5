/*
 * Runs CJpegDecoder over intact, cut, patched and damaged JPEG fixtures and checks the CImage it
 * hands back along with what it logs. Intact input has to give RGB888 pixels, grey pictures
 * included, while refused input has to give null pixels, a zero size and one logged error. Where
 * messages are checked, a LogCapture is opened before the decoder is built, so those raised during
 * construction count too. Pixels are compared within a tolerance, except where two decodes of the
 * same coded data are set against each other.
 */
#include "core/image/CJpegDecoder.h"
#include "coretest/ImageFixture.h"
#include "coretest/LogCapture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// Compares three consecutive bytes, one per channel, and leaves room for the loss in JPEG coding.
// An expected 200 accepts 194 to 206; one channel outside its range fails the whole pixel.
bool Near(const unsigned char* pixel, int r, int g, int b)
{
    const int tolerance = 6;
    return std::abs(pixel[0] - r) <= tolerance && std::abs(pixel[1] - g) <= tolerance &&
           std::abs(pixel[2] - b) <= tolerance;
}

// Finds the start-of-frame marker and overwrites the picture size it declares.
void PatchFrameSize(std::vector<unsigned char>& bytes, int width, int height)
{
    // The scan starts behind the two-byte start-of-image marker. The bound keeps i + 8, the last
    // byte written below, inside the buffer.
    for (size_t i = 2; i + 9 < bytes.size(); ++i)
    {
        // 0xC0 marks a baseline frame. A progressive file uses 0xC2, so patching one would end in
        // the failure at the bottom rather than change its size.
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0)
        {
            // Behind the marker come a two-byte segment length and one byte of sample precision,
            // so the height starts at offset 5 and the width at 7, high byte first. For 60000,
            // which is 0xEA60, the bytes are 0xEA and 0x60.
            bytes[i + 5] = static_cast<unsigned char>(height >> 8);
            bytes[i + 6] = static_cast<unsigned char>(height);
            bytes[i + 7] = static_cast<unsigned char>(width >> 8);
            bytes[i + 8] = static_cast<unsigned char>(width);
            return;
        }
    }
    ADD_FAILURE() << "no start-of-frame marker";
}
} // namespace

TEST(JpegDecoder, DecodesColourToRgb888)
{
    std::vector<unsigned char> bytes = ReadImageFixture("colour.jpg");
    CJpegDecoder decoder(bytes.data(), static_cast<unsigned int>(bytes.size()));
    const CImage* image = decoder.GetImage();
    ASSERT_NE(image->pixels, nullptr);
    EXPECT_EQ(image->format, CImage::FORMAT_RGB888);
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    EXPECT_EQ(image->standardDefinition, 1);
    EXPECT_TRUE(Near(image->pixels, 200, 40, 40));
    // The last pixel of the 16 x 8 picture: row 7, column 15 is pixel 127, at byte 381. A wrong
    // row stride or an upside-down picture would not put blue here.
    EXPECT_TRUE(Near(image->pixels + (7 * 16 + 15) * 3, 40, 40, 200));
}

TEST(JpegDecoder, WidensGreyToTheRgbItIsLabelledWith)
{
    std::vector<unsigned char> bytes = ReadImageFixture("grey.jpg");
    CJpegDecoder decoder(bytes.data(), static_cast<unsigned int>(bytes.size()));
    const CImage* image = decoder.GetImage();
    ASSERT_NE(image->pixels, nullptr);
    EXPECT_EQ(image->format, CImage::FORMAT_RGB888);
    ASSERT_EQ(image->width, 8);
    ASSERT_EQ(image->height, 8);
    // The last pixel lies 189 bytes in: only a buffer of three bytes per pixel holds it.
    EXPECT_TRUE(Near(image->pixels + 63 * 3, 180, 180, 180));
}

TEST(JpegDecoder, FlatPictureCodedTightlyStillDecodes)
{
    std::vector<unsigned char> bytes = ReadImageFixture("flat.jpg");
    // Capturing from warnings up makes the final check stricter: the decoder must not even grumble
    // about a valid file whose data is tiny beside its 3145728 bytes of pixels.
    LogCapture log(CLog::LEVEL_WARNING);
    CJpegDecoder decoder(bytes.data(), static_cast<unsigned int>(bytes.size()));
    const CImage* image = decoder.GetImage();
    ASSERT_NE(image->pixels, nullptr);
    EXPECT_EQ(image->width, 1024);
    EXPECT_EQ(image->height, 1024);
    EXPECT_TRUE(Near(image->pixels + (1024 * 1024 - 1) * 3, 90, 90, 90));
    EXPECT_TRUE(log.Messages().empty());
}

TEST(JpegDecoder, EveryCutBeforeTheEndMarkerIsRefusedWithOneError)
{
    // One scan, and several (coarse first, refined later): a cut between two scans loses no bit
    // of either but would still leave the picture unfinished.
    for (const char* name : {"stripes.jpg", "stripes_progressive.jpg"})
    {
        const std::vector<unsigned char> whole = ReadImageFixture(name);
        // Without this the unsigned size() - 2 used below could wrap around on a short or empty
        // fixture.
        ASSERT_GT(whole.size(), 2u);
        // The loop bound is only right if the fixture really ends in the end-of-image marker, with
        // no bytes behind it.
        ASSERT_EQ(whole[whole.size() - 2], 0xFF);
        ASSERT_EQ(whole[whole.size() - 1], 0xD9);
        // The longest cut keeps size() - 3 bytes, so at least one byte ahead of the marker is
        // gone. In a 100-byte file the cuts run from 1 to 97; keeping 98 would lose the marker
        // alone, which has to decode.
        for (size_t cut = 1; cut < whole.size() - 2; ++cut)
        {
            SCOPED_TRACE(testing::Message() << name << " cut at " << cut);
            LogCapture log(CLog::LEVEL_WARNING);
            // An exact copy, so a read past the cut is seen by the sanitizer.
            std::vector<unsigned char> bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
            CJpegDecoder decoder(bytes.data(), static_cast<unsigned int>(bytes.size()));
            EXPECT_EQ(decoder.GetImage()->pixels, nullptr);
            EXPECT_EQ(decoder.GetImage()->width, 0);
            EXPECT_EQ(log.ErrorCount(), 1);
            // Together with the error count this means the error is the only message: no warning
            // may come with it.
            EXPECT_EQ(log.Messages().size(), 1u);
        }
    }
}

TEST(JpegDecoder, AFileMissingOnlyItsEndMarkerDecodesWhole)
{
    for (const char* name : {"stripes.jpg", "stripes_progressive.jpg", "colour.jpg", "grey.jpg"})
    {
        std::vector<unsigned char> whole = ReadImageFixture(name);
        ASSERT_GT(whole.size(), 2u);
        // The expected image is reached through this decoder, so it has to stay alive for as long
        // as the inner loop compares against it.
        CJpegDecoder reference(whole.data(), static_cast<unsigned int>(whole.size()));
        const CImage* expected = reference.GetImage();
        ASSERT_NE(expected->pixels, nullptr) << name;
        const size_t pixelBytes = static_cast<size_t>(expected->width) * expected->height * 3;
        // Without the marker, and with its first byte only.
        for (size_t missing : {2, 1})
        {
            SCOPED_TRACE(testing::Message() << name << " without " << missing << " bytes");
            LogCapture log(CLog::LEVEL_WARNING);
            std::vector<unsigned char> bytes(whole.begin(), whole.end() - static_cast<std::ptrdiff_t>(missing));
            CJpegDecoder decoder(bytes.data(), static_cast<unsigned int>(bytes.size()));
            const CImage* image = decoder.GetImage();
            // The first captured message is added to the failure text, and read only if there is
            // one.
            ASSERT_NE(image->pixels, nullptr) << (log.Messages().empty() ? "" : log.Messages()[0]);
            EXPECT_EQ(image->width, expected->width);
            EXPECT_EQ(image->height, expected->height);
            EXPECT_EQ(image->format, CImage::FORMAT_RGB888);
            // An exact comparison is possible because both decoders work on the same coded data; a
            // missing row or an unfinished refinement would show up here.
            EXPECT_EQ(std::memcmp(image->pixels, expected->pixels, pixelBytes), 0);
            EXPECT_TRUE(log.Messages().empty());
        }
    }
}

TEST(JpegDecoder, MalformedDataGivesAnImageWithoutPixelsAndAnError)
{
    const std::vector<unsigned char> valid = ReadImageFixture("colour.jpg");
    std::vector<unsigned char> huge = valid;
    PatchFrameSize(huge, 60000, 60000);
    std::vector<unsigned char> empty = valid;
    // Only the width becomes zero, since colour.jpg is 8 pixels high already.
    PatchFrameSize(empty, 0, 8);
    std::vector<unsigned char> large = valid;
    PatchFrameSize(large, 8192, 8192);
    const std::vector<unsigned char> stripes = ReadImageFixture("stripes.jpg");
    std::vector<unsigned char> damaged = stripes;
    // A marker where coded data should be, halfway through the scan.
    damaged[damaged.size() / 2] = 0xFF;
    // Completes the pair FF D0, a restart marker, over two bytes of the scan. The length of the
    // file stays the same, so this case differs from a cut.
    damaged[damaged.size() / 2 + 1] = 0xD0;
    struct SMalformed
    {
        const char* name;
        std::vector<unsigned char> bytes;
        // Part of the error, where the refusal must come before any decoding.
        const char* logged;
    };
    const SMalformed cases[] = {
        {"start marker only", std::vector<unsigned char>(valid.begin(), valid.begin() + 2), nullptr},
        {"cut inside the header", std::vector<unsigned char>(valid.begin(), valid.begin() + 40), nullptr},
        {"not a JPEG", std::vector<unsigned char>(100, 'x'), nullptr},
        {"absurd size", huge, "60000 x 60000"},
        {"zero width", empty, nullptr},
        {"8192 x 8192 declared over a few hundred bytes", large, "8192 x 8192"},
        {"cut inside the pixels", std::vector<unsigned char>(stripes.begin(), stripes.begin() + stripes.size() * 2 / 3),
         nullptr},
        {"damaged scan", damaged, nullptr},
    };
    for (const SMalformed& test : cases)
    {
        SCOPED_TRACE(test.name);
        LogCapture log(CLog::LEVEL_ERROR);
        std::vector<unsigned char> bytes = test.bytes;
        CJpegDecoder decoder(bytes.data(), static_cast<unsigned int>(bytes.size()));
        const CImage* image = decoder.GetImage();
        EXPECT_EQ(image->pixels, nullptr);
        EXPECT_EQ(image->width, 0);
        EXPECT_EQ(image->height, 0);
        // A refused picture reports RGBA8888, not the RGB888 of a decoded one, so the format alone
        // does not tell that pixels exist.
        EXPECT_EQ(image->format, CImage::FORMAT_RGBA8888);
        EXPECT_EQ(log.ErrorCount(), 1);
        if (test.logged != nullptr)
        {
            EXPECT_TRUE(log.Contains(test.logged));
        }
    }
}

TEST(JpegDecoder, EveryFlippedByteDecodesOrIsRefusedSafely)
{
    const std::vector<unsigned char> valid = ReadImageFixture("stripes.jpg");
    LogCapture log(CLog::LEVEL_ERROR);
    for (size_t i = 0; i < valid.size(); ++i)
    {
        std::vector<unsigned char> bytes = valid;
        // Inverts all eight bits, so the byte is sure to differ from the original. Each round
        // starts from a fresh copy and damages one position.
        bytes[i] ^= 0xFF;
        CJpegDecoder decoder(bytes.data(), static_cast<unsigned int>(bytes.size()));
        const CImage* image = decoder.GetImage();
        // Either outcome is accepted as long as the image is consistent. The size is not compared
        // with the original because JPEG carries no checksum: a flipped size byte may still
        // describe a picture.
        if (image->pixels == nullptr)
            EXPECT_EQ(image->width * image->height, 0);
        else
            EXPECT_EQ(image->format, CImage::FORMAT_RGB888);
    }
}
