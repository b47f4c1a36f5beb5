#include "core/platform/CReachability.h"

#include <gtest/gtest.h>

TEST(Reachability, OnlyTheReachableFlagWithoutAConnectionToMakeIsReachable)
{
    struct SCase
    {
        unsigned int flags;
        bool reachable;
    };
    const SCase cases[] = {{0, false}, {2, true}, {2 | 4, false}, {4, false}, {2 | 1 | 8, true}, {0xffffffffu, false}};
    for (const SCase& flagCase : cases)
        EXPECT_EQ(flagCase.reachable, Network::IsReachableFromFlags(flagCase.flags)) << flagCase.flags;
}

TEST(Reachability, FollowsTheSettingWhichIsOnlineByDefault)
{
    EXPECT_TRUE(Network::CReachability::IsInternetReachable());
    Network::SetReachabilitySetting(false);
    EXPECT_FALSE(Network::CReachability::IsInternetReachable());
    Network::InitReachability();
    EXPECT_FALSE(Network::CReachability::IsInternetReachable());
    Network::SetReachabilitySetting(true);
    EXPECT_TRUE(Network::CReachability::IsInternetReachable());
}
