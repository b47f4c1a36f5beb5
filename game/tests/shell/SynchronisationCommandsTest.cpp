/*
 * Checks how the shell's synchronisation commands carry data between `derar`, the fixture's
 * backend, and the shell's models. Each test fills `derar` and any model entries it needs,
 * dispatches one or more events on `rootDispatcher`, then reads the models through `Get` or the
 * request strings `derar` recorded. The backend data must be in place before the dispatch, because
 * the results are read straight after it, with no waiting in between.
 */
#include "ShellFixture.h"
#include "shared/event/ToplistInvalidateCacheEvent.h"
#include "shared/event/UpdateToplistEvent.h"
#include "shell/event/SynchroniseWithServerEvent.h"
#include "shell/model/AppointmentBooster.h"
#include "shell/model/Booster.h"
#include "shell/model/BoosterDescription.h"
#include "shell/model/BoosterDescriptionsModel.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/Collaboration.h"
#include "shell/model/ICollaborationModel.h"
#include "shell/model/Level.h"
#include "shell/model/LevelsModel.h"
#include "shell/service/DerarServiceEvent.h"
#include "shell/service/DerarServiceLevelUpdatedEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class SynchronisationCommandsTest : public ShellFixture
{
protected:
    void SetUp() override { Start(); }

    // The event carries only its type; the data to copy is whatever `derar` holds at that moment.
    void Announce(const CStringId& type) { rootDispatcher.DispatchEvent(DerarServiceEvent(type)); }
};

// A std::vector can be compared with a braced list, and gtest prints its elements on a mismatch.
std::vector<long long> ToStd(const CVector<long long>& values)
{
    return std::vector<long long>(values.begin(), values.end());
}
} // namespace

// Ids run from 1 to the number of levels: the highest level is copied too, a larger id is not.
TEST_F(SynchronisationCommandsTest, ASingleLevelUpdateCopiesTheHighestLevelButNoUnknownId)
{
    for (unsigned int id = 1; id <= 3; ++id)
        Get<ILevelsModel>().AddLevel(
            SP<Level>(new Level(id, "1", true, CVector<unsigned int>(), 0, 0, SP<Derar::AppToplistDto>(), 77)));
    derar.starLevels[3] = Derar::CStarLevel(3, 900, 2, false, 0);
    // The backend does know level 4, so its update can fail only because the model stops at 3.
    derar.starLevels[4] = Derar::CStarLevel(4, 900, 2, false, 0);
    derar.episodes.PushBack(SP<EpisodeDefinition>(new EpisodeDefinition("1")));
    derar.unlockedEpisodes = {"1"};

    // The unknown id goes first: after the update of level 3 the episode list would already hold
    // an entry, and its being empty would prove nothing.
    rootDispatcher.DispatchEvent(DerarServiceLevelUpdatedEvent(DerarServiceLevelUpdatedEvent::LEVEL_UPDATED, 4));
    EXPECT_EQ(Get<ILevelsModel>().GetIsEpisodeUnlocked().GetSize(), 0);

    rootDispatcher.DispatchEvent(DerarServiceLevelUpdatedEvent(DerarServiceLevelUpdatedEvent::LEVEL_UPDATED, 3));
    const Level& level = *Get<ILevelsModel>().GetLevelById(3);
    EXPECT_FALSE(level.IsLocked());
    EXPECT_EQ(level.GetScore(), 900u);
    EXPECT_EQ(level.GetNumberOfStars(), 2u);
    // No backend unlock time keeps the level's own.
    EXPECT_EQ(level.GetUnlockTime(), 77);
    ASSERT_EQ(Get<ILevelsModel>().GetIsEpisodeUnlocked().GetSize(), 1);
    EXPECT_TRUE(Get<ILevelsModel>().GetIsEpisodeUnlocked()[0]);
    // An update for one level leaves its neighbours as they were.
    EXPECT_TRUE(Get<ILevelsModel>().GetLevelById(2)->IsLocked());
}

