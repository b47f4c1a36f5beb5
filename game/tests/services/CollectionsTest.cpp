// Collections: the queue files and the rule that a collectible is on disk before its request
// leaves and stays there until its own request succeeds.
#include "collection/CollectionManager.h"
#include "collection/CollectionManagerEvent.h"
#include "gametest/MakeVector.h"
#include "vedozoraricommontest/MemoryPersistence.h"
#include "vedozoraricommontest/StubBackend.h"
#include "vedozoraritest/FixedProviders.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Checks that collection changes waiting for the backend survive a failed request and a restart.
// The tests change something through the manager, read the queue file back with File, let the stub
// sender deliver the calls and poll until the answers have been handled. The fixture's
// persistence, stubs and dispatcher outlive the manager, so Restart can put a new manager on the
// files the previous one left. The static readers are checked apart from the fixture, with text
// that does not have the expected shape.
class Collections : public ::testing::Test
{
protected:
    Collections() { Restart(); }

    // A new manager on the same files, as after a kill.
    void Restart()
    {
        // The old manager goes before the new one is built. With the assignment alone the new one
        // would be constructed first, and two managers would share the files and the dispatcher
        // for a moment.
        manager.reset();
        manager = std::make_unique<CollectionManager>(persistence, providers, stubs.rpcData, stubs.api, dispatcher);
        manager->Initialize();
    }

    std::string File(const char* name) const
    {
        std::string text;
        persistence.LoadText(name, text, 0);
        return text;
    }

    StubBackend stubs;
    MemoryPersistence persistence;
    FixedProviders providers;
    Flash::EventDispatcher dispatcher;
    // Declared last and so destroyed first, while the persistence, providers, stubs and dispatcher
    // handed to it still exist.
    std::unique_ptr<CollectionManager> manager;
};

CVector<long long> Ids(std::initializer_list<long long> ids) { return MakeVector(ids); }
} // namespace

TEST(CollectionQueueFiles, MalformedFilesQueueNothing)
{
    // The texts run from no JSON at all, through a wrong root name or root type, to entries that
    // lack a placement or carry it as a number.
    const char* const texts[] = {"",
                                 "{}",
                                 "x",
                                 "[]",
                                 "{\"collectibles_root\": 5}",
                                 "{\"collections_root\": {\"a\": 1}}",
                                 "{\"collections_root\": [3]}",
                                 "{\"collections_root\": [{\"dto\": {\"collectionItemType\": 4}}]}",
                                 "{\"collections_root\": [{\"placement\": 4, \"dto\": {}}]}"};
    for (const char* text : texts)
    {
        CVector<AppCollectiblesUpdateDto> collectibles;
        CVector<AppCollectionDto> completed;
        CVector<SPendingRedeem> redeems;
        EXPECT_FALSE(CollectionManager::ReadPendingCollectibles(text, std::strlen(text), collectibles)) << text;
        EXPECT_EQ(0, collectibles.GetSize()) << text;
        // The two texts with a dto are malformed as redeems; nothing is claimed here about how the
        // reader of completed collections takes them.
        if (std::strstr(text, "dto") == nullptr)
        {
            EXPECT_FALSE(CollectionManager::ReadPendingCompleted(text, std::strlen(text), completed)) << text;
        }
        EXPECT_FALSE(CollectionManager::ReadPendingRedeems(text, std::strlen(text), redeems)) << text;
        EXPECT_EQ(0, redeems.GetSize()) << text;
    }
    // The counterpart of the last two texts above: a placement that is a string together with a
    // collectionItemType is accepted, so the refusals come from the content.
    const char* redeem = "{\"collections_root\": [{\"placement\": \"map\", \"dto\": {\"collectionItemType\": 4}}]}";
    CVector<SPendingRedeem> redeems;
    ASSERT_TRUE(CollectionManager::ReadPendingRedeems(redeem, std::strlen(redeem), redeems));
    ASSERT_EQ(1, redeems.GetSize());
    EXPECT_EQ(4, redeems[0].dto.GetCollectionItemType());
    EXPECT_STREQ("map", redeems[0].placement.Get());
}

