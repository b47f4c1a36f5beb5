#include "switcher/view/playback/PlaybackStepKinds.h"

#include "switcher/view/playback/step/StopMonitoringForInactivityPlaybackStep.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
std::set<std::string> Kinds()
{
    std::set<std::string> kinds;
    for (int i = 0; i < PlaybackStepKinds::GetCount(); ++i)
        kinds.insert(PlaybackStepKinds::GetName(i));
    return kinds;
}
} // namespace

// The game's and the library's steps are listed by the names a step prints for itself; the base
// every step shares and classes with a function left to subclasses are not kinds of their own.
TEST(PlaybackStepKinds, ListsTheStepsOfBothPackagesAsTheyNameThemselves)
{
    const std::set<std::string> kinds = Kinds();
    ASSERT_EQ(static_cast<int>(kinds.size()), PlaybackStepKinds::GetCount()) << "a kind listed twice";
    for (const char* known :
         {"SetSpawnedBoardObjectsFromFountPlaybackStep", "SwapItemsPlaybackStep", "StartHeroModePlaybackStep",
          "RecentLevelProgressionPlaybackStep", "GenericSwitcher::TimelineBasedPlaybackStep"})
        EXPECT_EQ(kinds.count(known), 1u) << known;
    EXPECT_EQ(kinds.count("GenericSwitcher::PlaybackStep"), 0u);
    EXPECT_EQ(kinds.count("PlaybackStep"), 0u);

    const StopMonitoringForInactivityPlaybackStep step(nullptr);
    EXPECT_EQ(kinds.count(step.GetStepName()), 1u) << step.GetStepName();
    EXPECT_EQ(PlaybackStepKinds::GetName(PlaybackStepKinds::GetCount()), nullptr);
    EXPECT_EQ(PlaybackStepKinds::GetName(-1), nullptr);
}

// A kind that others derive from and that nothing makes is a base; one that is also made is not.
TEST(PlaybackStepKinds, MarksTheKindsOnlyTheirSubclassesPlayAsBases)
{
    for (const char* base : {"BoardPlaybackStep", "ShowSwipePlaybackStep", "ShovelBoosterBasePlaybackStep"})
        EXPECT_TRUE(PlaybackStepKinds::IsBase(base)) << base;
    for (const char* made : {"ShovelBoosterDecreaseDestructibleHealthPlaybackStep", "SwapItemsPlaybackStep"})
        EXPECT_FALSE(PlaybackStepKinds::IsBase(made)) << made;
    EXPECT_FALSE(PlaybackStepKinds::IsBase(nullptr));
}
