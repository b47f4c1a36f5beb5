// The service facade on a real backend manager: set-up, events, synchronisation, lives,
// episodes, collaboration packages, life gifting, seeding and purchases.
#include "appointment/AppointmentManager.h"
#include "collection/CollectionManager.h"
#include "core/platform/CReachability.h"
#include "core/platform/CTime.h"
#include "coretest/LogCapture.h"
#include "coretest/TestClock.h"
#include "derar/booster/CBoosterManager.h"
#include "derar/collaboration/CCollaborationManager.h"
#include "derar/gameround/CStarLevelGameRoundManager.h"
#include "derar/leveldata/CLevelDataManager.h"
#include "derar/life/CLifeManager.h"
#include "derar/lock/CLockManager.h"
#include "derar/progression/CStarLevelUserProgressionManager.h"
#include "derar/starlevel/CStarLevelManager.h"
#include "gametest/ServiceRig.h"
#include "jsonrpctest/TransportPolling.h"
#include "opengraph/OpenGraphManager.h"
#include "shell/service/ManagerInitializationService.h"
#include "shell/util/ConvertUtils.h"
#include "store/GrellItemCategories.h"
#include "store/SPendingPurchaseData.h"
#include "store/StoreManager.h"
#include "tutorial/TutorialProgressionManager.h"
#include "vedozorari-common/items/GameEndReason.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"
#include "vedozorari/socialuser/CSocialUserSerializer.h"
#include "vedozoraricommontest/StubBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// A facade with no backend behind it: every connect fails.
class OfflineService : public ::testing::Test
{
protected:
    // The second argument sets this rig apart from the online tests, which pass the resource
    // directory alone and then use the rig's backend.
    OfflineService() : rig(GRELL_RES_DIR, 1) {}

    // Brings the facade to the state most tests begin from. It has to return void, because
    // ASSERT_TRUE leaves the function it stands in, and for the same reason it cannot be part of
    // the constructor.
    void Start()
    {
        rig.service->Initialise();
        ASSERT_TRUE(rig.service->IsInitialised());
        rig.service->AddPostInitEventListeners();
        // Drops the events of the set-up, so that a test can compare the whole list with what its
        // own calls announced.
        rig.lines.clear();
    }

    // Dereferences the service's pointer unchecked, so the tests call it after Initialise has run.
    ManagerInitializationService& Managers() { return *rig.service->GetManagers(); }

    ServiceRig rig;
};

// In the tests below status 0 stands for a connect that worked and 1 for one that failed.
Vedozorari::IVornConnectionListener::SVornConnectionResult ConnectResult(int status)
{
    Vedozorari::IVornConnectionListener::SVornConnectionResult result;
    result.result = status;
    return result;
}

// Counts overlapping matches too, since the search goes on one character after the last hit: "aa"
// is found twice in "aaa".
int Count(const std::string& text, const std::string& what)
{
    int found = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++found;
    return found;
}
} // namespace

TEST_F(OfflineService, InitialiseBuildsFifteenManagersInOrderAndAnnouncesItOnce)
{
    // Start is not used here because it clears the recorded lines, and with them the announcement
    // this test counts. The second Initialise must neither build the managers again nor announce
    // them again.
    rig.service->Initialise();
    rig.service->Initialise();
    ASSERT_TRUE(rig.service->IsInitialised());
    EXPECT_EQ(1, std::count(rig.lines.begin(), rig.lines.end(), "INITIALISATION_COMPLETE"));
    const CVector<Derar::IBaseManager*>& list = Managers().GetManagers();
    // Has to stop the test on a mismatch, because the loop below indexes expected by the positions
    // of this list. A manager added to the service needs its entry in expected as well.
    ASSERT_EQ(ManagerInitializationService::MANAGER_COUNT, list.GetSize());
    const std::vector<Derar::IBaseManager*> expected = {list[0], // the local omniverse, first
                                                        &Managers().GetStarLevelManager(),
                                                        &Managers().GetCollaborationManager(),
                                                        &Managers().GetLevelDataManager(),
                                                        &Managers().GetLifeManager(),
                                                        &Managers().GetGameRoundManager(),
                                                        &Managers().GetUserProgressionManager(),
                                                        &Managers().GetLockManager(),
                                                        &Managers().GetBoosterManager(),
                                                        &Managers().GetEpisodeManager(),
                                                        &Managers().GetCollectionManager(),
                                                        &Managers().GetAppointmentManager(),
                                                        &Managers().GetOpenGraphManager(),
                                                        &Managers().GetStoreManager(),
                                                        &Managers().GetTutorialProgressionManager()};
    // Starts at 1: entry 0 of expected is taken from the list itself, so comparing it would prove
    // nothing.
    for (int i = 1; i < list.GetSize(); ++i)
        EXPECT_EQ(expected[static_cast<size_t>(i)], list[i]) << "manager " << i;
    // The life manager takes the configuration's maximum; the shipped omniverse lists episodes.
    EXPECT_EQ(5, rig.service->GetMaxLives());
    EXPECT_GT(rig.service->GetEpisodeDefinitions().GetSize(), 0);
}

TEST_F(OfflineService, NoConnectIsStartedWhenTheNetworkIsUnreachable)
{
    // Set before Initialise, which is where a connect would be started.
    Network::SetReachabilitySetting(false);
    rig.service->Initialise();
    // Put back before the first check, so that a failing assertion cannot leave the network
    // unreachable for the tests that run after this one.
    Network::SetReachabilitySetting(true);
    ASSERT_TRUE(rig.service->IsInitialised());
    EXPECT_FALSE(Managers().HasConnectedAtStart());
}

TEST_F(OfflineService, ASuccessfulConnectAnnouncesSevenEventsInOrderAndAFailureNone)
{
    Start();
    auto failed = ConnectResult(1);
    rig.service->OnConnectDone(failed);
    EXPECT_FALSE(rig.service->IsConnectedToServer());
    // A failed connect stays silent altogether: not even the start events of a synchronisation
    // appear.
    EXPECT_TRUE(rig.lines.empty());

    auto done = ConnectResult(0);
    rig.service->OnConnectDone(done);
    EXPECT_TRUE(rig.service->IsConnectedToServer());
    // The synchronisation's own start events come first, then the seven.
    const std::vector<std::string> expected = {"COLLABORATION_SYNCHRONISATION_STARTED",
                                               "MESSAGES_SYNCHRONISATION_STARTED",
                                               "BALANCE_SYNCHRONISATION_STARTED",
                                               "LIVES_UPDATED",
                                               "LEVELS_UPDATED",
                                               "COLLABORATION_UPDATED 0",
                                               "COLLECTIBLES_UPDATED",
                                               "CURRENCIES_UPDATED",
                                               "FRIEND_PROGRESSION_UPDATED",
                                               "TOPLISTS_UPDATED"};
    // Comparing the whole list catches a missing, doubled or extra event as well as a wrong order:
    // three starts, then seven updates.
    EXPECT_EQ(expected, rig.lines);
}

