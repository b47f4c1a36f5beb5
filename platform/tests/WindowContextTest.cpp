#include "platform/CQGLWindowContext.h"

#include <gtest/gtest.h>

TEST(WindowContext, AWindowLargerThanTheDisplayShrinksKeepingItsAspect)
{
    struct SCase
    {
        int width;
        int height;
        int maxWidth;
        int maxHeight;
        int fittedWidth;
        int fittedHeight;
    };
    const SCase cases[] = {
        {540, 960, 1920, 1080, 540, 960},   // fits
        {540, 960, 1920, 960, 540, 960},    // fits exactly
        {540, 960, 1280, 720, 405, 720},    // too tall
        {2000, 500, 1000, 1000, 1000, 250}, // too wide
        {4000, 4000, 800, 600, 600, 600},   // both
        {10000, 1, 100, 100, 100, 1},       // never below one pixel
    };
    for (const SCase& test : cases)
    {
        int width = test.width;
        int height = test.height;
        CQGLWindowContext::FitInside(width, height, test.maxWidth, test.maxHeight);
        EXPECT_EQ(width, test.fittedWidth) << test.width << "x" << test.height;
        EXPECT_EQ(height, test.fittedHeight) << test.width << "x" << test.height;
    }
}
