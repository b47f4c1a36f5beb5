/*
 * Checks how the shell finds out what a player has newly achieved. The levels model holds the
 * state last seen and the fake service holds the new one; when an update is announced, the shell
 * compares the two, records the differences in the recent progression model and then brings the
 * levels model up to date. Tests therefore change the service's side, or lock a level again in the
 * model, before they announce anything. An unlocked level also makes the shell clear the level
 * unlock booster on the service.
 */
#include "ShellFixture.h"
#include "shell/model/Booster.h"
#include "shell/model/BoosterDescription.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/Level.h"
#include "shell/model/LevelsModel.h"
#include "shell/model/RecentProgressionModel.h"
#include "shell/service/DerarServiceEvent.h"
#include "shell/service/DerarServiceLevelUpdatedEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A text that was never set may hold a null pointer, which a string comparison would not treat as
// equal to "".
std::string Text(const CString& text) { return text.Get() != nullptr ? text.Get() : ""; }

// A started context with levels 1 to 3 as the player last saw them: 1 played (score 100, one
// star), 2 unlocked and unplayed, 3 locked; episode 1 unlocked, episode 2 locked.
class RecentProgressionCommandsTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        Start();
        AddLevel(1, false, 100, 1);
        AddLevel(2, false, 0, 0);
        AddLevel(3, true, 0, 0);
        CVector<bool> episodes;
        episodes.PushBack(true);
        episodes.PushBack(false);
        Get<ILevelsModel>().SetIsEpisodeUnlocked(episodes);
        derar.episodes.PushBack(SP<EpisodeDefinition>(new EpisodeDefinition("1")));
        derar.episodes.PushBack(SP<EpisodeDefinition>(new EpisodeDefinition("2")));
        derar.episodeIdForLevels = "1";
        // The service starts as an exact copy of the model, so an update finds no changed level
        // until a test makes one differ.
        for (unsigned int id = 1; id <= 3; ++id)
        {
            const Level& level = *Get<ILevelsModel>().GetLevelById(id);
            derar.starLevels[id] = Derar::CStarLevel(static_cast<int>(id), static_cast<int>(level.GetScore()),
                                                     static_cast<int>(level.GetNumberOfStars()), level.IsLocked());
        }
    }

    void AddLevel(unsigned int id, bool locked, unsigned int score, unsigned int stars)
    {
        Get<ILevelsModel>().AddLevel(SP<Level>(
            new Level(id, "1", locked, CVector<unsigned int>(), score, stars, SP<Derar::AppToplistDto>(), 0)));
    }

    // The amount ends up in the fake's record of the clearing: two boosters of type 6108 are noted
    // as "6108x2".
    void GiveLevelUnlockBooster(int64_t amount)
    {
        Get<BoostersModel>().GetBoosters().PushBack(SP<Booster>(
            new Booster(SP<BoosterDescription>(new BoosterDescription(9, "Key", 6108, 5026, 0)), amount, true)));
    }

    void LevelsUpdated() { rootDispatcher.DispatchEvent(DerarServiceEvent(DerarServiceEvent::LEVELS_UPDATED)); }
    void LevelUpdated(unsigned int id)
    {
        rootDispatcher.DispatchEvent(DerarServiceLevelUpdatedEvent(DerarServiceLevelUpdatedEvent::LEVEL_UPDATED, id));
    }

    RecentProgressionModel& Progression() { return Get<RecentProgressionModel>(); }
};
} // namespace

TEST_F(RecentProgressionCommandsTest, AnUnlockAndAFirstScoreThatClosesTheEpisodeAreBothRecorded)
{
    // Level 3 was locked and without a score. Unlocked with 500 points and 2 stars, it yields
    // three records from one announcement: the unlock, the finished episode and the added stars.
    derar.starLevels[3] = Derar::CStarLevel(3, 500, 2, false);
    derar.lastLevelInEpisode = 3;
    LevelsUpdated();
    EXPECT_EQ(Progression().GetRecentlyUnlockedLevelId(), 3u);
    EXPECT_STREQ(Progression().GetRecentlyCompletedAllLevelsInEpisodeId().Get(), "1");
    EXPECT_EQ(Progression().GetIncreasedNumberOfStarsOnLevelId(), 3u);
}

