/*
 * Checks CTime against a clock that the tests move by hand. Elapsed time is the monotonic clock's
 * distance from Init, while the date comes from the wall clock and does not depend on Init.
 */
#include "core/platform/CTime.h"

#include "core/platform/CTimePlatform.h"

#include <gtest/gtest.h>

namespace
{
class CFakeSource : public CTimePlatform::ISource
{
public:
    double GetMonotonicSecs() override { return monotonic; }
    double GetSecsSince1970() override { return wall; }

    double monotonic = 100.0;
    double wall = 1700000000.75;
};

class TimeTest : public ::testing::Test
{
protected:
    // The source is static state pointing at a fixture member, so TearDown has to remove it before
    // that member is destroyed.
    void SetUp() override { CTimePlatform::SetSource(&source); }
    void TearDown() override { CTimePlatform::SetSource(nullptr); }

    CFakeSource source;
};
} // namespace

TEST_F(TimeTest, MeasuresFromInit)
{
    CTime::Init();
    EXPECT_EQ(CTime::GetMs(), 0u);
    EXPECT_EQ(CTime::GetSecs(), 0.0);

    struct SCase
    {
        double advance;
        uint64_t ms;
    };
    // Binary fractions keep the sums exact.
    const SCase cases[] = {{0.0078125, 7u}, {0.25, 257u}, {3600.0, 3600257u}};
    for (const SCase& c : cases)
    {
        // The advances add up, and milliseconds are cut, not rounded: 7.8125 gives 7, then
        // 257.8125 gives 257.
        source.monotonic += c.advance;
        EXPECT_EQ(CTime::GetMs(), c.ms) << c.advance;
        EXPECT_NEAR(CTime::GetSecs(), static_cast<double>(c.ms) / 1000.0, 0.001);
    }
}

TEST_F(TimeTest, WallClockIsIndependentOfInit)
{
    CTime::Init();
    // The fraction .75 is dropped, not rounded up.
    EXPECT_EQ(CTime::GetSecsSince1970(), 1700000000);
    source.monotonic += 50.0;
    CTime::Init();
    EXPECT_EQ(CTime::GetSecsSince1970(), 1700000000);
    source.wall = 1800000000.2;
    EXPECT_EQ(CTime::GetSecsSince1970(), 1800000000);
}

TEST_F(TimeTest, ClockGoingBackwardsReadsAsZero)
{
    CTime::Init();
    // Ten seconds before Init would be negative, which the unsigned milliseconds cannot hold.
    source.monotonic -= 10.0;
    EXPECT_EQ(CTime::GetMs(), 0u);
    EXPECT_EQ(CTime::GetSecs(), 0.0);
}

TEST(Time, SystemClockGivesTheDate)
{
    // Some time after 2020.
    EXPECT_GT(CTime::GetSecsSince1970(), 1577836800);
}
