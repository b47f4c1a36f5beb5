#include "core/math/CMtRandom.h"

#include "coretest/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

TEST(MtRandom, KnownFirstDrawForDefaultSeed)
{
    // The first raw output for 5489 is 3499211612; its low 31 bits are 1351727964.
    CMtRandom random(5489);
    EXPECT_EQ(random.GetNextInt(10), 4);
    CMtRandom large(5489);
    EXPECT_EQ(large.GetNextInt(INT_MAX), 1351727964);
}

TEST(MtRandom, MatchesStandardGeneratorAcrossRegenerations)
{
    struct SCase
    {
        unsigned int seed;
        int n;
    };
    const SCase cases[] = {{5489u, INT_MAX}, {5489u, 7}, {0u, 1000}, {123456789u, INT_MAX}, {0xFFFFFFFFu, 3}};
    for (const SCase& c : cases)
    {
        CMtRandom random(c.seed);
        std::mt19937 reference(c.seed);
        // 2000 draws cross the 624-word regeneration three times.
        for (int i = 0; i < 2000; ++i)
        {
            unsigned int expected =
                (static_cast<unsigned int>(reference()) & 0x7FFFFFFFu) % static_cast<unsigned int>(c.n);
            ASSERT_EQ(random.GetNextInt(c.n), static_cast<int>(expected)) << "seed " << c.seed << " draw " << i;
        }
    }
}

TEST(MtRandom, ReseededAfterAFewDrawsStartsTheSeedsSequence)
{
    CMtRandom random(1);
    for (int seed = 2; seed < 40; ++seed)
    {
        // Once past the words a first round makes as it goes.
        const int before = seed == 38 ? 300 : seed % 7;
        for (int i = 0; i < before; ++i)
            random.GetNextInt(INT_MAX);
        random.SetSeed(static_cast<unsigned int>(seed));
        std::mt19937 reference(static_cast<unsigned int>(seed));
        // A few draws, then one run over the end of the first round.
        const int draws = seed == 39 ? 700 : seed % 5;
        for (int i = 0; i < draws; ++i)
        {
            unsigned int expected = static_cast<unsigned int>(reference()) & 0x7FFFFFFFu;
            ASSERT_EQ(random.GetNextInt(INT_MAX), static_cast<int>(expected)) << "seed " << seed << " draw " << i;
        }
    }
}

TEST(MtRandom, ReseededGeneratorGivesTheStandardSequenceForEveryDrawCount)
{
    // The seeding is worked out as the draws reach it; the counts stop around the points
    // where a draw first reads further into it and around the ends of the first rounds.
    const int counts[] = {0, 1, 2, 3, 225, 226, 227, 228, 395, 396, 397, 398, 621, 622, 623, 624, 625, 1248, 1249};
    CMtRandom random(1);
    for (unsigned int seed = 0; seed < 40; ++seed)
    {
        const unsigned int value = seed * 2654435761u;
        for (int count : counts)
        {
            random.SetSeed(value);
            std::mt19937 reference(value);
            // One draw past the count shows the state the count left.
            for (int i = 0; i <= count; ++i)
            {
                unsigned int expected = static_cast<unsigned int>(reference()) & 0x7FFFFFFFu;
                ASSERT_EQ(random.GetNextInt(INT_MAX), static_cast<int>(expected))
                    << "seed " << value << " draw " << i << " of " << count;
            }
        }
    }
}

TEST(MtRandom, FloatsUseLow24BitsAndStayBelowOne)
{
    CMtRandom random(42);
    std::mt19937 reference(42);
    for (int i = 0; i < 1000; ++i)
    {
        float expected = static_cast<float>(static_cast<unsigned int>(reference()) & 0xFFFFFFu) / 16777216.0f;
        float value = random.GetNextFloat();
        ASSERT_EQ(value, expected);
        ASSERT_LT(value, 1.0f);
        ASSERT_GE(value, 0.0f);
    }
}

TEST(MtRandom, RangeDrawsOneNumber)
{
    CMtRandom random(7);
    CMtRandom twin(7);
    EXPECT_EQ(random.GetNextFloatInRange(2.0f, 2.0f), 2.0f);
    twin.GetNextFloat();
    EXPECT_EQ(random.GetNextFloat(), twin.GetNextFloat());

    for (int i = 0; i < 100; ++i)
    {
        float value = random.GetNextFloatInRange(-3.0f, 5.0f);
        ASSERT_GE(value, -3.0f);
        ASSERT_LT(value, 5.0f);
    }
}

TEST(MtRandom, ReseedingRestartsTheSequence)
{
    CMtRandom random(99);
    int first[5];
    for (int& value : first)
        value = random.GetNextInt(1000000);
    random.SetSeed(99);
    for (int value : first)
        EXPECT_EQ(random.GetNextInt(1000000), value);

    CMtRandom other(99);
    random.SetSeed(99);
    for (int i = 0; i < 700; ++i)
        ASSERT_EQ(random.GetNextInt(1 << 30), other.GetNextInt(1 << 30));
}

TEST(MtRandom, DegenerateBoundsGiveZeroWithoutDrawing)
{
    LogCapture quiet(CLog::LEVEL_NONE);
    CMtRandom random(5489);
    const int bounds[] = {1, 0, -1, INT_MIN};
    for (int n : bounds)
        EXPECT_EQ(random.GetNextInt(n), 0) << n;
    // Only the draw with bound 1 consumed an output.
    CMtRandom twin(5489);
    twin.GetNextInt(1);
    EXPECT_EQ(random.GetNextInt(INT_MAX), twin.GetNextInt(INT_MAX));
}