TEST_F(OfflineService, LivesInUseCountUntilTheLevelEnds)
{
    Start();
    // The manager's count while a life is in use: 5 of 5 (it regenerated) and 4 of 5 both show 5.
    struct SCase
    {
        int managerLives;
        int expected;
    };
    // The life in use is shown on top of the manager's count, up to the maximum of 5: 3 and 1 give
    // 4, 4 and 1 give 5, and 5 stays 5.
    const SCase cases[] = {{5, 5}, {4, 5}, {3, 4}};
    Derar::CLifeManager& lives = Managers().GetLifeManager();
    // Marked once for all three cases; the loop changes the manager's count underneath while the
    // same life remains in use.
    rig.service->MarkOneLifeAsInUse();
    for (const SCase& c : cases)
    {
        // Moves the manager to the wanted count by the difference, whatever it holds at the
        // moment. If the count already fits, the else branch removes 0 lives.
        const int now = lives.GetLives();
        if (now < c.managerLives)
            lives.AddLives(c.managerLives - now);
        else
            lives.RemoveLives(now - c.managerLives);
        // The expected values hold for exactly this count, so a case that could not be set up ends
        // the test.
        ASSERT_EQ(c.managerLives, lives.GetLives());
        EXPECT_EQ(c.expected, rig.service->GetLives()) << c.managerLives;
        // The waiting time follows the lives shown and not the manager's own count: with 4 in the
        // manager and one in use the display is full, so the time is 0.
        EXPECT_EQ(c.expected == 5, rig.service->GetTimeToNextRegeneration() == 0) << c.managerLives;
    }
    // Losing keeps the life spent; winning gives it back.
    rig.service->DiscardLifeInUse();
    // The loop ended with 3 in the manager and 4 shown. Once the life in use is discarded nothing
    // is added any more, and the facade shows the manager's 3.
    EXPECT_EQ(3, rig.service->GetLives());
    rig.service->MarkOneLifeAsInUse();
    rig.service->RestoreLifeInUse();
    // Marking a life and restoring it cancel out, so the manager is back at the 3 it had before.
    EXPECT_EQ(3, lives.GetLives());
}

TEST_F(OfflineService, EpisodesAreOrderedByNumberAndALevelOutsideThemHasTheEmptyId)
{
    Start();
    CVector<SP<EpisodeDefinition>> episodes = rig.service->GetEpisodeDefinitions();
    // The ids are text but are compared as numbers; as text "10" would come before "9". The strict
    // comparison also rules out two episodes with the same number.
    for (int i = 1; i < episodes.GetSize(); ++i)
        EXPECT_LT(std::atoi(episodes[i - 1]->GetId()), std::atoi(episodes[i]->GetId()));
    // The id of an unknown level may come back as a null pointer or as an empty text. Null is
    // turned into "" first, because EXPECT_STREQ does not treat the two as equal.
    EXPECT_STREQ("", rig.service->GetEpisodeIdForLevel(999999).Get() != nullptr
                         ? rig.service->GetEpisodeIdForLevel(999999).Get()
                         : "");
    EXPECT_FALSE(rig.service->IsLastLevelInEpisode(999999));
    EXPECT_FALSE(rig.service->IsEpisodeUnlocked(CString("no such episode")));
    // An unknown level is an empty record and its round end updates nothing.
    const Derar::CStarLevel unknown = rig.service->GetLevel(999999);
    EXPECT_EQ(0, unknown.id);
    EXPECT_EQ(0, unknown.score);
    // Ends a round that was never started, for a level that does not exist.
    rig.service->EndGameRound(999999, 5000, 3, 0, false);
    // The manager answers null where the facade gives an empty record, so this shows that the
    // round end has not created the level on the side.
    EXPECT_EQ(nullptr, Managers().GetStarLevelManager().GetLevel(999999));
    EXPECT_EQ(nullptr, rig.service->GetLevelData(999999));
}

TEST_F(OfflineService, CollaborationPackagesFollowContainerAndUnfilledSlots)
{
    Start();
    Derar::CCollaborationManager& collaboration = Managers().GetCollaborationManager();
    const CVector<Derar::CCollaborationContainer> containers = rig.service->GetCollaborationContainers();
    // Without a container the loop below would pass without having checked anything.
    ASSERT_GT(containers.GetSize(), 0);
    for (const Derar::CCollaborationContainer& container : containers)
    {
        const unsigned int id = static_cast<unsigned int>(container.id);
        const int unfilled = rig.service->GetNumberOfUnfilledSlotsForCollaboration(id);
        const Vedozorari::ProductPackageType package = rig.service->GetProductPackageIdForCollaboration(id);
        // A package exists for container ids up to 10 with one to three open slots; in the other
        // cases the facade answers 0, which stands for no package.
        if (container.id > 10 || unfilled < 1 || unfilled > 3)
            EXPECT_EQ(0, package) << container.id;
        else
            EXPECT_EQ(static_cast<int>(5251 + 3 * id + static_cast<unsigned int>(unfilled) - 1), package)
                << container.id;
    }
    // A full container has no package and buying its help calls nothing.
    const unsigned int first = static_cast<unsigned int>(containers[0].id);
    // Fills all remaining slots at once, whatever their number, so the lookup of the package falls
    // back to 0.
    rig.service->AddPurchasedCollaboration(first);
    EXPECT_EQ(0, rig.service->GetNumberOfUnfilledSlotsForCollaboration(first));
    EXPECT_EQ(0, rig.service->GetProductPackageIdForCollaboration(first));
    // An id that belongs to no container is answered like a full one, with 0, and has no helper in
    // any slot.
    EXPECT_EQ(0, rig.service->GetProductPackageIdForCollaboration(9999));
    EXPECT_FALSE(rig.service->HasFriendHelpedForCollaboration(9999, 5));
    (void)collaboration;
    // Help asked of no friends sends nothing and needs no social network.
    CVector<long long> none;
    rig.service->SendCollaborationRequest(first, none);
}

