#include "core/math/CRand.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(Rand, FloatFractionRoundsTopValuesToOne)
{
    struct SCase
    {
        int value;
        float expected;
    };
    const SCase cases[] = {
        {0, 0.0f},
        {1 << 30, 0.5f},
        {0x7FFFFFFF, 1.0f}, // rounds up to 2^31 when converted
        // The largest draw of this C library: the fractions span the whole of [0, 1].
        {RAND_MAX, 1.0f},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CRand::ToFloat(c.value), c.expected) << c.value;
}
