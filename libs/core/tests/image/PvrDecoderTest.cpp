/*
 * Tests two decoders that hand on compressed texture blocks as they are, CPvrDecoder and
 * CEtcDecoder, with files built in memory. MakePvr turns a set of header fields into a file, and
 * With changes some of those fields, so each case states only how it differs from a valid one.
 * Accepted files must have their data copied byte for byte behind the header; refused ones must
 * give no pixels and one error. MakePkm does the same job for the ETC files, whose header is 16
 * bytes and not 52.
 */
#include "core/image/CEtcDecoder.h"
#include "core/image/CPvrDecoder.h"
#include "coretest/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// The defaults describe an acceptable file: an 8 x 8 surface at 4 bits per pixel, with 32 bytes of
// data behind a 52-byte header.
struct SPvrHeaderFields
{
    unsigned int headerLength = 52;
    unsigned int side = 8;
    unsigned int height = 0; // 0: square, the side
    unsigned int type = 0x19;
    unsigned int bpp = 4;
    unsigned int alphaMask = 0;
    unsigned int tag = 0x21525650;
    int dataDelta = 0;     // bytes added to (or cut from) the data after the header
    int declaredDelta = 0; // added to the declared data size
};

// Stores the low byte first, so 52 becomes 52, 0, 0, 0. The four bytes from the offset on must
// already exist, since nothing is appended.
void PutLittleEndian(std::vector<unsigned char>& bytes, size_t offset, unsigned int value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

std::vector<unsigned char> MakePvr(const SPvrHeaderFields& f)
{
    const unsigned int height = f.height != 0 ? f.height : f.side;
    // The product is 32-bit on purpose of the size case below: a side of 65536 wraps to 0, so that
    // file is just a header and needs no giant buffer.
    const unsigned int dataSize = f.side * height * f.bpp / 8;
    std::vector<unsigned char> bytes(52 + dataSize + f.dataDelta, 0);
    PutLittleEndian(bytes, 0, f.headerLength);
    // Height comes before width in this header.
    PutLittleEndian(bytes, 4, height);
    PutLittleEndian(bytes, 8, f.side);
    PutLittleEndian(bytes, 16, 0x8000 | f.type);
    // The declared size and the real one are moved separately. With only dataDelta at 4 the file
    // is longer than declared; with both at 8 they agree on 40 bytes, yet the surface needs 32.
    PutLittleEndian(bytes, 20, dataSize + f.declaredDelta);
    PutLittleEndian(bytes, 24, f.bpp);
    PutLittleEndian(bytes, 40, f.alphaMask);
    PutLittleEndian(bytes, 44, f.tag);
    PutLittleEndian(bytes, 48, 1);
    // Each data byte holds the low byte of its own offset, starting at 52, so a copy taken from
    // the wrong place does not match.
    for (size_t i = 52; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i);
    return bytes;
}

// Applies one change to a fresh set of defaults. A plain function pointer is enough because the
// lambdas passed in capture nothing.
SPvrHeaderFields With(void (*change)(SPvrHeaderFields&))
{
    SPvrHeaderFields fields;
    change(fields);
    return fields;
}

struct SPvrCase
{
    const char* name;
    SPvrHeaderFields fields;
    int format;
};

// The surface with side 0 is accepted as well: it has no data, but the test still wants a non-null
// pixel pointer for it.
const SPvrCase acceptedCases[] = {
    {"PVRTC 4 bpp", SPvrHeaderFields(), CImage::FORMAT_PVRTC4_RGB},
    {"PVRTC 4 bpp with alpha", With([](SPvrHeaderFields& f) { f.alphaMask = 0xFF; }), CImage::FORMAT_PVRTC4_RGBA},
    {"PVRTC 2 bpp",
     With(
         [](SPvrHeaderFields& f)
         {
             f.type = 0x18;
             f.bpp = 2;
         }),
     CImage::FORMAT_PVRTC2_RGB},
    {"PVRTC 2 bpp with alpha",
     With(
         [](SPvrHeaderFields& f)
         {
             f.type = 0x18;
             f.bpp = 2;
             f.alphaMask = 1;
         }),
     CImage::FORMAT_PVRTC2_RGBA},
    {"ETC1 in a PVR header", With([](SPvrHeaderFields& f) { f.type = 0x36; }), CImage::FORMAT_ETC1},
    {"empty surface", With([](SPvrHeaderFields& f) { f.side = 0; }), CImage::FORMAT_PVRTC4_RGB},
};

// The format of 0 is a filler that the refusal test does not read. Where the shape or the depth is
// wrong, the data size still fits it, such as 64 bytes for 8 x 16, so the size check cannot be
// what refuses the file.
const SPvrCase refusedCases[] = {
    {"wrong tag", With([](SPvrHeaderFields& f) { f.tag = 0x21525651; }), 0},
    {"wrong header size", With([](SPvrHeaderFields& f) { f.headerLength = 44; }), 0},
    {"trailing bytes", With([](SPvrHeaderFields& f) { f.dataDelta = 4; }), 0},
    {"mipmap chain",
     With(
         [](SPvrHeaderFields& f)
         {
             f.dataDelta = 8;
             f.declaredDelta = 8;
         }),
     0},
    {"data size beyond the file", With([](SPvrHeaderFields& f) { f.declaredDelta = 1000; }), 0},
    {"three bits per pixel", With([](SPvrHeaderFields& f) { f.bpp = 3; }), 0},
    {"not square", With([](SPvrHeaderFields& f) { f.height = 16; }), 0},
    {"not a power of two", With([](SPvrHeaderFields& f) { f.side = 12; }), 0},
    {"unknown pixel type", With([](SPvrHeaderFields& f) { f.type = 0x10; }), 0},
    // 65536 x 65536 x 4 bits wraps to 0 bytes in 32 bits and would match an empty surface.
    {"absurd size", With([](SPvrHeaderFields& f) { f.side = 65536; }), 0},
};
} // namespace