TEST_F(SynchronisationCommandsTest, BoostersAreRebuiltOrdinaryFirstThenTimeRefilled)
{
    BoosterDescriptionsModel& descriptions = Get<BoosterDescriptionsModel>();
    descriptions.AddDescription(SP<BoosterDescription>(new BoosterDescription(3, "Hunter", 6101, 5021, 0)));
    descriptions.AddDescription(SP<BoosterDescription>(new BoosterDescription(4, "Tractor", 6102, 5022, 0)));
    descriptions.AddDescription(SP<BoosterDescription>(new BoosterDescription(5, "Shovel", 6103, 5023, 0)));
    derar.boosters.PushBack(Derar::AppBoosterDto("b", 6102, 2, "c", 1));
    // No description carries 6999, nor 6998 below, so both entries are dropped: five go in, three
    // boosters come out.
    derar.boosters.PushBack(Derar::AppBoosterDto("b", 6999, 9, "c", 1));
    derar.boosters.PushBack(Derar::AppBoosterDto("b", 6101, 4, "c", 2));
    derar.appointmentItems.PushBack(AppAppointmentItemDto(6103, 1, 600, 3600, 1));
    derar.appointmentItems.PushBack(AppAppointmentItemDto(6998, 1, 600, 3600, 1));
    derar.lastAppointmentUpdateTime = 1000.9;
    // This old entry must vanish. If the rebuild appended instead of replacing, the list would
    // hold four.
    Get<BoostersModel>().GetBoosters().PushBack(SP<Booster>(new Booster(descriptions.GetDescription(5), 7, true)));

    Announce(DerarServiceEvent::BOOSTERS_UPDATED);
    const CVector<SP<Booster>>& boosters = Get<BoostersModel>().GetBoosters();
    ASSERT_EQ(boosters.GetSize(), 3);
    // Order follows the backend's list, not the descriptions: 6102 arrives first, so id 4 precedes
    // id 3.
    EXPECT_EQ(boosters[0]->GetDescription()->GetId(), 4u);
    EXPECT_EQ(boosters[0]->GetAmount(), 2);
    EXPECT_TRUE(boosters[0]->IsAvailable());
    EXPECT_EQ(boosters[1]->GetDescription()->GetId(), 3u);
    EXPECT_FALSE(boosters[1]->IsAvailable());
    EXPECT_EQ(boosters[2]->GetDescription()->GetId(), 5u);
    // The pointer form of dynamic_cast yields null for a plain Booster, so this fails if the
    // refilling type is lost.
    EXPECT_NE(dynamic_cast<const AppointmentBooster*>(boosters[2].Get()), nullptr);
}

TEST_F(SynchronisationCommandsTest, APassedCollaborationShowsEverySlotAndAnOpenOneOnlyItsFilledSlots)
{
    Derar::CCollaborationContainer passed(7, 3);
    passed.slots[1] = Derar::CCollaborationSlot(41, true);
    // Same slots as the container above; only the id listed in `passedCollaborations` sets the two
    // apart.
    Derar::CCollaborationContainer open(8, 3);
    open.slots[1] = Derar::CCollaborationSlot(41, true);
    derar.containers.PushBack(passed);
    derar.containers.PushBack(open);
    derar.passedCollaborations = {7};

    Announce(DerarServiceEvent::INITIALISATION_COMPLETE);
    ICollaborationModel& collaborations = Get<ICollaborationModel>();
    ASSERT_EQ(collaborations.GetCollaborations().GetSize(), 2);
    // Empty slots become -1, which keeps user 41 at index 1.
    EXPECT_EQ(ToStd(collaborations.GetCollaboration(7)->GetUserIds()), (std::vector<long long>{-1, 41, -1}));
    EXPECT_EQ(ToStd(collaborations.GetCollaboration(8)->GetUserIds()), (std::vector<long long>{41}));
    // The slot count stays 3 although one user is listed, so it can't be taken from the list's
    // length.
    EXPECT_EQ(collaborations.GetCollaboration(8)->GetNumberOfSlots(), 3u);
}

TEST_F(SynchronisationCommandsTest, ToplistAndSynchronisationRequestsArePassedOn)
{
    rootDispatcher.DispatchEvent(UpdateToplistEvent(12, true));
    rootDispatcher.DispatchEvent(UpdateToplistEvent(13, false));
    rootDispatcher.DispatchEvent(ToplistInvalidateCacheEvent(40));
    rootDispatcher.DispatchEvent(SynchroniseWithServerEvent(SynchroniseWithServerEvent::TRY_SYNCHRONISE));
    // Comparing the whole list also proves the order and that nothing else was requested.
    EXPECT_EQ(derar.requests,
              (std::vector<std::string>{"update 12 fresh", "update 13", "invalidate 40", "synchronise"}));
}
