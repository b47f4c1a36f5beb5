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
        {0, 0.0f}, {1 << 30, 0.5f}, {0x7FFFFFFF, 1.0f}, // rounds up to 2^31 when converted
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CRand::ToFloat(c.value), c.expected) << c.value;
}

TEST(Rand, DrawsStayInRange)
{
    for (int i = 0; i < 1000; ++i)
    {
        int value = CRand::Rand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, RAND_MAX);
        float fraction = CRand::RandFloat();
        ASSERT_GE(fraction, 0.0f);
        ASSERT_LE(fraction, 1.0f);
    }
}