TEST(PvrDecoder, AcceptsOneSquareSurfaceAndCopiesItUnchanged)
{
    for (const SPvrCase& test : acceptedCases)
    {
        SCOPED_TRACE(test.name);
        std::vector<unsigned char> bytes = MakePvr(test.fields);
        CPvrDecoder decoder(bytes.data(), static_cast<unsigned int>(bytes.size()));
        const CImage* image = decoder.GetImage();
        ASSERT_NE(image->pixels, nullptr);
        EXPECT_EQ(image->format, test.format);
        EXPECT_EQ(image->width, static_cast<int>(test.fields.side));
        EXPECT_EQ(image->height, static_cast<int>(test.fields.side));
        EXPECT_EQ(image->standardDefinition, 1);
        EXPECT_TRUE(std::equal(bytes.begin() + 52, bytes.end(), image->pixels));
    }
}

TEST(PvrDecoder, RefusesAnythingButOneSurfaceWithAnError)
{
    for (const SPvrCase& test : refusedCases)
    {
        SCOPED_TRACE(test.name);
        std::vector<unsigned char> bytes = MakePvr(test.fields);
        LogCapture log(CLog::LEVEL_ERROR);
        CPvrDecoder decoder(bytes.data(), static_cast<unsigned int>(bytes.size()));
        const CImage* image = decoder.GetImage();
        EXPECT_EQ(image->pixels, nullptr);
        EXPECT_EQ(image->width, 0);
        EXPECT_EQ(image->format, CImage::FORMAT_RGBA8888);
        EXPECT_EQ(log.ErrorCount(), 1);
    }
}

TEST(PvrDecoder, ShorterThanTheHeaderIsRefused)
{
    std::vector<unsigned char> bytes = MakePvr(SPvrHeaderFields());
    LogCapture log(CLog::LEVEL_ERROR);
    // The buffer holds a complete valid file, but the length passed is one byte less than the
    // header, so the refusal must rest on the length alone.
    CPvrDecoder decoder(bytes.data(), 51);
    EXPECT_EQ(decoder.GetImage()->pixels, nullptr);
    EXPECT_EQ(log.ErrorCount(), 1);
}

namespace
{
// Builds a 16-byte header followed by patterned data. The picture size is at offsets 12 and 14,
// high byte first. The six bytes ahead of it stay zero, so a decoder taking the size from there
// would report 0 x 0.
std::vector<unsigned char> MakePkm(int width, int height, size_t dataLength)
{
    std::vector<unsigned char> bytes = {'P', 'K', 'M', ' ', '1', '0', 0, 0, 0, 0, 0, 0};
    bytes.push_back(static_cast<unsigned char>(width >> 8));
    bytes.push_back(static_cast<unsigned char>(width));
    bytes.push_back(static_cast<unsigned char>(height >> 8));
    bytes.push_back(static_cast<unsigned char>(height));
    for (size_t i = 0; i < dataLength; ++i)
        bytes.push_back(static_cast<unsigned char>(i * 7));
    return bytes;
}
} // namespace

TEST(EtcDecoder, ReadsThePictureSizeAndCopiesTheBlocks)
{
    struct SPkmCase
    {
        int width;
        int height;
        size_t dataLength;
    };
    // Blocks cover whole 4 x 4 tiles, so a 6 x 3 picture needs two blocks.
    const SPkmCase cases[] = {{8, 8, 32}, {6, 3, 16}, {4, 4, 24}, {0, 0, 0}};
    for (const SPkmCase& test : cases)
    {
        std::vector<unsigned char> bytes = MakePkm(test.width, test.height, test.dataLength);
        CEtcDecoder decoder(bytes.data(), static_cast<unsigned int>(bytes.size()));
        const CImage* image = decoder.GetImage();
        ASSERT_NE(image->pixels, nullptr);
        EXPECT_EQ(image->format, CImage::FORMAT_ETC1);
        EXPECT_EQ(image->width, test.width);
        EXPECT_EQ(image->height, test.height);
        EXPECT_TRUE(std::equal(bytes.begin() + 16, bytes.end(), image->pixels));
    }
}

TEST(EtcDecoder, ShortOrOversizedFilesAreRefusedWithAnError)
{
    std::vector<unsigned char> cutHeader = MakePkm(4, 4, 8);
    cutHeader.resize(10);
    // The first file ends inside the header, the second is one byte short of its 32, and 9000 x 4
    // would need 2250 blocks, or 18000 bytes, where 16 are present.
    const std::vector<unsigned char> cases[] = {
        cutHeader,
        MakePkm(8, 8, 31),
        MakePkm(9000, 4, 16),
    };
    for (const std::vector<unsigned char>& test : cases)
    {
        std::vector<unsigned char> bytes = test;
        LogCapture log(CLog::LEVEL_ERROR);
        CEtcDecoder decoder(bytes.data(), static_cast<unsigned int>(bytes.size()));
        EXPECT_EQ(decoder.GetImage()->pixels, nullptr);
        EXPECT_EQ(decoder.GetImage()->width, 0);
        EXPECT_EQ(log.ErrorCount(), 1);
    }
}