TEST_F(OfflineService, ALifeGoesToAFriendOncePerDay)
{
    // A friend known from the stored friend list of user 0.
    Vedozorari::CAppSocialUser friendUser;
    friendUser.userId = 77;
    friendUser.externalUserId.Set("fb-77");
    // Left empty on purpose: the facade is expected to show such a friend as "Unknown".
    friendUser.name.Set("");
    // Two friends on device accounts: no network id.
    Vedozorari::CAppSocialUser deviceFriends[2];
    CVector<Vedozorari::CAppSocialUser*> friends;
    // The list holds plain pointers to the users on this stack frame, which have to stay alive
    // until SerializeUsers has written them out.
    friends.PushBack(&friendUser);
    for (int i = 0; i < 2; ++i)
    {
        deviceFriends[i].userId = 78 + i;
        deviceFriends[i].externalUserId.Set("");
        deviceFriends[i].name.Set("");
        friends.PushBack(&deviceFriends[i]);
    }
    CString text;
    Vedozorari::CSocialUserSerializer::SerializeUsers(friends, text);
    // Saved before Start, so that the list is already in place when the managers are set up; the
    // lookup of 77 right afterwards depends on it.
    rig.manager->GetPersistenceManager()->SaveText("appfriends.dat", text.Get(),
                                                   static_cast<unsigned int>(std::strlen(text.Get())), 0);
    Start();
    const SP<Vedozorari::CAppSocialUser> known = rig.service->GetSocialUser(77);
    ASSERT_TRUE(known);
    EXPECT_STREQ("Unknown", known->name.Get());

    // The same storage the facade consults, reached through the locator, so a stamp written here
    // decides what CanSendGiveLifeTo answers.
    LifeStorage& storage = rig.locator.Resolve<ProfileSettingsModel>()->GetLifeStorage();
    // The clock stands still: a second turning between the stamp and the check would carry the
    // case of exactly one day over the limit.
    TestClock clock;
    struct SCase
    {
        long long secondsAgo;
        bool expected;
    };
    // More than a day has to have passed: 86400 seconds are exactly 24 hours and still refuse, one
    // second more allows.
    const SCase cases[] = {{86400, false}, {86401, true}, {10, false}};
    for (const SCase& c : cases)
    {
        // The stamp is filed under the friend's network id, while the facade is asked by user id;
        // it has to find the one from the other.
        storage.SetLastSendGiveLifeTimeStampForUserId("fb-77", CTime::GetSecsSince1970() - c.secondsAgo);
        EXPECT_EQ(c.expected, rig.service->CanSendGiveLifeTo(77)) << c.secondsAgo;
    }
    // An id that is not in the friend list has no stamp to hold it back. The player's own id is
    // refused whatever the stamps say.
    EXPECT_TRUE(rig.service->CanSendGiveLifeTo(12345));
    EXPECT_FALSE(rig.service->CanSendGiveLifeTo(rig.service->GetCurrentSocialUser()->userId));

    // Only friends who cannot receive one: nothing sent, no stamp stored.
    const long long before = storage.GetLastSendGiveLifeTimeStampForUserId("fb-77");
    CVector<long long> ids;
    ids.PushBack(77);
    rig.service->SendGiveLifeTo(ids);
    EXPECT_EQ(before, storage.GetLastSendGiveLifeTimeStampForUserId("fb-77"));

    // Each friend without a network id has a stamp of their own.
    storage.SetLastSendGiveLifeTimeStampForUserId("core:78", CTime::GetSecsSince1970() - 10);
    EXPECT_FALSE(rig.service->CanSendGiveLifeTo(78));
    // If both device accounts were filed under their empty network id, the stamp of 78 would block
    // 79 as well.
    EXPECT_TRUE(rig.service->CanSendGiveLifeTo(79));
    // The answer -1 means that no stamp exists: the empty id has not been used as a key.
    EXPECT_EQ(-1, storage.GetLastSendGiveLifeTimeStampForUserId(""));
    // Offline no send can start: nothing left, so nothing is stamped and the friend can still be sent one.
    ids.Clear();
    ids.PushBack(79);
    rig.service->SendGiveLifeTo(ids);
    EXPECT_EQ(-1, storage.GetLastSendGiveLifeTimeStampForUserId("core:79"));
    EXPECT_TRUE(rig.service->CanSendGiveLifeTo(79));
}

TEST_F(OfflineService, UnlockedBoostersAreSeededExceptTheMoveBoosters)
{
    Start();
    Derar::CBoosterManager& boosters = Managers().GetBoosterManager();
    struct SCase
    {
        int type;
        long long added;
        std::vector<std::string> events;
    };
    // Seeding changes the amount, which the booster event announces first.
    const SCase cases[] = {{6100, 0, {"BOOSTERS_UPDATED", "BOOSTER_UNLOCKED 6100"}},
                           {6102, 1, {"BOOSTERS_UPDATED", "BOOSTERS_UPDATED", "BOOSTER_UNLOCKED 6102"}}};
    for (const SCase& c : cases)
    {
        // The amount is copied out before the unlock, as the pointer may lead to the very record
        // the seeding changes. A booster without a record counts as 0, before and after alike.
        const Derar::AppBoosterDto* before = boosters.GetBooster(c.type);
        const long long amount = before != nullptr ? before->GetAmount() : 0;
        rig.lines.clear();
        rig.service->OnBoosterUnlocked(Derar::AppBoosterDto("", c.type, 0, "", 2));
        const Derar::AppBoosterDto* after = boosters.GetBooster(c.type);
        EXPECT_EQ(amount + c.added, after != nullptr ? after->GetAmount() : 0) << c.type;
        // 6100 gets nothing and is updated once; for 6102 the added unit brings an update of its
        // own ahead of the usual pair.
        EXPECT_EQ(c.events, rig.lines);
    }
    rig.lines.clear();
    rig.service->OnLifeManagerFlowFinished(false, CVector<long long>());
    rig.service->OnLifeManagerFlowFinished(true, CVector<long long>());
    EXPECT_EQ((std::vector<std::string>{"TOPLISTS_UPDATED", "LIFE_SENT", "LIFE_SENT"}), rig.lines);
}