TEST_F(Collections, ACollectibleIsOnDiskBeforeItsRequestAndASuccessRemovesOnlyItsOwn)
{
    ASSERT_GT(stubs.SignIn(), 0);
    manager->AddCollectible(Ids({1, 2}), 6, CString("level"));
    // Overlaps the first update in 2 and names 3 twice. The owned list drops both repeats, while
    // the queued update keeps its ids as given, [2,3,3].
    manager->AddCollectible(Ids({2, 3, 3}), 7, CString("level"));
    // Owned at once, each id once; both updates are on disk before anything was sent.
    const CVector<long long>& owned = manager->GetCollectibles().GetCollectibles();
    EXPECT_EQ((std::vector<long long>{1, 2, 3}), std::vector<long long>(owned.begin(), owned.end()));
    const std::string queued = File(CollectionManager::PENDING_COLLECTIBLES_FILENAME);
    EXPECT_NE(std::string::npos, queued.find("\"levelId\":6")) << queued;
    EXPECT_NE(std::string::npos, queued.find("\"collectibles\":[2,3,3],\"levelId\":7,\"placement\":\"level\""))
        << queued;
    // Counted per AddCollectible call: five ids in two calls give 2.
    EXPECT_EQ(2, stubs.counting.added);

    // The first request fails, the second succeeds: only the first stays queued.
    ASSERT_TRUE(
        stubs.backend.QueueAnswer("AppCollectionFeatureApi.addToCollection",
                                  "{\"jsonrpc\": \"2.0\", \"id\": 1, \"error\": {\"code\": 1, \"message\": \"no\"}}"));
    int updates = 0;
    // Listening starts after the two additions, so whatever they announced is not counted.
    dispatcher.AddEventListener(CollectionManagerEvent::COLLECTIBLES_UPDATED, [&](const Flash::Event&) { ++updates; });
    stubs.sender.SendAll(true);
    // Pending falls from 2 to 1 with a single event, so one update has been settled; the file then
    // tells which.
    ASSERT_TRUE(PollUntil(stubs.http, [&] { return updates == 1 && manager->GetPendingCollectiblesCount() == 1; }));
    const std::string left = File(CollectionManager::PENDING_COLLECTIBLES_FILENAME);
    EXPECT_NE(std::string::npos, left.find("\"levelId\":6")) << left;
    EXPECT_EQ(std::string::npos, left.find("\"levelId\":7")) << left;

    // After a restart the next synchronisation sends it again; its success empties the file.
    Restart();
    manager->CheckPendingCollectionReceipt();
    // Sending again does not queue a second copy, and the update counts as pending until its
    // answer arrives.
    EXPECT_EQ(1, manager->GetPendingCollectiblesCount());
    stubs.sender.SendAll(true);
    ASSERT_TRUE(PollUntil(stubs.http, [&] { return manager->GetPendingCollectiblesCount() == 0; }));
    // An emptied queue is stored as an empty object, one of the texts the readers above refuse
    // while leaving their lists empty.
    EXPECT_EQ("{}", File(CollectionManager::PENDING_COLLECTIBLES_FILENAME));
    const CVector<long long>& backendOwned = manager->GetCollectibles().GetCollectibles();
    // The backend got 2 and 3 from the update that succeeded first; the resent {1, 2} then adds
    // just 1, hence this order.
    EXPECT_EQ((std::vector<long long>{2, 3, 1}), std::vector<long long>(backendOwned.begin(), backendOwned.end()));
}

// The backend's list may predate the additions still queued: they stay owned. Each list is
// reported once to whoever checks the rewards against it.
TEST_F(Collections, AFetchedListKeepsQueuedAdditionsOwnedAndIsReportedOnce)
{
    manager->AddCollectible(Ids({1, 2}), 6, CString("level"));
    Restart();
    manager->CheckPendingCollectionReceipt();
    // Checking the queue alone does not count as having fetched a list.
    EXPECT_FALSE(manager->TakeCollectiblesFetched());
    manager->onGetAllCollectiblesSuccess(0, AppCollectiblesDto(Ids({5, 2})));
    const CVector<long long>& owned = manager->GetCollectibles().GetCollectibles();
    // The fetched list keeps its order and comes first; of the queued {1, 2} only 1 is missing
    // from it and is appended.
    EXPECT_EQ((std::vector<long long>{5, 2, 1}), std::vector<long long>(owned.begin(), owned.end()));
    EXPECT_TRUE(manager->TakeCollectiblesFetched());
    EXPECT_FALSE(manager->TakeCollectiblesFetched());
}

TEST_F(Collections, CompletedAndRedeemedCollectionsAreQueuedUntilAnswered)
{
    ASSERT_GT(stubs.SignIn(), 0);
    int changes = 0;
    dispatcher.AddEventListener(CollectionManagerEvent::COLLECTION_STATUS_CHANGED,
                                [&](const Flash::Event&) { ++changes; });
    manager->CompleteCollection(4);
    manager->CompleteCollection(5);
    manager->RedeemCollectionReward(4, CString("map"));
    EXPECT_NE(std::string::npos, File(CollectionManager::PENDING_COMPLETED_FILENAME).find("\"collectionItemType\":5"));
    EXPECT_NE(std::string::npos, File(CollectionManager::PENDING_REDEEM_FILENAME).find("\"placement\":\"map\""));
    stubs.sender.SendAll(true);
    // Three changes for three queued calls: two completions and one redemption.
    ASSERT_TRUE(PollUntil(stubs.http, [&] { return changes == 3; }));
    EXPECT_EQ("{}", File(CollectionManager::PENDING_COMPLETED_FILENAME));
    EXPECT_EQ("{}", File(CollectionManager::PENDING_REDEEM_FILENAME));
    ASSERT_EQ(2, manager->GetCompletedCollections().GetSize());
    // The entries keep the order of completion: 4 first, redeemed since, then 5, which still waits
    // for its reward to be taken.
    EXPECT_STREQ("redeemed", manager->GetCompletedCollections()[0].GetAvail());
    EXPECT_STREQ("unlocked", manager->GetCompletedCollections()[1].GetAvail());
}
