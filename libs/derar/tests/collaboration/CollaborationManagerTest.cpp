/*
 * Tests the collaboration gates, whose slots are filled by friends or purchases, in memory,
 * through their files and against the stub backend. One helper object plays the user, the clock,
 * the friend list and the listener, and writes the notices it records into one list that shows
 * their order. The fixture signs in, sets up gate 30 with two slots and gate 31 with three, and
 * builds the manager on first use, so files have to be stored before that. For network steps a
 * test queues the answers, makes the calls, then lets them out and polls until an expected event
 * is the last one.
 */
#include "coretest/TempFolder.h"
#include "derar/collaboration/CCollaborationManager.h"
#include "derartest/RecordingMessageHelperFactory.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"
#include "vedozorari/connection/SignIn.h"
#include "vedozorari/install/ITimeProvider.h"
#include "vedozorari/message/CSocialMessageHelperFactory.h"
#include "vedozorari/social/CVorndomSession.h"
#include "vedozorari/socialuser/IAppSocialUserManager.h"
#include "vedozoraricommontest/StubBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Derar;

// Each slot's friend, or "_" while open; "none" without the gate.
std::string Slots(const CCollaborationContainer* container);

// Lookups by id find no friend and the friend map stays empty, so the gates are tested with bare
// friend ids that need no known user behind them.
class CollaborationWorld : public Vedozorari::ICoreUserIdProvider,
                           public Vedozorari::ITimeProvider,
                           public Vedozorari::ISignInSourceProvider,
                           public Vedozorari::IAppSocialUserManager,
                           public ICollaborationManagerListener
{
public:
    CollaborationWorld() { CDerarEvents::CollaborationUpdated.Add(this, &CollaborationWorld::OnUpdated); }
    // The event is global and outlives this object, so the handler must be taken off before the
    // object goes, or a later test's event would reach it.
    ~CollaborationWorld() override { CDerarEvents::CollaborationUpdated.RemoveOwner(this); }
    long long GetCoreUserId() override { return 9; }
    long long GetSecsSince1970() override { return 1000; }
    Vedozorari::SignInSource GetSignInSource() override { return 3; }
    const Vedozorari::CAppSocialUser* GetFriendById(long long) const override { return nullptr; }
    const Vedozorari::CAppSocialUser* GetFriendByExternalId(const char*) const override { return nullptr; }
    const Vedozorari::CAppSocialUser* GetCurrentUser() const override { return &me; }
    const Vedozorari::CAppSocialUserMap& GetFriends() const override { return friends; }
    void Refresh() override {}
    void OnCollaborationUnlocked(const CCollaborationContainer& container) override
    {
        events.push_back("unlocked " + std::to_string(container.id));
    }
    void OnCollaborationSynchronizationEvent(ESynchronizationEvent event) override
    {
        // In these tests 0 marks the start of a synchronisation, 1 its completion and 2 its
        // failure.
        events.push_back("sync " + std::to_string(event));
    }
    void OnCollaborationReadBack(bool read) override
    {
        // Writes down gate 30's slots as they are during the callback. This shows whether the
        // answer was merged before the listener was told, which a look at the gate after the test
        // could not.
        events.push_back(std::string("read back ") + (read ? "30 " + Slots(container30()) : "failed"));
    }
    void OnCollaborationFlowStarted() override {}
    void OnCollaborationFlowFinished(bool) override {}
    bool OnUpdated(int id)
    {
        events.push_back("updated " + std::to_string(id));
        return true;
    }
    // Swapping leaves the list empty, so the next check sees only what happened since this one.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }
    Vedozorari::CAppSocialUser me;
    Vedozorari::CAppSocialUserMap friends{[](long long) { return 0ul; }, 2, true};
    std::vector<std::string> events;
    // Returns no gate until a test points it at its manager; Slots() then gives "none".
    std::function<const CCollaborationContainer*()> container30 = [] { return nullptr; };
};

// Gives one word for each slot with a blank after it, as in "77 -2 _ " for a friend, a purchase
// and an open slot. A gate without slots gives an empty text, which differs from the "none" of a
// missing gate.
std::string Slots(const CCollaborationContainer* container)
{
    if (container == nullptr)
        return "none";
    std::string text;
    for (const CCollaborationSlot& slot : container->slots)
        text += slot.filled ? std::to_string(slot.friendId) + " " : "_ ";
    return text;
}

// A 0 makes an open slot, so 0 can't stand for a friend here. Negative numbers make filled slots,
// as purchases do.
CCollaborationContainer Container(int id, std::initializer_list<long long> slots)
{
    CCollaborationContainer container;
    container.id = id;
    for (long long slot : slots)
        container.slots.PushBack(slot == 0 ? CCollaborationSlot() : CCollaborationSlot(slot, true));
    return container;
}

class CollaborationManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // signed-in user.
        ASSERT_GT(stub.SignIn(), 0);
        provider.InitFromJson("{\"collaboration\": {\"30\": 2, \"31\": 3}}");
    }
    CCollaborationManager& Manager()
    {
        if (!manager)
        {
            manager = std::make_unique<CCollaborationManager>(stub.rpcData, stub.api, provider, persistence, world,
                                                              factory, world);
            // Part of building the manager here, so no test can use one that was made but not
            // initialised. The test that makes its own manager has to call it itself.
            manager->Initialize();
        }
        return *manager;
    }
    void Store(const char* name, const std::string& text)
    {
        // User 9 is the one the world reports, so the manager finds the file under the same id.
        persistence.SaveText(name, text.c_str(), static_cast<unsigned int>(text.size()), 9);
    }
    // Lets the waiting calls out and polls until the given event is the last one heard. Since just
    // the last event is compared, an equal one left from before would end the wait at once; tests
    // call Take() first where that could happen.
    bool Settled(const char* last)
    {
        stub.sender.SendAll(true);
        return PollUntil(stub.http, [&] { return !world.events.empty() && world.events.back() == last; });
    }

    StubBackend stub;
    TempFolder folder;
    Vedozorari::CSDPersistenceManager persistence{folder.Path().c_str(), false};
    CollaborationWorld world;
    Vedozorari::CSocialMessageHelperFactory factory{stub.api, stub.rpcData, world, world, world};
    CCollaborationProvider provider;
    // Declared last and so destroyed first, while the factory, the provider, the persistence and
    // the world it was given still exist.
    std::unique_ptr<CCollaborationManager> manager;
};

TEST_F(CollaborationManagerTest, HelpFillsOneSlotPerFriendAndPurchasesTakeTheirPosition)
{
    ASSERT_TRUE(stub.IsRunning());
    CCollaborationManager& gates = Manager();
    gates.AddFriendCollaboration(31, 77);
    gates.AddFriendCollaboration(31, 77);
    gates.AddPurchasedCollaboration(31);
    // The friend was added twice but holds one slot. The purchase took the second slot and is
    // stored as its position made negative, -2, which keeps purchases apart from friends and from
    // each other.
    EXPECT_EQ(Slots(gates.GetCollaborationContainer(31)), "77 -2 _ ");
    EXPECT_TRUE(gates.HasFriendCollaboration(31, 77));
    // Three calls, but two updates: the repeated friend changed nothing. The synchronisation
    // started with the first help and is not announced again while it is running.
    EXPECT_EQ(world.Take(), (std::vector<std::string>{"sync 0", "updated 31", "updated 31"}));
    gates.AddPurchasedCollaboration(31);
    // Filling the last slot raises the update first and the unlock after it.
    EXPECT_EQ(world.Take(), (std::vector<std::string>{"updated 31", "unlocked 31"}));
    // Taken before the two calls that must do nothing, so that the comparison afterwards shows
    // neither of them added a request.
    const int added = stub.counting.added;
    gates.AddFriendCollaboration(31, 78); // full: nothing, nothing sent
    gates.AddFriendCollaboration(99, 78); // no such gate
    EXPECT_EQ(stub.counting.added, added);
    EXPECT_TRUE(world.Take().empty());
    EXPECT_NE(stub.backend.Calls().size(), 0u);

    ASSERT_TRUE(Settled("sync 1"));
    EXPECT_EQ(gates.GetPendingSynchronizations().GetSize(), 0);
    std::string pendingFile;
    persistence.LoadText(CCollaborationManager::mPendingFileName, pendingFile, 9);
    // An answered synchronisation also clears the stored list, so the next start has nothing left
    // to send again.
    EXPECT_EQ(pendingFile, "[]");
}

TEST_F(CollaborationManagerTest, MergeFillsOpenSlotsInOrderAndSkipsFriendsAlreadyThere)
{
    struct SCase
    {
        CCollaborationContainer target;
        CCollaborationContainer source;
        const char* merged;
        bool changed;
    };
    // Each filled slot of the source goes to the first open slot of the target, unless that friend
    // is already there. In the second case 5 is skipped, the open slot is passed over, 8 takes the
    // first place and 9 the third, giving "8 5 9 ". In the third, 4 finds no room. The last case
    // returns true although its slots stay the same, so the result alone does not prove that a
    // slot was filled.
    const SCase cases[] = {
        {Container(1, {5, 0, 0}), Container(1, {5, 6, 7}), "5 6 7 ", true},
        {Container(1, {0, 5, 0}), Container(1, {5, 0, 8, 9}), "8 5 9 ", true},
        {Container(1, {0, 0}), Container(1, {-1, -2, 4}), "-1 -2 ", true},
        {Container(1, {5, 6}), Container(1, {7, 8}), "5 6 ", false},
        {Container(1, {0}), Container(1, {0, 0}), "_ ", false},
        {Container(1, {0}), Container(2, {}), "_ ", true},
    };
    for (const SCase& c : cases)
    {
        // Merge changes its target in place, and the cases are const, so it works on a copy.
        CCollaborationContainer target = c.target;
        EXPECT_EQ(CCollaborationManager::Merge(target, c.source), c.changed) << c.merged;
        EXPECT_EQ(Slots(&target), c.merged);
    }
}