TEST_F(OfflineService, WinningTheFirstLevelsOfTheShippedWorldUnlocksTheirBoostersOneByOne)
{
    Start();
    Derar::CBoosterManager& boosters = Managers().GetBoosterManager();
    // The level whose first star unlocks each booster of the level dialog and of the level's
    // panel, and what the unlock seeds (the whirlwind is bought).
    struct SUnlock
    {
        int level;
        int type;
        long long amount;
    };
    // Has to stay sorted by level, because the last entry decides how many levels are played.
    const SUnlock unlocks[] = {{2, 6105, 0},  {4, 6106, 1},  {7, 6109, 1}, {9, 6103, 1},
                               {12, 6107, 1}, {14, 6102, 1}, {22, 6108, 1}};
    // A booster the manager has no record of counts as locked.
    const auto unlocked = [&](int type)
    {
        const Derar::AppBoosterDto* booster = boosters.GetBooster(type);
        return booster != nullptr && booster->GetAvailability() == Derar::CBoosterManager::AVAILABILITY_UNLOCKED;
    };
    // Makes sure the profile starts without these boosters; otherwise finding them unlocked later
    // would show nothing about the levels.
    for (const SUnlock& unlock : unlocks)
        ASSERT_FALSE(unlocked(unlock.type)) << "a fresh profile has booster " << unlock.type << " locked";
    const int lastLevel = unlocks[std::size(unlocks) - 1].level;
    for (int level = 1; level <= lastLevel; ++level)
    {
        // The levels are won in order, each round started before it is ended, as a player would go
        // through them.
        rig.service->StartGameRound(static_cast<unsigned int>(level));
        rig.service->EndGameRound(static_cast<unsigned int>(level), 5000, 3, Vedozorari::GAME_END_REASON_SUCCESS,
                                  false);
        for (const SUnlock& unlock : unlocks)
        {
            // At its own level a booster is waited for; at the other levels its state is checked
            // at once. After level 7, for instance, 6105, 6106 and 6109 must be unlocked and 6103
            // still locked, so an unlock that comes too early is noticed too.
            if (unlock.level == level)
            {
                // Offline the backend's refusal unlocks it locally.
                ASSERT_TRUE(rig.FramesUntil([&] { return unlocked(unlock.type); })) << unlock.type;
                EXPECT_TRUE(rig.Heard("BOOSTER_UNLOCKED " + std::to_string(unlock.type))) << unlock.type;
                EXPECT_EQ(unlock.amount, boosters.GetBooster(unlock.type)->GetAmount()) << unlock.type;
            }
            else
                EXPECT_EQ(unlock.level < level, unlocked(unlock.type))
                    << "booster " << unlock.type << " after level " << level;
        }
    }
}

TEST_F(OfflineService, WinningTheFirstLevelUnlocksTheSecondAsTheLastUnlocked)
{
    Start();
    // Without this the wait below could end at once on a level that was open from the start.
    ASSERT_TRUE(rig.service->GetLevel(2).locked);
    rig.service->StartGameRound(1);
    rig.service->EndGameRound(1, 5000, 3, Vedozorari::GAME_END_REASON_SUCCESS, false);
    // The unlock is not expected right after the round end; frames are run until it shows.
    ASSERT_TRUE(rig.FramesUntil([&] { return !rig.service->GetLevel(2).locked; }));
    // With level 1 won, level 2 is open and nothing beyond it, so the helper answers 2.
    EXPECT_EQ(2u, ConvertUtils::GetLastUnlockedLevelId(*rig.service));
}

TEST_F(OfflineService, OnePurchaseAtATimeAndNeutralPricesForUnknownPackages)
{
    Start();
    // A receipt offered again after a restart (and a connect) marks its package; a purchase
    // meanwhile is refused.
    auto connected = ConnectResult(0);
    // Comes before the receipt, because one offered without a session is not taken up as a
    // purchase in progress.
    rig.service->OnConnectDone(connected);
    SP<SPendingPurchaseData> pending(new SPendingPurchaseData());
    pending->packageType = 5125;
    pending->transactionId.Set("local-1");
    rig.service->OnStorePurchaseCompleted(pending);
    // The purchase in progress is kept as its package id, with 0 for none.
    EXPECT_EQ(5125, rig.service->GetPurchaseInProgress());
    rig.lines.clear();
    rig.service->BuyStoreProductPackage(5126, "shop");
    // The refused purchase must not take over the mark, or the end of the first one would be
    // credited to the wrong package.
    EXPECT_EQ(5125, rig.service->GetPurchaseInProgress());
    EXPECT_EQ((std::vector<std::string>{"PRODUCT_PACKAGE_BUY_STARTED 5126", "PRODUCT_PACKAGE_BUY_FAILED 5126"}),
              rig.lines);
    rig.lines.clear();
    // The first cancellation ends the purchase in progress and is announced for that package,
    // 5125, although the store names 5127. With nothing in progress any more, the second is
    // announced for the 5127 it was given.
    rig.service->OnStorePurchaseCanceled(5127);
    rig.service->OnStorePurchaseCanceled(5127);
    EXPECT_EQ((std::vector<std::string>{"PRODUCT_PACKAGE_BUY_FAILED 5125", "PRODUCT_PACKAGE_BUY_FAILED 5127"}),
              rig.lines);
    EXPECT_EQ(0, rig.service->GetPurchaseInProgress());

    EXPECT_EQ(10000,
              rig.service->GetAmountOfItemTypeInProductPackage(GrellItemCategories::mCurrencyItemTypes[0], 5012));
    // The integer division drops the fraction, so any price from 10500 to 10599 cents passes.
    EXPECT_EQ(105, rig.service->GetMoneyDeliverDataForPackage(5126)->GetCents() / 100);
    EXPECT_EQ(3, rig.service->GetAmountOfItemTypeInProductPackage(6106, 5001));
    // For a package missing from the catalogue each lookup has an empty answer of its own kind: an
    // empty pointer, null or an empty list. Callers can test for it and need not check the id
    // beforehand.
    EXPECT_FALSE(rig.service->GetMoneyDeliverDataForPackage(4242));
    EXPECT_FALSE(rig.service->GetPriceToUseForPackage(4242));
    EXPECT_EQ(nullptr, rig.service->GetPriceToUseForStorePackage(4242));
    EXPECT_EQ(0, rig.service->GetItemTypeIdsInProductPackage(4242).GetSize());
}

TEST_F(OfflineService, AValidatedStorePurchaseLeavesNoPendingReceipt)
{
    // A receipt in the stored form, as an earlier run would have left it behind when its answer
    // never came.
    const std::string kept = "[{\"ProductPackageId\":5125,\"productId\":\"p\",\"Receipt\":\"r\",\"TransactionId\":"
                             "\"kept-1\",\"StoreBackEnd\":0}]";
    ASSERT_TRUE(rig.manager->GetPersistenceManager()->SaveText(StoreManager::PENDING_RECEIPTS_FILENAME, kept.c_str(),
                                                               static_cast<unsigned int>(kept.size()), 0));
    Start();
    StoreManager& store = Managers().GetStoreManager();
    // Shows that the file was read; otherwise the final count of 0 would hold without the receipt
    // ever having been there.
    ASSERT_EQ(1, store.GetPendingPurchaseCount());
    auto connected = ConnectResult(0);
    rig.service->OnConnectDone(connected);
    SP<SPendingPurchaseData> pending(new SPendingPurchaseData());
    pending->packageType = 5125;
    // Repeats the transaction id from the file, so this is the kept receipt offered again and not
    // a second purchase.
    pending->transactionId.Set("kept-1");
    rig.service->OnStorePurchaseCompleted(pending);
    // The answer names the package and not the transaction; the facade has to find the receipt
    // through the purchase in progress.
    rig.service->OnPurchaseComplete(
        Vedozorari::IPurchaseListener::SPurchaseResult(Vedozorari::IPurchaseListener::PURCHASE_STATUS_SUCCESS, 5125));
    EXPECT_EQ(0, store.GetPendingPurchaseCount());
}

