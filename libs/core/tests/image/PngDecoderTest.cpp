/*
 * Checks CPngDecoder on fixture files and on PNGs assembled in memory, from the pixel format
 * chosen for each kind of input to the refusal of broken or oversized pictures. A table pairs each
 * fixture with its expected format, size and leading bytes. The in-memory pictures go through
 * MakeZeroPng and AppendChunk, which give them valid checksums, so that their size is the one
 * thing left to refuse. That size limit depends on the current GL context, so the limit test sets
 * up a recorder and a context before decoding and takes them down in the opposite order.
 */
#include "core/gl/COglContext.h"
#include "core/image/CImage.h"
#include "core/image/CPngDecoder.h"
#include "coretest/GLCallRecorder.h"
#include "coretest/ImageFixture.h"
#include "coretest/LogCapture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// One fixture and what it must decode to. The pixel list may be shorter than the picture, since
// only the bytes listed are compared.
struct SPngCase
{
    const char* file;
    int format;
    int width;
    int height;
    std::vector<unsigned char> pixels;
};

// Low bit depths are stretched by a constant factor: 2-bit samples by 85, so 0, 1, 2, 3 become 0,
// 85, 170, 255, and 4-bit samples by 17, so 5 becomes 85. The premultiplied round trip loses a
// little: 200 at alpha 128 comes to about 100, and 100 * 255 / 128 truncates to 199.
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
        // Takes as many bytes as the case lists. For flat1.png those are the first four of 2048 x
        // 2048, while its size is still checked in full above.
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
    // Eight bytes are two RGBA pixels. The allowance of one applies in both directions and to the
    // alpha bytes too.
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(image->pixels[i], expected[i], 1) << "byte " << i;
}

TEST(PngDecoder, KeepsNothingOfTheInputBytes)
{
    std::vector<unsigned char> bytes = ReadImageFixture("rgb.png");
    CPngDecoder decoder(bytes.data(), static_cast<unsigned int>(bytes.size()));
    // Wipes the input after construction but before the image is asked for. The size is unchanged,
    // so the vector keeps its storage, and a decoder that still read from the old address would
    // find 0 where 255 is expected.
    bytes.assign(bytes.size(), 0);
    EXPECT_EQ(decoder.GetImage()->pixels[0], 255);
}

TEST(PngDecoder, MalformedDataGivesAnImageWithoutPixelsAndAnError)
{
    const std::vector<unsigned char> valid = ReadImageFixture("rgb.png");
    std::vector<unsigned char> corrupted = valid;
    // The flip leaves the length alone, so the damage has to be noticed from the contents.
    corrupted[valid.size() / 2] ^= 0xFF;
    struct SMalformed
    {
        const char* name;
        std::vector<unsigned char> bytes;
        // Part of the error, where the refusal must come before any decoding.
        const char* logged;
    };
    // The signature takes 8 bytes, and the header chunk's length and type another 8, so 20 bytes
    // end right after the width. Dropping the last 20 bytes removes the 12-byte end chunk and 8
    // bytes ahead of it.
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

namespace
{
// Appends one PNG chunk: payload length, four-letter type, payload, checksum. The type must have
// at least four characters, as exactly four are read from it. An empty payload is fine and gives a
// chunk of 12 bytes.
void AppendChunk(std::vector<unsigned char>& png, const char* type, const std::vector<unsigned char>& payload)
{
    const unsigned int length = static_cast<unsigned int>(payload.size());
    // PNG numbers go high byte first. A length of 300 is written as 0, 0, 1, 44.
    for (int shift = 24; shift >= 0; shift -= 8)
        png.push_back(static_cast<unsigned char>(length >> shift));
    // Type and payload are joined first because the checksum covers both, but not the length.
    std::vector<unsigned char> body(type, type + 4);
    body.insert(body.end(), payload.begin(), payload.end());
    png.insert(png.end(), body.begin(), body.end());
    const unsigned long crc = crc32(0, body.data(), static_cast<uInt>(body.size()));
    for (int shift = 24; shift >= 0; shift -= 8)
        png.push_back(static_cast<unsigned char>(crc >> shift));
}

// An RGBA picture of zeros: its data is a tiny fraction of its pixels.
std::vector<unsigned char> MakeZeroPng(unsigned int width, unsigned int height)
{
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    for (unsigned int value : {width, height})
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            header.push_back(static_cast<unsigned char>(value >> shift));
    }
    // The rest of the header: 8 bits per sample, colour type 6 for RGBA, then the standard
    // compression and filter methods and no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    AppendChunk(png, "IHDR", header);
    // Each row is preceded by one filter byte, hence the + 1: a 4096 x 4 picture needs (16384 + 1)
    // * 4 = 65540 bytes. The cast comes first so that the product is worked out in size_t.
    const std::vector<unsigned char> rows((static_cast<size_t>(width) * 4 + 1) * height, 0);
    // This is the worst case for the packed size. compress2 reads it as the room available and
    // replaces it with the length used, to which the buffer is then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<unsigned char> packed(packedSize);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // has to return a vector.
    EXPECT_EQ(compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), 9), Z_OK);
    packed.resize(packedSize);
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", {});
    return png;
}
} // namespace

