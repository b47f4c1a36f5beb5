/*
 * Checks how notes about the player's progress, kept in a RecentProgressionModel, are turned into
 * one RecentProgression and cleared from the model. The tests write facts through Model(), take
 * them over with TakeOver(), then read both the result and the model again. Both go through the
 * same locator, so the helper works on the very model the test has filled.
 */
#include "shared/model/RecentProgression.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"
#include "shell/model/LevelsModel.h"
#include "shell/model/RecentProgressionHelper.h"
#include "shell/model/RecentProgressionModel.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

namespace
{
class RecentProgressionTest : public ::testing::Test
{
protected:
    RecentProgressionTest()
    {
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<ILevelsModel, LevelsModel>(&levels);
        locator.RegisterSingleton<RecentProgressionModel, RecentProgressionModel>();
        // Ids 1 to 6 exist, which leaves 99 free to stand for an unknown level further down.
        for (unsigned int id = 1; id <= 6; ++id)
            levels.AddLevel(SP<Level>(new Level(id)));
    }

    RecentProgressionModel& Model() { return *locator.Resolve<RecentProgressionModel>(); }

    // Builds a new helper for each call, so whatever a second call still finds can come only from
    // the model.
    SP<RecentProgression> TakeOver()
    {
        RecentProgressionHelper helper(locator);
        return helper.CreateRecentProgressionAndResetProgressionModel();
    }

    // The dispatcher and the levels are registered unmanaged and declared before the locator, so
    // they are destroyed after it and outlive its pointers to them.
    Flash::EventDispatcher dispatcher;
    LevelsModel levels;
    Robotlegs::ServiceLocator locator;
};

TEST_F(RecentProgressionTest, AnUnlockedLevelMovesFromTheLevelBeforeItAndIsCleared)
{
    Model().SetRecentlyUnlockedLevelId(5);
    const SP<RecentProgression> progression = TakeOver();
    // The starting level is the unlocked id less one: 5 gives 4.
    EXPECT_EQ(progression->GetFromLevelId(), 4u);
    EXPECT_EQ(progression->GetToLevelId(), 5u);
    EXPECT_FALSE(progression->IsEmpty());
    EXPECT_EQ(Model().GetRecentlyUnlockedLevelId(), 0u);
}

TEST_F(RecentProgressionTest, TheFirstOrAnUnknownLevelStaysNotedAndMovesNowhere)
{
    // Level 1 has no level before it and 99 is not among the six, so neither gives a pair to move
    // between.
    for (unsigned int id : {1u, 99u})
    {
        Model().SetRecentlyUnlockedLevelId(id);
        // The second call shows that the first one left the note in the model.
        for (int call = 0; call < 2; ++call)
        {
            const SP<RecentProgression> progression = TakeOver();
            EXPECT_EQ(progression->GetFromLevelId(), 0u);
            EXPECT_EQ(progression->GetToLevelId(), 0u);
            EXPECT_TRUE(progression->IsEmpty());
            EXPECT_EQ(Model().GetRecentlyUnlockedLevelId(), id);
        }
    }
}

TEST_F(RecentProgressionTest, EveryFactIsHandedOverOnceAndListsKeepDuplicates)
{
    // The model keeps episode ids as text and the progression as numbers: "3" is read back as 3.
    Model().SetRecentlyUnlockedEpisodeId("3");
    Model().SetRecentlyCompletedAllLevelsInEpisodeId("2");
    Model().SetIncreasedNumberOfStarsOnLevelId(4);
    Model().AddRecentlyUnlockedBoosterId(2);
    Model().AddRecentlyUnlockedBoosterId(2);
    Model().AddCompletedCollaborationId(11);
    Model().SetHasRecentlyAddedCollectibles(true);
    Model().AddRecentlyCompletedCollection(1);

    const SP<RecentProgression> first = TakeOver();
    EXPECT_EQ(first->GetRecentlyUnlockedEpisodeId(), 3u);
    EXPECT_EQ(first->GetRecentlyCompletedAllLevelsInEpisodeId(), 2u);
    EXPECT_EQ(first->GetIncreasedNumberOfStarsOnLevelId(), 4u);
    // Asserted, not just expected, because the lines after it index into the list.
    ASSERT_EQ(first->GetUnlockedBoosterTypeIds().GetSize(), 2);
    EXPECT_EQ(first->GetUnlockedBoosterTypeIds()[0], 2u);
    EXPECT_EQ(first->GetUnlockedBoosterTypeIds()[1], 2u);
    ASSERT_EQ(first->GetCompletedCollaborationIds().GetSize(), 1);
    EXPECT_EQ(first->GetCompletedCollaborationIds()[0], 11);
    EXPECT_TRUE(first->GetHasRecentlyAddedCollectibles());
    EXPECT_EQ(first->GetRecentlyCompletedCollections().GetSize(), 1);
    EXPECT_FALSE(first->GetFriendsBeatenInfo());
    EXPECT_FALSE(first->GetFriendPassedInfo());

    // A cleared episode id reads as an empty string, not as "0".
    EXPECT_STREQ(Model().GetRecentlyUnlockedEpisodeId().Get(), "");
    EXPECT_STREQ(Model().GetRecentlyCompletedAllLevelsInEpisodeId().Get(), "");
    const SP<RecentProgression> second = TakeOver();
    EXPECT_TRUE(second->IsEmpty());
    // Checked apart from IsEmpty(), which does not take collections into account.
    EXPECT_EQ(second->GetRecentlyCompletedCollections().GetSize(), 0);
}

TEST_F(RecentProgressionTest, CompletedCollectionsAloneCountAsEmptyButAreCarried)
{
    Model().AddRecentlyCompletedCollection(2);
    const SP<RecentProgression> progression = TakeOver();
    EXPECT_TRUE(progression->IsEmpty());
    ASSERT_EQ(progression->GetRecentlyCompletedCollections().GetSize(), 1);
    EXPECT_EQ(progression->GetRecentlyCompletedCollections()[0], 2u);
    EXPECT_EQ(Model().GetRecentlyCompletedCollections().GetSize(), 0);
}
} // namespace
