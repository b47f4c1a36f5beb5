/*
 * Writes a small RGBA picture with CPngWriter, reads the file back through CPngDecoder and expects
 * identical bytes, then checks that bad arguments and an unusable path are refused with a logged
 * error each.
 */
#include "core/image/CPngDecoder.h"
#include "core/image/CPngWriter.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

TEST(PngWriter, WrittenPictureDecodesToTheSamePixels)
{
    TempFolder folder;
    const std::string path = folder.Path() + "shot.png";
    // Opaque pixels survive the decoder's premultiplied round trip unchanged.
    const std::vector<unsigned char> rgba = {255, 0, 0, 255, 0,  255, 0,  255, 0,   0,   255, 255,
                                             1,   2, 3, 255, 10, 20,  30, 255, 200, 100, 50,  255};
    ASSERT_TRUE(CPngWriter::Write(path.c_str(), 3, 2, rgba.data()));

    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first iterator matter: without them the line would declare
    // a function instead of a vector.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    CPngDecoder decoder(bytes.data(), static_cast<unsigned int>(bytes.size()));
    const CImage* image = decoder.GetImage();
    ASSERT_NE(image->pixels, nullptr);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    // Fatal, because the comparison below reads four bytes per pixel and would run past the end of
    // a three-byte format.
    ASSERT_EQ(image->format, CImage::FORMAT_RGBA8888);
    EXPECT_EQ(std::vector<unsigned char>(image->pixels, image->pixels + rgba.size()), rgba);
}

TEST(PngWriter, RefusesMissingPixelsAndBadSizes)
{
    TempFolder folder;
    const std::string path = folder.Path() + "shot.png";
    const unsigned char pixel[4] = {1, 2, 3, 4};
    LogCapture log(CLog::LEVEL_ERROR);
    EXPECT_FALSE(CPngWriter::Write(path.c_str(), 1, 1, nullptr));
    EXPECT_FALSE(CPngWriter::Write(path.c_str(), 0, 1, pixel));
    EXPECT_FALSE(CPngWriter::Write(path.c_str(), 1, -1, pixel));
    // The arguments are valid here, but the folder does not exist, and the writer is expected to
    // fail rather than create it.
    EXPECT_FALSE(CPngWriter::Write((folder.Path() + "absent/shot.png").c_str(), 1, 1, pixel));
    // One capture spans the four calls, so each refusal has to log once.
    EXPECT_EQ(log.ErrorCount(), 4);
}
