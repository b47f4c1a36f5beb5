#pragma once
// The GL context of every GL test: a headless OpenGL ES 2.0 context with a framebuffer of the
// asked size, current while the object lives, and its pixels read back as RGBA.

#include "core/platform/CHeadlessGLContext.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

typedef std::array<uint8_t, 4> SRgba;

class GLTestContext
{
public:
    GLTestContext(int width, int height);

    bool IsReady() const { return context.IsInitialised(); }
    int Width() const { return context.GetWidth(); }
    int Height() const { return context.GetHeight(); }
    CHeadlessGLContext& Context() { return context; }

    // The whole framebuffer, top row first, 4 bytes per pixel.
    std::vector<uint8_t> ReadPixels();
    // One pixel, x from the left and y from the top.
    SRgba Pixel(int x, int y);

private:
    CHeadlessGLContext context;
};

// A test fixture that gives each test a fresh context (64 x 64 unless asked) and fails when none
// can be made.
class GLTest : public ::testing::Test
{
protected:
    explicit GLTest(int width = 64, int height = 64) : gl(width, height) {}
    void SetUp() override { ASSERT_TRUE(gl.IsReady()) << "no headless OpenGL ES 2.0 context"; }

    GLTestContext gl;
};

// Channels within tolerance of each other; rasterisers may round differently.
testing::AssertionResult PixelNear(const SRgba& actual, const SRgba& expected, int tolerance = 1);