TEST_F(CollaborationManagerTest, StoredSlotsWinAndMalformedFilesAreIgnored)
{
    struct SCase
    {
        const char* text;
        const char* slots30;
        int gates;
    };
    // The first file gives gate 30 three slots where the provider says two, and the file wins; its
    // gate 40 is added, making 3 gates. Entries without a slot list or an id and entries that are
    // no objects are passed over, leaving the provider's "_ _ ". In the fourth case the list is
    // valid but its one slot has mistyped fields: it is kept as an open slot, so the gate has one
    // slot and not two.
    const SCase cases[] = {
        {"[{\"id\":30,\"slots\":[{\"filled\":true,\"friendId\":4},{\"filled\":false,\"friendId\":-1},"
         "{\"filled\":false,\"friendId\":-1}]},{\"id\":40,\"slots\":[]}]",
         "4 _ _ ", 3},
        {"{\"id\":30}", "_ _ ", 2},
        {"[{\"id\":30},{\"slots\":[]},7]", "_ _ ", 2},
        {"[{\"id\":30,\"slots\":[{\"filled\":\"yes\",\"friendId\":\"%n\"}]}]", "_ ", 2},
        {"[", "_ _ ", 2},
    };
    for (const SCase& c : cases)
    {
        Store(CCollaborationManager::mContainersFileName, c.text);
        // The manager of the previous case would not look at the new file, so it has to go before
        // the next one is built.
        manager.reset();
        EXPECT_EQ(Slots(Manager().GetCollaborationContainer(30)), c.slots30) << c.text;
        EXPECT_EQ(Manager().GetCollaborationContainers().GetSize(), c.gates) << c.text;
    }
}

TEST_F(CollaborationManagerTest, TheServersViewIsMergedAndOneCompleteEventEndsBothCalls)
{
    ASSERT_TRUE(stub.IsRunning());
    // A synchronisation left over from an earlier run. The forced sync sends it along with the
    // fetch, so two calls are out at the same time.
    Store(CCollaborationManager::mPendingFileName, "[{\"id\":31,\"slots\":[{\"filled\":true,\"friendId\":5}]}]");
    CCollaborationManager& gates = Manager();
    // Friend 8 appears twice in gate 30 but fills one slot, so -2 takes the other one and the gate
    // opens.
    stub.backend.QueueAnswer("AppCollaborationApi.getCollaborationContainers",
                             "{\"jsonrpc\":\"2.0\",\"id\":0,\"result\":["
                             "{\"id\":30,\"slots\":[{\"filled\":true,\"friendId\":8},{\"filled\":true,\"friendId\":8},"
                             "{\"filled\":true,\"friendId\":-2}]},"
                             "{\"id\":50,\"slots\":[{\"filled\":true,\"friendId\":3}]}]}");
    gates.ForceSyncWithServer();
    ASSERT_TRUE(Settled("sync 1"));
    // The synchronisation answer came while the fetch was out: one complete event.
    EXPECT_EQ(world.Take(), (std::vector<std::string>{"sync 0", "unlocked 30", "updated 30", "updated 50", "sync 1"}));
    EXPECT_EQ(Slots(gates.GetCollaborationContainer(30)), "8 -2 ");
    // Gate 50 is not in the provider's setup. It is listed because the server named it, but with
    // no slots, so the text is empty and not "none".
    EXPECT_EQ(Slots(gates.GetCollaborationContainer(50)), "");
    // The fetch asks for the gates known when it was sent, which is why 50 is not among them.
    EXPECT_NE(stub.backend.Calls("AppCollaborationApi.getCollaborationContainers").find("[[30,31]]"),
              std::string::npos);

    ASSERT_TRUE(stub.backend.QueueFault("{\"fault\":\"error\"}"));
    gates.AddFriendCollaboration(31, 6);
    ASSERT_TRUE(Settled("sync 2"));
    // A failed call keeps its gate pending, so the help for 31 is not lost.
    EXPECT_EQ(gates.GetPendingSynchronizations().GetSize(), 1);
}