// The balance asked along with a purchase can answer before the backend has booked it: a booked
// purchase asks for it again before it is announced; a refused one changed nothing.
TEST_F(OfflineService, ABookedPurchaseAsksForTheBalanceAgain)
{
    Start();
    struct SCase
    {
        Vedozorari::ProductPackageType package;
        Vedozorari::IPurchaseListener::EPurchaseStatus status;
        std::vector<std::string> expected;
    };
    // PURCHASE_STATUS_ALREADY_VALIDATED counts as booked, just like a success. The two refusals
    // are announced for package 0 and not for the one in the result: no purchase is started in
    // this test, so none is in progress.
    const SCase cases[] = {
        {5124,
         Vedozorari::IPurchaseListener::PURCHASE_STATUS_SUCCESS,
         {"BALANCE_SYNCHRONISATION_STARTED", "PRODUCT_PACKAGE_BUY_COMPLETE 5124"}},
        {5128,
         Vedozorari::IPurchaseListener::PURCHASE_STATUS_ALREADY_VALIDATED,
         {"BALANCE_SYNCHRONISATION_STARTED", "PRODUCT_PACKAGE_BUY_COMPLETE 5128"}},
        {5001,
         Vedozorari::IPurchaseListener::PURCHASE_STATUS_SUCCESS,
         {"BALANCE_SYNCHRONISATION_STARTED", "PRODUCT_PACKAGE_BUY_COMPLETE 5001"}},
        {5124, Vedozorari::IPurchaseListener::PURCHASE_STATUS_FAILURE, {"PRODUCT_PACKAGE_BUY_FAILED 0"}},
        {5001, Vedozorari::IPurchaseListener::PURCHASE_STATUS_NOT_ENOUGH_MONEY, {"PRODUCT_PACKAGE_BUY_FAILED 0"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.package);
        rig.lines.clear();
        rig.service->OnPurchaseComplete(Vedozorari::IPurchaseListener::SPurchaseResult(c.status, c.package));
        std::vector<std::string> heard;
        // Keeps the order of the lines and drops events of other kinds. Calling rfind with
        // position 0 can match at the start alone, which makes it a test for the prefix.
        std::copy_if(rig.lines.begin(), rig.lines.end(), std::back_inserter(heard),
                     [](const std::string& line)
                     { return line.rfind("BALANCE_", 0) == 0 || line.rfind("PRODUCT_PACKAGE_", 0) == 0; });
        EXPECT_EQ(c.expected, heard);
    }
}

TEST_F(OfflineService, AnUnknownPackageEndsItsPurchaseAsFailed)
{
    Start();
    rig.lines.clear();
    rig.service->BuyProductPackage(4242, "shop");
    // The start is announced before the package turns out to be unknown, so whoever waits for the
    // end of a started purchase gets one.
    EXPECT_EQ((std::vector<std::string>{"PRODUCT_PACKAGE_BUY_STARTED 4242", "PRODUCT_PACKAGE_BUY_FAILED 4242"}),
              rig.lines);
    // A mark left behind would have later purchases refused as a second one at the same time.
    EXPECT_EQ(0, rig.service->GetPurchaseInProgress());
}

TEST(DerarServiceOnline, ASynchronisationGoesOutAsOnePost)
{
    ServiceRig rig(GRELL_RES_DIR);
    // The rig's backend is used through a pointer, so it is checked before the first call on it.
    ASSERT_NE(nullptr, rig.backend);
    ASSERT_NE(0, rig.backend->Port());
    rig.service->Initialise();
    rig.service->AddPostInitEventListeners();
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.service->IsConnectedToServer(); }));
    // The synchronisation that follows the connect has to be over first; its late answer could
    // otherwise be taken for that of the second one.
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.Heard("BALANCE_SYNCHRONISATION_COMPLETE"); }));
    // Once more with the queue sent straight after, as the tracker's publication sends it when it
    // falls in the frame of the synchronisation.
    rig.lines.clear();
    rig.service->SynchroniseWithServer();
    rig.manager->GetRpcSender()->SendAll(true);
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.Heard("BALANCE_SYNCHRONISATION_COMPLETE"); }));
    const std::string log = rig.backend->BatchLog();
    // One batch holds every call of each synchronisation.
    int batchesWithBalance = 0;
    // Cuts the log into batches: each runs from one "path" to the next, and the last one to the
    // end of the log.
    for (size_t at = log.find("\"path\""); at != std::string::npos; at = log.find("\"path\"", at + 1))
    {
        const size_t next = log.find("\"path\"", at + 1);
        const std::string batch = log.substr(at, next == std::string::npos ? std::string::npos : next - at);
        // Batches without the balance call belong to other traffic and are passed over.
        if (batch.find("AppVirtualCurrencyApi.getBalance") == std::string::npos)
            continue;
        ++batchesWithBalance;
        EXPECT_NE(std::string::npos, batch.find("AppSocialUserApi.getCurrentUser")) << batch;
        EXPECT_NE(std::string::npos, batch.find("AppCollectionFeatureApi.getAllCollectibles")) << batch;
        EXPECT_NE(std::string::npos, batch.find("AppCollectionFeatureApi.getCollections")) << batch;
        EXPECT_NE(std::string::npos, batch.find("MessageApi.fetchAndDeleteMessages")) << batch;
        // The locks are read back: one bought in a run that never heard the answer opens.
        EXPECT_NE(std::string::npos, batch.find("AppCollaborationApi.getCollaborationContainers")) << batch;
    }
    // One batch for the connect and one for the explicit call.
    EXPECT_EQ(2, batchesWithBalance);
    // The count above is of batches and this one of calls, so a balance asked twice within the
    // same batch would show up here.
    EXPECT_EQ(2, Count(rig.backend->Calls("AppVirtualCurrencyApi.getBalance"), "getBalance"));
}

