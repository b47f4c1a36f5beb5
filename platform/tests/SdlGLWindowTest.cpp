#include "core/gl/qgl.h"
#include "platform/CSdlGLWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Needs a display: scripts/test gives it a virtual one (Xvfb) when there is none.
TEST(SdlGLWindow, OpensClearsAndPresents)
{
    if (!CSdlGLWindow::IsDisplayAvailable())
    {
        // scripts/test sets this when it started a virtual display: a skip would hide a fault.
        if (std::getenv("GRELL_REQUIRE_DISPLAY") != nullptr)
            FAIL() << "no display although one was started for the tests";
        GTEST_SKIP() << "no display";
    }
    CSdlGLWindow window;
    ASSERT_TRUE(window.Init("test", 64, 48));
    int width = 0;
    int height = 0;
    window.GetDrawableSize(width, height);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    qglClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    qglClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {0, 0, 0, 0};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[1], 255);
    window.Present();
    window.Deinit();
    window.Deinit();
    EXPECT_FALSE(window.IsInitialised());
}

TEST(SdlGLWindow, DeinitWithoutInitIsHarmless)
{
    CSdlGLWindow window;
    window.Deinit();
    EXPECT_FALSE(window.IsInitialised());
    int width = -1;
    int height = -1;
    window.GetDrawableSize(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}
