/*
 * Calls the mediator's static choice between the booster suggestion and the level's information
 * with plain values, so neither a level nor a screen has to be built.
 */
#include "switcher/view/SwitcherViewMediator.h"

#include <gtest/gtest.h>

using RetryDialog = SwitcherViewMediator::RetryDialog;

TEST(RetryDialog, SuggestionComesBackEveryThirdFailedAttempt)
{
    for (unsigned int failed = 0; failed <= 7; ++failed)
    {
        // Counts 0, 3 and 6 expect the suggestion, the other five counts the level's information.
        const RetryDialog expected = failed % 3 == 0 ? RetryDialog::SUGGESTED_BOOSTER : RetryDialog::LEVEL_INFO;
        EXPECT_EQ(expected, SwitcherViewMediator::ChooseRetryDialog(true, failed, false, 1500, true)) << failed;
    }
}

TEST(RetryDialog, LevelInfoUnlessTheBoosterIsOfferedUnownedPricedAndAffordable)
{
    const struct
    {
        const char* what;
        bool offerAllowed;
        bool owns;
        long long priceCents;
        bool canAfford;
        RetryDialog expected;
    } cases[] = {
        {"free suggestion", true, false, 0, true, RetryDialog::SUGGESTED_BOOSTER},
        {"priced", true, false, 1500, true, RetryDialog::SUGGESTED_BOOSTER},
        {"no price", true, false, -1, true, RetryDialog::LEVEL_INFO},
        {"cannot afford", true, false, 1500, false, RetryDialog::LEVEL_INFO},
        {"owned", true, true, 1500, true, RetryDialog::LEVEL_INFO},
        {"locked or unavailable", false, false, 1500, true, RetryDialog::LEVEL_INFO},
    };
    for (const auto& c : cases)
    {
        // All three counts are multiples of three, so a LEVEL_INFO row is due to its own column; a
        // price of 0 still suggests, -1 does not.
        for (unsigned int failed : {0u, 3u, 6u})
            EXPECT_EQ(c.expected, SwitcherViewMediator::ChooseRetryDialog(c.offerAllowed, failed, c.owns, c.priceCents,
                                                                          c.canAfford))
                << c.what << " at " << failed;
    }
}