TEST_F(CollaborationManagerTest, EachRequestOrAnswerCarriesItsGateAndTypes)
{
    ASSERT_TRUE(stub.IsRunning());
    RecordingMessageHelperFactory recording(stub.api, stub.rpcData, world, world);
    // Made by hand and not through Manager(), because it needs the recording factory in place of
    // the fixture's. It is declared after that factory, so it is destroyed before it.
    CCollaborationManager gates(stub.rpcData, stub.api, provider, persistence, world, recording, world);
    gates.Initialize();
    gates.SendRequestCollaboration(30, "t", "m", "f"); // no social network yet: dropped
    Vorndom::CSession session;
    SSocialNetworkConnectedContent content;
    content.session = &session;
    content.signInNetwork = Vedozorari::SIGN_IN_NETWORK_VORNDOM;
    // Connecting the network is what gives the manager its message helper; the requests below
    // would be dropped without it, like the one above.
    CDerarEvents::SocialNetworkConnected.Emit(content);
    ASSERT_TRUE(gates.HasMessageHelper());

    CVector<long long> two;
    two.PushBack(4);
    two.PushBack(5);
    gates.SendRequestCollaboration(30, "t", "m", "f");
    gates.SendRequestCollaborationToUser(30, 4, "t", "m", "f");
    gates.SendRequestCollaborationToMultipleUsers(31, two, "t", "m", "f");
    gates.SendResponseCollaboration(30, 4, "t", "m", "f");
    gates.SendResponseCollaborationToMultipleUsers(31, two, "t", "m", "f");
    // Five messages for six calls, as the one made before the connection left no trace. Each text
    // is the gate, two type names and the receivers; the first has none after "to" because it
    // names no user. A request to one user carries the same types as the open request, while one
    // to several users has requestCollaborationFromUser as its second type.
    EXPECT_EQ(recording.sent, (std::vector<std::string>{
                                  "30/requestCollaboration/requestCollaboration to",
                                  "30/requestCollaboration/requestCollaboration to 4",
                                  "31/requestCollaboration/requestCollaborationFromUser to 4 5",
                                  "30/sendCollaboration/sendCollaborationTo to 4",
                                  "31/sendCollaboration/sendCollaborationTo to 4 5",
                              }));
    // The connection also ran a full synchronisation: the gates were asked for.
    ASSERT_TRUE(Settled("sync 1"));
    EXPECT_NE(stub.backend.Calls("AppCollaborationApi.getCollaborationContainers").find("[[30,31]]"),
              std::string::npos);
}
} // namespace

// A read-back is told by the read it sends, never by one already on its way: that one's answer,
// read before a purchase was booked, may show the gate still open.
TEST_F(CollaborationManagerTest, AReadBackIsToldByItsOwnReadNotOneSentBefore)
{
    ASSERT_TRUE(stub.IsRunning());
    CCollaborationManager& gates = Manager();
    // Lets the listener look at gate 30 of this manager at the moment the read-back is told.
    world.container30 = [&] { return gates.GetCollaborationContainer(30); };
    const char* const open = "{\"jsonrpc\":\"2.0\",\"id\":0,\"result\":[{\"id\":30,\"slots\":[]}]}";
    const char* const bought = "{\"jsonrpc\":\"2.0\",\"id\":0,\"result\":[{\"id\":30,\"slots\":["
                               "{\"filled\":true,\"friendId\":-1},{\"filled\":true,\"friendId\":-1}]}]}";
    // The answers are handed out in the order they are queued, so the forced sync, asked for
    // first, gets the open gate and the read-back gets the bought one.
    stub.backend.QueueAnswer("AppCollaborationApi.getCollaborationContainers", open);
    stub.backend.QueueAnswer("AppCollaborationApi.getCollaborationContainers", bought);
    gates.ForceSyncWithServer();
    gates.ReadBack();
    // Nothing is let out until both reads have been asked for, so the first is still on its way
    // when the read-back begins.
    stub.sender.SendAll(true);
    // rfind with position 0 can match nowhere but at the start, so this asks whether the last
    // event begins with "read".
    ASSERT_TRUE(
        PollUntil(stub.http, [&] { return world.events.size() > 0 && world.events.back().rfind("read", 0) == 0; }));
    std::vector<std::string> readBacks;
    for (const std::string& event : world.Take())
    {
        if (event.rfind("read back", 0) == 0)
            readBacks.push_back(event);
    }
    // Exactly one read-back, showing both purchased slots. Had the first answer told it, the text
    // would be "read back 30 _ _ ", because an empty slot list leaves the gate's two slots open.
    EXPECT_EQ(readBacks, (std::vector<std::string>{"read back 30 -1 -1 "}));

    // A failed read tells the read-back so, once.
    ASSERT_TRUE(stub.backend.QueueFault("{\"fault\":\"error\"}"));
    // Take() emptied the list above, so the success recorded earlier can't be mistaken for the
    // outcome of this read.
    gates.ReadBack();
    stub.sender.SendAll(true);
    ASSERT_TRUE(
        PollUntil(stub.http, [&] { return !world.events.empty() && world.events.back() == "read back failed"; }));
}
