/*
 * Picks the layout suffix whose aspect ratio is closest to a screen size, in either orientation.
 */
#include "app/assetkit/TutorialLayoutSuffix.h"

#include "core/math/CVector2i.h"

#include <cmath>
#include <cstdlib>

const char* const TutorialLayoutSuffix::SUFFIXES[COUNT] = {"_3_2", "_4_3", "_5_3", "_16_9", "_16_10", "_128_75"};

const char* TutorialLayoutSuffix::Choose(const Math::CVector2i& size)
{
    // The order has to match SUFFIXES, because one index serves both.
    static const float RATIOS[COUNT] = {1.5f, 4.0f / 3.0f, 5.0f / 3.0f, 16.0f / 9.0f, 1.6f, 128.0f / 75.0f};
    const int a = std::abs(size.x);
    const int b = std::abs(size.y);
    const int shorter = a < b ? a : b;
    const int longer = a < b ? b : a;
    // This avoids a division by zero.
    if (shorter == 0)
        return SUFFIXES[0];
    const float ratio = static_cast<float>(longer) / static_cast<float>(shorter);
    int nearest = 0;
    for (int i = 0; i < COUNT; ++i)
    {
        const float distance = std::fabs(RATIOS[i] - ratio);
        // A size of 1080 by 1920 gives 1.778 and returns "_16_9" here; 2400 by 1080 gives 2.222,
        // matches none and ends at the nearest, again "_16_9".
        if (distance < 0.01f)
            return SUFFIXES[i];
        if (distance < std::fabs(RATIOS[nearest] - ratio))
            nearest = i;
    }
    return SUFFIXES[nearest];
}