namespace
{
// Online, the first lock's price known and the player's balances set to 10 gold bars on the
// backend; the player's id.
void StartOnlineWithTenBarsForTheLock(ServiceRig& rig, long long& player)
{
    // These assertions leave just this helper, so the callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    ASSERT_NE(nullptr, rig.backend);
    rig.service->Initialise();
    rig.service->AddPostInitEventListeners();
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.service->IsConnectedToServer(); }));
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.Heard("COLLABORATION_SYNCHRONISATION_COMPLETE"); }));
    // A purchase needs the price, and the product list that brings it may arrive after the connect
    // is done.
    ASSERT_TRUE(rig.FramesUntil([&] { return bool(rig.service->GetPriceToUseForPackage(5256)); }));
    // Handed back through the parameter, since a function with ASSERT macros cannot return a
    // value.
    player = rig.service->GetManagers()->GetConnectionManager().GetCoreUserId();
    bool ok = false;
    // Sets the balance on the backend directly. The service is not told and keeps the amounts it
    // read last until it asks again.
    TestBackend::Exchange(rig.backend->Port(), "POST", "/_control/balance",
                          "{\"user\": " + std::to_string(player) + ", \"soft\": 0, \"hard\": 10}", ok);
    ASSERT_TRUE(ok);
}
} // namespace

// The connection closes after the backend has booked (and charged) a lock's purchase, with the
// balances moved unseen before it (10 bars granted): the nearest sum of the balances reads it as
// not charged, but the lock read back open settles it as bought, paid once.
TEST(DerarServiceOnline, ALockBoughtWhoseAnswerIsLostReadsAsBoughtOnceTheLockReadsOpen)
{
    ServiceRig rig(GRELL_RES_DIR);
    long long player = 0;
    ASSERT_NO_FATAL_FAILURE(StartOnlineWithTenBarsForTheLock(rig, player));
    bool ok = false;
    const Vedozorari::ProductPackageType lock = rig.service->GetProductPackageIdForCollaboration(1);
    // Container 1 with three open slots: 5251 + 3 + 3 - 1.
    ASSERT_EQ(5256, lock);

    rig.lines.clear();
    // Queued before the purchase, and bound to its method, so that other calls of the run keep
    // their answers.
    ASSERT_TRUE(rig.backend->QueueFault("{\"fault\":\"close\",\"method\":\"AppProductApi.purchaseFromVorn\"}"));
    rig.service->BuyProductPackage(lock, "test");
    // Waits for either outcome, so that a wrong one ends the wait at once and is named by the
    // checks that follow.
    ASSERT_TRUE(rig.FramesUntil(
        [&]
        { return rig.Heard("PRODUCT_PACKAGE_BUY_COMPLETE 5256") || rig.Heard("PRODUCT_PACKAGE_BUY_FAILED 5256"); }));
    EXPECT_TRUE(rig.Heard("PRODUCT_PACKAGE_BUY_COMPLETE 5256"));
    EXPECT_FALSE(rig.Heard("PRODUCT_PACKAGE_BUY_FAILED 5256"));
    EXPECT_TRUE(rig.Heard("COLLABORATION_PURCHASED"));
    EXPECT_EQ(0, rig.service->GetNumberOfUnfilledSlotsForCollaboration(1));
    EXPECT_EQ(0, rig.service->GetPurchaseInProgress());
    EXPECT_TRUE(rig.Heard("COLLABORATION_UPDATED 1"));
    // The lost answer must be settled by reading state back, never by sending the purchase again,
    // which could charge twice.
    EXPECT_EQ(1, Count(rig.backend->Calls("AppProductApi.purchaseFromVorn"), "purchaseFromVorn"));
    const std::string store = rig.backend->Exchange(rig.backend->Port(), "GET", "/_control/store", "", ok);
    // The backend's own books: of the 10 bars 9 were taken for the lock, which leaves 1.
    EXPECT_NE(std::string::npos, store.find("\"" + std::to_string(player) + "\": {\"soft\": 0, \"hard\": 1}")) << store;
}

// The other way round: the backend never booked the lock's purchase (its answer is lost all the
// same), and another device spent as much meanwhile, so the nearest sum of the balances reads it
// as charged. The lock read back after the loss reads closed: the purchase fails, and the lock
// stays closed on both sides.
TEST(DerarServiceOnline, ALockWhoseLostPurchaseTheBalancesReadAsChargedFailsWhileTheLockReadsClosed)
{
    ServiceRig rig(GRELL_RES_DIR);
    long long player = 0;
    ASSERT_NO_FATAL_FAILURE(StartOnlineWithTenBarsForTheLock(rig, player));
    bool ok = false;
    rig.service->RefreshCurrencyBalance();
    // Here the service has to know the 10 bars before it buys, because the drop to 1 must look
    // like the charge of 9.
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.service->GetHardCurrencyBalance() == 10; }));
    const Vedozorari::ProductPackageType lock = rig.service->GetProductPackageIdForCollaboration(1);
    ASSERT_EQ(5256, lock);
    // Kept for the comparison at the end: a failed purchase must not fill a slot.
    const int unfilled = rig.service->GetNumberOfUnfilledSlotsForCollaboration(1);
    ASSERT_GT(unfilled, 0);

    rig.lines.clear();
    // Stands for the other device: 10 - 9 = 1, the same amount a booked purchase would have left.
    TestBackend::Exchange(rig.backend->Port(), "POST", "/_control/balance",
                          "{\"user\": " + std::to_string(player) + ", \"soft\": 0, \"hard\": 1}", ok);
    ASSERT_TRUE(ok);
    // The prepared answer takes the place of the booking, so the backend leaves the lock closed.
    // The fault queued next then keeps even this answer from arriving.
    TestBackend::Exchange(rig.backend->Port(), "POST", "/_control/answer",
                          "{\"method\": \"AppProductApi.purchaseFromVorn\", \"element\": {\"result\": null}}", ok);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(rig.backend->QueueFault("{\"fault\":\"close\",\"method\":\"AppProductApi.purchaseFromVorn\"}"));
    rig.service->BuyProductPackage(lock, "test");
    ASSERT_TRUE(rig.FramesUntil(
        [&]
        { return rig.Heard("PRODUCT_PACKAGE_BUY_COMPLETE 5256") || rig.Heard("PRODUCT_PACKAGE_BUY_FAILED 5256"); }));
    EXPECT_TRUE(rig.Heard("PRODUCT_PACKAGE_BUY_FAILED 5256"));
    EXPECT_FALSE(rig.Heard("PRODUCT_PACKAGE_BUY_COMPLETE 5256"));
    EXPECT_FALSE(rig.Heard("COLLABORATION_PURCHASED"));
    EXPECT_EQ(unfilled, rig.service->GetNumberOfUnfilledSlotsForCollaboration(1));
    EXPECT_EQ(0, rig.service->GetPurchaseInProgress());
    EXPECT_EQ(1, Count(rig.backend->Calls("AppProductApi.purchaseFromVorn"), "purchaseFromVorn"));
    // The bars spent elsewhere stay spent: the balance shown is the backend's 1 and is not put
    // back to 10 because the purchase failed.
    EXPECT_EQ(1, rig.service->GetHardCurrencyBalance());
}

