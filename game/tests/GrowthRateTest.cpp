/*
 * Tests how collected amounts become a growth percentage and how the percentage becomes stars.
 * GameTestContext takes targets and progress through SetTargets, which makes the growth model
 * compute its rate and announce it to the dispatcher. The stars test then moves the progress on
 * and calls UpdateGrowthRate before it reads the rate again. The static star calculation is also
 * tried by itself, with threshold lists that are empty or unsorted.
 */
#include "coretest/LogCapture.h"
#include "gametest/GameTestLevel.h"
#include "switcher/event/GrowthRateUpdatedEvent.h"
#include "switcher/model/GrowthRateModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// One level state and the rate expected from it. Targets and progress belong together by index,
// and growth is a whole percentage.
struct SGrowthCase
{
    const char* name;
    std::vector<unsigned int> targets;
    std::vector<int> progress;
    unsigned int growth;
};

// The amounts are summed over the targets before dividing: 5 of 10 and 10 of 10 make 15 of 20, so
// 75. Fractions are cut off, 1 of 97 giving 1. The rate is not capped at 100, and a negative sum
// gives 0.
const SGrowthCase GROWTH_CASES[] = {
    {"nothing collected", {10, 10}, {0, 0}, 0},
    {"half of one and all of the other", {10, 10}, {5, 10}, 75},
    {"every target reached", {20, 10}, {20, 10}, 100},
    {"every target reached, total 3", {1, 2}, {1, 2}, 100},
    {"every target reached, total 7", {7}, {7}, 100},
    {"every target reached, total 30", {15, 15}, {15, 15}, 100},
    // The quotient is taken first in float, so a few totals fall just short of 100.
    {"every target reached, total 97", {50, 47}, {50, 47}, 99},
    {"every target reached, total 99", {99}, {99}, 99},
    {"every target reached, total 171", {100, 71}, {100, 71}, 99},
    {"every target reached, total 194", {194}, {194}, 99},
    {"beyond the targets", {10}, {25}, 250},
    {"one piece of 97", {97}, {1}, 1},
    {"progress taken back below nothing", {10}, {-5}, 0},
    // A level without amounts has nothing to collect: it counts as fully grown.
    {"targets summing to 0", {}, {}, 100},
};

struct SStarsCase
{
    unsigned int growth;
    unsigned int stars;
};

// Expected with thresholds 10, 50 and 90. The values on both sides of each threshold show that
// reaching it exactly is enough: 49 gives one star, 50 gives two.
const SStarsCase STARS_CASES[] = {
    {0, 0}, {9, 0}, {10, 1}, {49, 1}, {50, 2}, {89, 2}, {90, 3}, {100, 3}, {250, 3},
};
} // namespace

TEST(GrowthRate, IsTheCollectedShareOfAllTargetAmounts)
{
    for (const SGrowthCase& c : GROWTH_CASES)
    {
        SCOPED_TRACE(c.name);
        GameTestContext context;
        std::vector<unsigned int> announced;
        // The listener has to be in place before SetTargets, which sends the announcement. The
        // comparison with a one-element vector below also fails if the rate is announced twice.
        context.dispatcher.AddEventListener(
            GrowthRateUpdatedEvent::UPDATED, [&announced](const Flash::Event& event)
            { announced.push_back(static_cast<const GrowthRateUpdatedEvent&>(event).growthRate); });
        LogCapture log;
        context.SetTargets(c.targets, c.progress);
        EXPECT_EQ(context.Growth().GetGrowthRate(), c.growth);
        EXPECT_EQ(announced, std::vector<unsigned int>{c.growth});
    }
}

TEST(GrowthRate, TargetsSummingToNothingAreReportedOnceAndDivideNothing)
{
    GameTestContext context;
    LogCapture log;
    context.SetTargets({}, {});
    // SetTargets has already computed the rate once, so this is the second time the sum is 0, and
    // still one message is allowed in total.
    context.Growth().UpdateGrowthRate();
    EXPECT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(context.Growth().GetGrowthRatePerProgressAmount(), 0);
    EXPECT_EQ(context.Growth().CalculateTotalItemTargetAmount(), 0);
}

TEST(GrowthRate, PerProgressAmountIsAnIntegerShare)
{
    // The expected values are 100 divided by the total amount, cut to an integer: 100/20 is 5,
    // 100/97 is 1, 100/150 is 0 and 100/3 is 33.
    const struct
    {
        std::vector<unsigned int> targets;
        int perProgress;
    } cases[] = {{{10, 10}, 5}, {{97}, 1}, {{150}, 0}, {{3}, 33}};
    for (const auto& c : cases)
    {
        GameTestContext context;
        context.SetTargets(c.targets, {});
        EXPECT_EQ(context.Growth().GetGrowthRatePerProgressAmount(), c.perProgress);
    }
}

TEST(GrowthRate, StarsAreTheHighestThresholdReached)
{
    GameTestContext context;
    context.SetThresholds({10, 50, 90});
    // With a single target of 100, the collected amount and the percentage are the same number.
    context.SetTargets({100}, {});
    for (const SStarsCase& c : STARS_CASES)
    {
        SCOPED_TRACE(c.growth);
        // The call adds to the progress, so the amount already there is subtracted first: going
        // from 10 to 49 adds 39.
        context.Progress().IncreaseItemTargetProgress(1, static_cast<int>(c.growth) -
                                                             context.Progress().GetItemTargetProgressAmount(1));
        context.Growth().UpdateGrowthRate();
        ASSERT_EQ(context.Growth().GetGrowthRate(), c.growth);
        EXPECT_EQ(context.Growth().GetNumberOfStars(), c.stars);
    }
}

TEST(GrowthRate, StarsWithoutThresholdsOrUnsortedThresholds)
{
    // The position of the threshold found decides the count. With {60, 20} and growth 30, the last
    // entry, 20, is reached and gives 2, although 60 is not; growth 10 reaches neither. The
    // threshold 0 is reached by growth 0.
    const struct
    {
        std::vector<unsigned int> thresholds;
        unsigned int growth;
        unsigned int stars;
    } cases[] = {
        {{}, 100, 0},
        {{0}, 0, 1},
        // The scan runs from the last threshold down and takes the first one reached.
        {{60, 20}, 30, 2},
        {{60, 20}, 10, 0},
    };
    for (const auto& c : cases)
    {
        CVector<unsigned int> thresholds;
        for (unsigned int threshold : c.thresholds)
            thresholds.PushBack(threshold);
        EXPECT_EQ(GrowthRateModel::CalculateNumberOfStars(c.growth, thresholds), c.stars);
    }
}
