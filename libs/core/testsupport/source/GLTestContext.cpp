/*
 * Sets up a GL context of a given size for a test and reads the drawn picture back, whole or as
 * one pixel, to be compared within a tolerance.
 */
#include "coretest/GLTestContext.h"

#include <cstdlib>

GLTestContext::GLTestContext(int width, int height) { context.Init(width, height); }

std::vector<uint8_t> GLTestContext::ReadPixels()
{
    // The cast comes first so that the product is computed in size_t and not in int.
    std::vector<uint8_t> pixels(static_cast<size_t>(Width()) * Height() * 4);
    if (!pixels.empty())
        context.ReadPixels(pixels.data());
    return pixels;
}

SRgba GLTestContext::Pixel(int x, int y)
{
    // Reads the whole picture for one pixel; a test that checks many should call ReadPixels once.
    std::vector<uint8_t> pixels = ReadPixels();
    SRgba result = {0, 0, 0, 0};
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return result;
    // Four bytes per pixel, row after row: at width 10, pixel (3, 2) starts at byte (2 * 10 + 3) *
    // 4 = 92.
    const size_t offset = (static_cast<size_t>(y) * Width() + x) * 4;
    for (int i = 0; i < 4; ++i)
        result[i] = pixels[offset + i];
    return result;
}

testing::AssertionResult PixelNear(const SRgba& actual, const SRgba& expected, int tolerance)
{
    for (int i = 0; i < 4; ++i)
    {
        // The tolerance is inclusive and holds per channel, alpha too: with 2, 100 against 102
        // passes and 103 fails.
        if (std::abs(int(actual[i]) - int(expected[i])) > tolerance)
        {
            return testing::AssertionFailure()
                   << "pixel (" << int(actual[0]) << ", " << int(actual[1]) << ", " << int(actual[2]) << ", "
                   << int(actual[3]) << ") is not near (" << int(expected[0]) << ", " << int(expected[1]) << ", "
                   << int(expected[2]) << ", " << int(expected[3]) << ")";
        }
    }
    return testing::AssertionSuccess();
}
