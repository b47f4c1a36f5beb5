/*
 * Checks the headless context by clearing it to plain colours and reading pixels back: size,
 * orientation, loss, and life beside a second context. GL calls act on whichever context is
 * current, so a test with two must choose one before drawing.
 */
#include "core/gl/qgl.h"
#include "core/platform/CHeadlessGLContext.h"
#include "coretest/GLTestContext.h"
#include "coretest/LogCapture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

TEST_F(GLTest, ClearColourReadsBackEverywhere)
{
    qglClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    qglClear(GL_COLOR_BUFFER_BIT);
    std::vector<uint8_t> pixels = gl.ReadPixels();
    // 64 x 64 pixels of four bytes each.
    ASSERT_EQ(pixels.size(), 64u * 64u * 4u);
    // With 0 and 63 the two checks below visit all four corners. The colour is compared with a
    // tolerance, since 0.5 falls between 127 and 128.
    for (int corner : {0, 63})
    {
        EXPECT_TRUE(PixelNear(gl.Pixel(corner, corner), {255, 128, 0, 255}));
        EXPECT_TRUE(PixelNear(gl.Pixel(63 - corner, corner), {255, 128, 0, 255}));
    }
}

TEST_F(GLTest, ReadBackStartsAtTheTopRow)
{
    qglClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    qglClear(GL_COLOR_BUFFER_BIT);
    // GL's window y grows upwards: the scissor box covers the lower half of the picture.
    qglEnable(GL_SCISSOR_TEST);
    qglScissor(0, 0, 64, 32);
    qglClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    qglClear(GL_COLOR_BUFFER_BIT);
    qglDisable(GL_SCISSOR_TEST);
    // Row 0 is the top of the picture and kept the blue; row 63 lies inside the scissor box and
    // turned red.
    EXPECT_TRUE(PixelNear(gl.Pixel(10, 0), {0, 0, 255, 255}));
    EXPECT_TRUE(PixelNear(gl.Pixel(10, 63), {255, 0, 0, 255}));
}

TEST(HeadlessGLContext, ResizeChangesTheReadBackSize)
{
    GLTestContext gl(8, 4);
    ASSERT_TRUE(gl.IsReady());
    ASSERT_TRUE(gl.Context().Resize(16, 12));
    EXPECT_EQ(gl.Width(), 16);
    EXPECT_EQ(gl.Height(), 12);
    qglClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    qglClear(GL_COLOR_BUFFER_BIT);
    // The last pixel of the new size, which lies outside the former 8 x 4.
    EXPECT_TRUE(PixelNear(gl.Pixel(15, 11), {0, 255, 0, 255}));
}

TEST(HeadlessGLContext, RefusesEmptyOrHugeSizesWithAnError)
{
    const int sizes[][2] = {{0, 10}, {10, -1}, {100000, 4}};
    for (const auto& size : sizes)
    {
        // A new capture for each size, so that exactly one error is counted per refusal.
        LogCapture log(CLog::LEVEL_ERROR);
        CHeadlessGLContext context;
        EXPECT_FALSE(context.Init(size[0], size[1]));
        EXPECT_FALSE(context.IsInitialised());
        EXPECT_EQ(log.ErrorCount(), 1);
    }
}

TEST(HeadlessGLContext, DeinitTwiceLeavesNothingBehind)
{
    CHeadlessGLContext context;
    ASSERT_TRUE(context.Init(4, 4));
    context.Deinit();
    context.Deinit();
    EXPECT_FALSE(context.IsInitialised());
    EXPECT_EQ(context.GetFramebuffer(), 0u);
    EXPECT_EQ(context.GetWidth(), 0);
    // A context that was taken down can be set up again.
    ASSERT_TRUE(context.Init(4, 4));
}

TEST(HeadlessGLContext, TwoContextsLiveSideBySide)
{
    GLTestContext first(4, 4);
    GLTestContext second(4, 4);
    ASSERT_TRUE(first.IsReady());
    ASSERT_TRUE(second.IsReady());
    first.Context().MakeCurrent();
    qglClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    qglClear(GL_COLOR_BUFFER_BIT);
    second.Context().MakeCurrent();
    qglClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    qglClear(GL_COLOR_BUFFER_BIT);
    // The second context was current last, so Pixel has to read from its own context and not from
    // the current one.
    EXPECT_TRUE(PixelNear(first.Pixel(1, 1), {255, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(second.Pixel(1, 1), {0, 0, 255, 255}));
}

TEST(HeadlessGLContext, ALostContextTakesEveryNameAndKeepsItsSize)
{
    GLTestContext gl(8, 4);
    ASSERT_TRUE(gl.IsReady());
    GLuint texture = 0;
    qglGenTextures(1, &texture);
    qglBindTexture(GL_TEXTURE_2D, texture);
    // A generated name counts as a texture only once it has been bound, hence the bind above.
    ASSERT_TRUE(glIsTexture(texture));

    ASSERT_TRUE(gl.Context().LoseContext());
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_EQ(gl.Width(), 8);
    EXPECT_EQ(gl.Height(), 4);
    // The fresh framebuffer draws and reads back as before.
    qglClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    qglClear(GL_COLOR_BUFFER_BIT);
    EXPECT_TRUE(PixelNear(gl.Pixel(7, 3), {0, 255, 0, 255}));

    CHeadlessGLContext never;
    // A context that was never set up has nothing to lose and says so by returning false.
    EXPECT_FALSE(never.LoseContext());
}