// A booster package whose catalogue entry delivers nothing the bundle sells as a booster (here
// an item of no kind): charged once, it completes at once as undelivered, says so in the log,
// and the balances settle to what the backend took.
TEST(DerarServiceOnline, ABoosterPackageThatDeliversNoBoosterCompletesAsUndelivered)
{
    ServiceRig rig(GRELL_RES_DIR);
    ASSERT_NE(nullptr, rig.backend);
    bool ok = false;
    // Queued before Initialise, so that it is already waiting when the product list is asked for.
    TestBackend::Exchange(rig.backend->Port(), "POST", "/_control/answer",
                          "{\"method\": \"AppProductApi.getAllProductPackages\", \"element\": {\"result\": "
                          "[{\"productPackageTypeId\": 5023, \"hardCurrencyPrice\": 100, \"softCurrencyPrice\": 0, "
                          "\"listHardCurrencyPrice\": 100, \"listSoftCurrencyPrice\": 0, \"displayProducts\": "
                          "[{\"itemTypeId\": 6999}]}]}}",
                          ok);
    ASSERT_TRUE(ok);
    rig.service->Initialise();
    rig.service->AddPostInitEventListeners();
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.service->IsConnectedToServer(); }));
    // Shows that the prepared catalogue entry has arrived; its price comes with it.
    ASSERT_TRUE(rig.FramesUntil([&] { return bool(rig.service->GetPriceToUseForPackage(5023)); }));
    const long long player = rig.service->GetManagers()->GetConnectionManager().GetCoreUserId();
    TestBackend::Exchange(rig.backend->Port(), "POST", "/_control/balance",
                          "{\"user\": " + std::to_string(player) + ", \"soft\": 0, \"hard\": 10}", ok);
    ASSERT_TRUE(ok);

    // Has to exist before the purchase in order to catch the error written while it completes.
    const LogCapture log(CLog::LEVEL_ERROR);
    rig.lines.clear();
    rig.service->BuyProductPackage(5023, "test");
    // The suffix tells this completion from an ordinary one, so a listener can avoid showing a
    // booster that never came.
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.Heard("PRODUCT_PACKAGE_BUY_COMPLETE 5023 undelivered"); }));
    EXPECT_FALSE(rig.Heard("BOOSTERS_UPDATED"));
    EXPECT_TRUE(log.Contains("5023"));
    // One bar was taken from the 10 set above. The service learns of it through a later answer,
    // hence the wait.
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.service->GetHardCurrencyBalance() == 9; }));
    EXPECT_EQ(1, Count(rig.backend->Calls("AppProductApi.purchaseFromVorn"), "purchaseFromVorn"));
}

// A receipt the store hands over before the connect (a payment answered again right after a
// restart) would go out without a session and be credited to nobody: it is being checked (never
// "not added"), and only goes out once a session exists.
TEST(DerarServiceOnline, AReceiptOfferedBeforeTheConnectGoesOutOnlyWithASession)
{
    ServiceRig rig(GRELL_RES_DIR);
    ASSERT_NE(nullptr, rig.backend);
    rig.service->Initialise();
    rig.service->AddPostInitEventListeners();
    // No frame has been run since Initialise, so the connect cannot have finished; the receipt is
    // offered in this gap.
    ASSERT_FALSE(rig.service->IsConnectedToServer());
    rig.lines.clear();
    SP<SPendingPurchaseData> pending(new SPendingPurchaseData());
    pending->packageType = 5124;
    pending->transactionId.Set("local-1");
    rig.service->OnStorePurchaseCompleted(pending);
    EXPECT_TRUE(rig.Heard("PRODUCT_PACKAGE_BUY_FAILED 5124 checking"));
    // The receipt that was put off must not hold the mark, or it would block purchases until the
    // store offers it again.
    EXPECT_EQ(0, rig.service->GetPurchaseInProgress());

    ASSERT_TRUE(rig.FramesUntil([&] { return rig.service->IsConnectedToServer(); }));
    // The connect alone does not send the receipt; it goes out when the store offers it the second
    // time.
    EXPECT_EQ("[]", rig.backend->Calls("AppProductApi.purchasedInStore"));
    rig.service->OnStorePurchaseCompleted(pending);
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.backend->Calls("AppProductApi.purchasedInStore") != "[]"; }));
    // The batch that carried it names the session.
    const std::string log = rig.backend->BatchLog();
    const size_t call = log.find("AppProductApi.purchasedInStore");
    ASSERT_NE(std::string::npos, call) << log;
    // Searches backwards from the call, so the nearest query before it is that of the batch which
    // carried it.
    const size_t query = log.rfind("\"query\"", call);
    ASSERT_NE(std::string::npos, query) << log;
    const size_t session = log.find("_session=", query);
    // A missing session gives npos, which is larger than any position, so this one comparison
    // catches both a missing name and one that belongs to a later batch.
    ASSERT_LT(session, call) << log;
    // "_session=" is nine characters long, so this is the first character of its value. A quote or
    // an ampersand there would mean that the value is empty.
    EXPECT_NE('"', log[session + 9]) << log;
    EXPECT_NE('&', log[session + 9]) << log;
}

