/*
 * Checks which layout suffix a screen size selects.
 */
#include "app/assetkit/TutorialLayoutSuffix.h"

#include "core/math/CVector2i.h"

#include <gtest/gtest.h>

#include <string>

TEST(TutorialLayoutSuffix, ScreenRatioChoosesTheLayout)
{
    struct SCase
    {
        int width;
        int height;
        const char* suffix;
    };
    // Swapping 1200 and 1920 gives the same suffix, so orientation does not matter. 100 x 300
    // matches no listed ratio and gets _16_9, while an empty size gets _3_2.
    const SCase cases[] = {
        {640, 960, "_3_2"},     {768, 1024, "_4_3"},    {640, 1136, "_16_9"}, {1200, 1920, "_16_10"},
        {1920, 1200, "_16_10"}, {600, 1024, "_128_75"}, {100, 300, "_16_9"},  {0, 0, "_3_2"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_STREQ(TutorialLayoutSuffix::Choose(Math::CVector2i(c.width, c.height)), c.suffix);
    }
}
