/*
 * Checks how a window size is chosen, without opening a window: one function shrinks a size into
 * given bounds, the other takes its bounds from what the display reports. Both change width and
 * height in place, so each case sets them afresh before the call.
 */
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
    // Too tall: 720 / 960 is 0.75, and 540 becomes 405. When both sides are too large the tighter
    // bound decides, here 600. For 10000 x 1 the height would shrink to 0.01 and is held at 1.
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

TEST(WindowContext, TheWindowFitsTheUsableAreaOfTheDisplayTheServerReports)
{
    struct SCase
    {
        const char* name;
        int display[2];
        // 0 x 0 means that no size was reported, and it must not shrink the window.
        int usable[2];
        // With 900 usable rows the width is 540 * 900 / 960 = 506.25, which gives 506.
        int opened[2];
    };
    // 540 x 960 asked each time.
    const SCase cases[] = {
        {"a large display holds it", {1280, 1024}, {1280, 1024}, {540, 960}},
        {"a panel leaves too little height", {1280, 1024}, {1280, 900}, {506, 900}},
        {"a small display", {1024, 768}, {1024, 768}, {432, 768}},
        {"no usable area said", {1280, 1024}, {0, 0}, {540, 960}},
        {"a usable area past the display", {1024, 768}, {1280, 1024}, {432, 768}},
        {"no display size said", {0, 0}, {0, 0}, {540, 960}},
    };
    for (const SCase& test : cases)
    {
        int width = 540;
        int height = 960;
        CQGLWindowContext::ChooseSize(width, height, test.display[0], test.display[1], test.usable[0], test.usable[1]);
        EXPECT_EQ(width, test.opened[0]) << test.name;
        EXPECT_EQ(height, test.opened[1]) << test.name;
    }
}