TEST(PngDecoder, RefusesAPictureNoTextureCanHoldBeforeDecodingIt)
{
    struct SLimitCase
    {
        const char* what;
        // What the GL context says its largest texture is; 0 for no context.
        int maxTextureSize;
        unsigned int width;
        unsigned int height;
        bool decodes;
    };
    // The same side can pass or fail depending on the context: 4097 is too wide without one but
    // fits when the context reports 8192. A larger context does not lift the limit without end, as
    // 8193 is refused even under 16384.
    const SLimitCase cases[] = {
        {"no context, as wide as allowed", 0, 4096, 4, true},
        {"no context, one pixel wider", 0, 4097, 4, false},
        {"no context, one pixel taller", 0, 4, 4097, false},
        {"a context of small textures", 64, 64, 64, true},
        {"a context of small textures, one pixel wider", 64, 65, 64, false},
        {"a context of large textures", 8192, 4097, 4, true},
        {"a context of larger textures than pictures may be", 16384, 8193, 1, false},
    };
    for (const SLimitCase& test : cases)
    {
        SCOPED_TRACE(test.what);
        std::unique_ptr<GLCallRecorder> recorder;
        std::unique_ptr<COglContext> context;
        if (test.maxTextureSize > 0)
        {
            recorder = std::make_unique<GLCallRecorder>();
            // The limit is set before the context is built, so it is in place whenever the context
            // asks for it.
            recorder->SetMaxTextureSize(test.maxTextureSize);
            context = std::make_unique<COglContext>(OPENGL_ES_2_0);
        }
        std::vector<unsigned char> bytes = MakeZeroPng(test.width, test.height);
        // Opened only after the context and the picture are made, so that messages from setting
        // them up are not counted against the decoder.
        LogCapture log(CLog::LEVEL_ERROR);
        CPngDecoder decoder(bytes.data(), static_cast<unsigned int>(bytes.size()));
        const CImage* image = decoder.GetImage();
        if (test.decodes)
        {
            ASSERT_NE(image->pixels, nullptr);
            EXPECT_EQ(image->width, static_cast<int>(test.width));
            EXPECT_EQ(log.ErrorCount(), 0);
        }
        else
        {
            EXPECT_EQ(image->pixels, nullptr);
            EXPECT_EQ(image->width, 0);
            EXPECT_EQ(log.ErrorCount(), 1);
            // The error must name the refused size as the picture declares it, for example "65 x
            // 64".
            const std::string size = std::to_string(test.width) + " x " + std::to_string(test.height);
            EXPECT_TRUE(log.Contains(size.c_str()));
            EXPECT_TRUE(log.Contains("no texture"));
        }
        // The context goes first, while the recorder it was set up on still exists. If an
        // assertion returns early, the order of the declarations gives the same sequence.
        context.reset();
        recorder.reset();
        // The context's limit goes with it.
        EXPECT_EQ(CImage::GetMaxDecodedSide(), CImage::DEFAULT_TEXTURE_SIDE);
    }
}

TEST(PngDecoder, NoDataGivesAnImageWithoutPixels)
{
    // Null data with length zero is handled like any malformed file: no pixels and one error, not
    // a silent empty picture.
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
        // A picture that is still accepted must keep its 3 x 1 pixels. PNG guards the header chunk
        // with a checksum, so a flipped size byte leads to a refusal and not to another size.
        if (image->pixels == nullptr)
            EXPECT_EQ(image->width * image->height, 0);
        else
            EXPECT_EQ(image->width * image->height, 3);
    }
}