TEST_F(OfflineService, CallbacksBecomeTheirEventsWithTheirPayloads)
{
    Start();
    std::vector<unsigned int> coreUserIds;
    std::vector<int> messageCounts;
    // The casts in these two listeners rest on the event name: each is registered for a name that
    // belongs to the class it casts to.
    rig.dispatcher.AddEventListener(
        DerarServiceCoreUserIdRefreshEvent::CORE_USER_ID_REFRESH, [&](const Flash::Event& event)
        { coreUserIds.push_back(static_cast<const DerarServiceCoreUserIdRefreshEvent&>(event).GetCoreUserId()); });
    rig.dispatcher.AddEventListener(
        DerarServiceMessageEvent::MESSAGES_UPDATED, [&](const Flash::Event& event)
        { messageCounts.push_back(static_cast<const DerarServiceMessageEvent&>(event).GetMessages().GetSize()); });
    Vedozorari::CAppSocialUser user;
    // One more than 2 to the power of 32. The event carries the id as an unsigned int, so the
    // upper half is lost and 1 remains.
    user.userId = 4294967297LL;
    rig.service->OnRefreshSuccess(user);
    EXPECT_EQ(std::vector<unsigned int>{1}, coreUserIds);

    CVector<Vedozorari::CAppMessage> messages;
    messages.PushBack(Vedozorari::CAppMessage());
    rig.service->onGetMessagesSuccess(messages);
    // Removing the messages is announced as an update with an empty list, hence the 0 after the 1.
    rig.service->onRemoveMessagesSuccess();
    EXPECT_EQ((std::vector<int>{1, 0}), messageCounts);

    rig.lines.clear();
    rig.service->OnRefreshBalanceFailed();
    rig.service->OnAppointmentUsageFailed(6150);
    rig.service->OnCollaborationFlowFinished(false);
    // A new product list brings the locks' prices; a failed refresh brings nothing.
    rig.service->OnProductListRefreshComplete(false);
    rig.service->OnProductListRefreshComplete(true);
    // COLLABORATION_UPDATED appears once although the product list was reported twice, so the
    // failed refresh has added nothing.
    EXPECT_EQ((std::vector<std::string>{"BALANCE_SYNCHRONISATION_FAILED", "CURRENCIES_UPDATED", "STATE_OUT_OF_SYNC",
                                        "COLLABORATION_FLOW_FINISHED", "COLLABORATION_UPDATED 0"}),
              rig.lines);
}

TEST_F(OfflineService, SingleLevelsAreAnnouncedOnlyOutsideALevelSynchronisation)
{
    Start();
    rig.service->OnStarLevelSynchronizationEvent(Derar::IStarLevelManagerListener::SYNCHRONIZATION_STARTED);
    // Emitted between start and completion, where a single LEVELS_UPDATED at the end stands for
    // all levels touched in the meantime.
    Derar::CDerarEvents::StarLevelUpdated.Emit(7);
    rig.service->OnStarLevelSynchronizationEvent(Derar::IStarLevelManagerListener::SYNCHRONIZATION_COMPLETE);
    EXPECT_EQ(
        (std::vector<std::string>{"LEVEL_SYNCHRONISATION_STARTED", "LEVEL_SYNCHRONISATION_COMPLETE", "LEVELS_UPDATED"}),
        rig.lines);
    rig.lines.clear();
    Derar::CDerarEvents::StarLevelUpdated.Emit(7);
    // Guards the access to the first line. Events that may follow the level's own are left open.
    ASSERT_FALSE(rig.lines.empty());
    EXPECT_EQ("LEVEL_UPDATED 7", rig.lines[0]);
}

TEST(OpenGraphManagerTest, StoriesCarryTheirNumbersInOrder)
{
    StubBackend stubs;
    ASSERT_TRUE(stubs.IsRunning());
    OpenGraphManager stories(stubs.rpcData, stubs.api);
    stories.PublishOpenGraphHighScore(1200, 3000, CString("3"), 25);
    // The episode id is text here but a number in the request: "3" above becomes 3, and "x", which
    // is no number, becomes 0.
    stories.PublishOpenGraphCompletedLevel(CString("x"), 4, 900, 2);
    CVector<CString> none;
    // An empty list of friends is still published, with an empty array in the request.
    stories.PublishOpenGraphPassFriend(none, 5);
    stubs.sender.SendAll(true);
    // Waits for the story published last; the other two were queued before it and leave with the
    // same SendAll.
    ASSERT_TRUE(
        PollUntil(stubs.http, [&] { return stubs.backend.Calls("AppOpenGraphPublisher.publishPassFriend") != "[]"; }));
    EXPECT_NE(std::string::npos, stubs.backend.Calls("AppOpenGraphPublisher.publishHighScore")
                                     .find("\"params\":[{\"oldScore\":1200,\"newScore\":3000,\"episodeId\":3,"
                                           "\"levelId\":25}]"));
    EXPECT_NE(std::string::npos,
              stubs.backend.Calls("AppOpenGraphPublisher.publishCompletedLevel").find("\"episodeId\":0"));
    EXPECT_NE(std::string::npos,
              stubs.backend.Calls("AppOpenGraphPublisher.publishPassFriend").find("\"friendPassedFacebookId\":[]"));
}

TEST(DerarServiceOnline, ToplistsOfOneUpdateAreAnnouncedOnceAllHaveArrived)
{
    ServiceRig rig(GRELL_RES_DIR);
    ASSERT_NE(0, rig.backend->Port());
    rig.service->Initialise();
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.Heard("BALANCE_SYNCHRONISATION_COMPLETE"); }));
    // Lets stragglers of the start-up arrive before the lines are cleared, so that a late toplist
    // event is not counted below.
    for (int i = 0; i < 10; ++i)
        rig.Frame();
    rig.lines.clear();
    // The start-up may have asked for toplists already, so just the difference to this state is
    // counted.
    const std::string before = rig.backend->Calls("AppStarLevelApi.getLevelToplist");

    CVector<unsigned int> three;
    three.PushBack(3);
    rig.service->UpdateLevelToplists(three, true);
    CVector<unsigned int> threeAndFour;
    threeAndFour.PushBack(3);
    threeAndFour.PushBack(4);
    // 3 is still on its way: only 4 is asked for, and both answers are awaited.
    rig.service->UpdateLevelToplists(threeAndFour, true);
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.Heard("TOPLISTS_UPDATED"); }));
    // Runs on after the first announcement, as a second one would come a few frames later and be
    // missed otherwise.
    for (int i = 0; i < 10; ++i)
        rig.Frame();
    EXPECT_EQ(1, std::count(rig.lines.begin(), rig.lines.end(), "TOPLISTS_UPDATED"));
    EXPECT_TRUE(rig.service->GetLevelTopList(3));
    EXPECT_TRUE(rig.service->GetLevelTopList(4));
    const std::string after = rig.backend->Calls("AppStarLevelApi.getLevelToplist");
    // One request for level 3 and one for level 4; if the pending one were ignored, 3 would be
    // asked for twice and the difference would be 3.
    EXPECT_EQ(2, Count(after, "getLevelToplist") - Count(before, "getLevelToplist")) << after;

    // The limit is inclusive: 0 leaves the list of level 3 in place, 3 drops it and keeps that of
    // level 4.
    rig.service->InvalidateLevelTopListsUpTo(0);
    EXPECT_TRUE(rig.service->GetLevelTopList(3));
    rig.service->InvalidateLevelTopListsUpTo(3);
    EXPECT_FALSE(rig.service->GetLevelTopList(3));
    EXPECT_TRUE(rig.service->GetLevelTopList(4));
}
