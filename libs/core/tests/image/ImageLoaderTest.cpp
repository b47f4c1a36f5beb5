/*
 * Checks how CImageLoader turns a path into an image: the ending of the name selects the decoder,
 * and "_hd" before it clears the standard definition flag. PNG and JPEG bytes come from fixture
 * files, while small builders make PVR, PKM and compressed files in memory. Each is written to a
 * temporary folder and loaded by path. A file that cannot be decoded gives an image without
 * pixels, but a path that cannot be read gives no image at all.
 */
#include "core/image/CImage.h"
#include "core/image/CImageLoader.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"
#include "coretest/TestData.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
typedef std::vector<unsigned char> SBytes;

// A missing fixture gives an empty vector and no error here; it shows up later as a failed decode.
SBytes ReadFixture(const char* name)
{
    std::ifstream file(TestDataPath(name), std::ios::binary);
    return SBytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A legacy PVR file of one square surface: 52-byte header, then the data.
SBytes Pvr(unsigned int side, unsigned int type, unsigned int bitsPerPixel, unsigned int alphaMask)
{
    // For example, side 8 at 4 bits gives 8 * 8 * 4 / 8 = 32 bytes of data and a file of 84.
    const unsigned int dataSize = side * side * bitsPerPixel / 8;
    const unsigned int header[13] = {52, side, side, 0,         type,       dataSize, bitsPerPixel,
                                     0,  0,    0,    alphaMask, 0x21525650, 1};
    SBytes file(52 + dataSize, 0);
    for (int i = 0; i < 13; ++i)
    {
        // PVR header words are stored low byte first.
        for (int b = 0; b < 4; ++b)
            file[i * 4 + b] = static_cast<unsigned char>(header[i] >> (8 * b));
    }
    return file;
}

SBytes Pkm(unsigned short width, unsigned short height)
{
    // The fixed 0, 4, 0, 4 is the size rounded up to whole blocks, so this suits pictures of up to
    // 4 x 4, which need the one 8-byte block added below. Unlike PVR, sizes are stored high byte
    // first.
    SBytes file = {'P', 'K', 'M', ' ', '1', '0', 0, 0, 0, 4, 0, 4};
    file.push_back(static_cast<unsigned char>(width >> 8));
    file.push_back(static_cast<unsigned char>(width));
    file.push_back(static_cast<unsigned char>(height >> 8));
    file.push_back(static_cast<unsigned char>(height));
    file.resize(file.size() + 8, 0);
    return file;
}

// The engine's compressed container: the size in decimal, a colon, a zlib stream.
SBytes Compressed(const SBytes& bytes)
{
    // An upper bound for the buffer. compress replaces it with the real length, and just that many
    // bytes are copied into the file.
    uLongf length = compressBound(bytes.size());
    SBytes stream(length);
    compress(stream.data(), &length, bytes.data(), bytes.size());
    // The number is the size before compression: an 84-byte PVR file starts with "84:".
    const std::string header = std::to_string(bytes.size()) + ":";
    SBytes file(header.begin(), header.end());
    file.insert(file.end(), stream.begin(), stream.begin() + static_cast<long>(length));
    return file;
}
} // namespace

TEST(ImageLoader, TheEndingPicksTheDecoder)
{
    const SBytes png = ReadFixture("textures/quarters.png");
    const SBytes jpeg = ReadFixture("textures/lone_rgb.jpg");
    struct SCase
    {
        const char* name;
        SBytes bytes;
        int format;
        int width;
        int standard;
        bool pixels;
    };
    // The two 0x19 files differ in their alpha mask: 1 is expected as RGBA and 0 as RGB.
    const SCase cases[] = {
        {"loader.png", png, CImage::FORMAT_RGBA8888, 2, 1, true},
        {"loader_hd.png", png, CImage::FORMAT_RGBA8888, 2, 0, true},
        {"loader.jpg", jpeg, CImage::FORMAT_RGB888, 8, 1, true},
        {"loader.pvr", Pvr(8, 0x19, 4, 1), CImage::FORMAT_PVRTC4_RGBA, 8, 1, true},
        {"loader_hd.pvr", Pvr(8, 0x18, 2, 0), CImage::FORMAT_PVRTC2_RGB, 8, 0, true},
        {"loader.pvretc", Pvr(4, 0x36, 4, 0), CImage::FORMAT_ETC1, 4, 1, true},
        {"loader.vrz", Compressed(Pvr(8, 0x19, 4, 0)), CImage::FORMAT_PVRTC4_RGB, 8, 1, true},
        {"loader.pkm", Pkm(4, 4), CImage::FORMAT_ETC1, 4, 1, true},
        // Endings are compared exactly; anything else is tried as PNG.
        {"loader.PNG", png, CImage::FORMAT_RGBA8888, 2, 1, true},
        {"loader.JPG", jpeg, CImage::FORMAT_RGBA8888, 0, 1, false},
    };
    const TempFolder folder;
    // Keeps the log quiet, as the JPEG data tried as PNG is expected to fail.
    LogCapture quiet;
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        const std::string path = folder.Write(test.name, std::string(test.bytes.begin(), test.bytes.end()));
        CImageLoader loader(path.c_str());
        CImage* image = loader.GetImage();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->pixels != nullptr, test.pixels);
        // Without pixels the format and width mean nothing, so they are skipped.
        if (test.pixels)
        {
            EXPECT_EQ(image->format, test.format);
            EXPECT_EQ(image->width, test.width);
        }
        // Checked for the failed decode too, since the flag comes from the name and not from the
        // content.
        EXPECT_EQ(image->standardDefinition, test.standard);
    }
}

TEST(ImageLoader, UnreadablePathsGiveNoImage)
{
    // Covers a cut-off ending, an empty path, a null pointer and a missing file. Each is expected
    // to log exactly one error.
    const char* paths[] = {"a.pn", "", nullptr, "/nonexistent/folder/picture.png"};
    for (const char* path : paths)
    {
        SCOPED_TRACE(path != nullptr ? path : "(null)");
        LogCapture log;
        CImageLoader loader(path);
        EXPECT_EQ(loader.GetImage(), nullptr);
        EXPECT_EQ(log.ErrorCount(), 1);
    }
}