// A replay of a level already scored never closes its episode again.
TEST_F(RecentProgressionCommandsTest, AReplayRecordsMoreStarsButNoCompletedEpisode)
{
    derar.starLevels[1] = Derar::CStarLevel(1, 900, 3, false);
    // Level 1 is made the last of its episode and goes from 1 star to 3. Its earlier score of 100
    // is what keeps the episode from being recorded as completed.
    derar.lastLevelInEpisode = 1;
    LevelsUpdated();
    EXPECT_EQ(Progression().GetIncreasedNumberOfStarsOnLevelId(), 1u);
    EXPECT_EQ(Text(Progression().GetRecentlyCompletedAllLevelsInEpisodeId()), "");
    EXPECT_EQ(Progression().GetRecentlyUnlockedLevelId(), 0u);
}

TEST_F(RecentProgressionCommandsTest, EpisodesUnlockedSinceAreRecorded)
{
    // The model already has episode 1 as unlocked, so just episode 2 is new.
    derar.unlockedEpisodes = {"1", "2"};
    LevelsUpdated();
    EXPECT_STREQ(Progression().GetRecentlyUnlockedEpisodeId().Get(), "2");
}

// Ids run from 1 to the number of levels: the highest level is handled like any other.
TEST_F(RecentProgressionCommandsTest, TheHighestLevelsSingleUpdateIsRecordedAndClearsTheUnlockBooster)
{
    GiveLevelUnlockBooster(2);
    derar.starLevels[3] = Derar::CStarLevel(3, 0, 0, false);
    // Id 4 is one past the three levels and must be ignored, although level 3 already differs at
    // this point.
    LevelUpdated(4);
    EXPECT_EQ(Progression().GetRecentlyUnlockedLevelId(), 0u);
    EXPECT_TRUE(derar.clearedBoosters.empty());
    LevelUpdated(3);
    EXPECT_EQ(Progression().GetRecentlyUnlockedLevelId(), 3u);
    EXPECT_EQ(derar.clearedBoosters, std::vector<std::string>{"6108x2"});
}

TEST_F(RecentProgressionCommandsTest, EachLevelUnlockedAtOnceClearsTheUnlockBoosterOnce)
{
    GiveLevelUnlockBooster(1);
    // SetUp copied level 2 to the service as unlocked. Locking it again in the model makes it look
    // newly unlocked along with level 3, hence two clearings.
    Get<ILevelsModel>().GetLevelById(2)->SetIsLocked(true);
    derar.starLevels[3] = Derar::CStarLevel(3, 0, 0, false);
    LevelsUpdated();
    EXPECT_EQ(derar.clearedBoosters, (std::vector<std::string>{"6108x1", "6108x1"}));
    // The levels are synchronised after the comparison, so the next announcement finds nothing new.
    LevelsUpdated();
    EXPECT_EQ(derar.clearedBoosters.size(), 2u);
    EXPECT_FALSE(Get<ILevelsModel>().GetLevelById(3)->IsLocked());
}

TEST_F(RecentProgressionCommandsTest, AnEmptyLevelsModelRecordsNothing)
{
    // A second context gets its own dispatcher and locator, so the three levels of the fixture's
    // context play no part. The fake service is shared by both.
    Flash::EventDispatcher emptyDispatcher;
    Robotlegs::ServiceLocator emptyLocator;
    emptyLocator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&emptyDispatcher);
    emptyLocator.RegisterUnmanagedSingleton<IDerarService, FakeDerarService>(&derar);
    emptyLocator.RegisterSingleton<Flash::TimerManager, Flash::TimerManager>();
    GrellContext empty(emptyLocator, nullptr);
    empty.Startup();
    // Episodes are reported as unlocked, but without levels in the model nothing may be recorded,
    // not even these.
    derar.unlockedEpisodes = {"1", "2"};
    emptyDispatcher.DispatchEvent(DerarServiceEvent(DerarServiceEvent::LEVELS_UPDATED));
    EXPECT_EQ(Text(emptyLocator.Resolve<RecentProgressionModel>()->GetRecentlyUnlockedEpisodeId()), "");
}
