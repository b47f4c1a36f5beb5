/*
 * Plays two signed-in accounts against one loopback backend, so that what one account's managers
 * send must come back as the other's message. A Player is at once the host its managers ask for
 * ids, time and friends, and the listener that records what they report. The fixture connects both
 * players as it is built, and SetUp makes them friends. A test then builds its managers, announces
 * the connected session with ConnectAccountSystem, and alternates between asking a manager for
 * something and pumping the queue and HTTP until a listener has been told.
 */
#include "coretest/TempFolder.h"
#include "derar/collaboration/CCollaborationManager.h"
#include "derar/life/CLifeManager.h"
#include "derar/lock/CLockManager.h"
#include "derar/lock/CLockProvider.h"
#include "derar/starlevel/CStarLevelManager.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"
#include "vedozorari/install/CVornAppStartupManager.h"
#include "vedozorari/install/ITimeProvider.h"
#include "vedozorari/message/CAppMessageManager.h"
#include "vedozorari/message/CSocialMessageHelperFactory.h"
#include "vedozorari/social/CVorndomSession.h"
#include "vedozorari/socialuser/IAppSocialUserManager.h"
#include "vedozoraricommontest/StubBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace Derar;

// One signed-in account of the loopback backend, with everything its managers ask of the
// host.
class Player : public Vedozorari::ICoreUserIdProvider,
               public Vedozorari::ITimeProvider,
               public Vedozorari::ISignInSourceProvider,
               public Vedozorari::IInstallIdProvider,
               public Vedozorari::IAppSocialUserManager,
               public ILifeManagerListener,
               public ICollaborationManagerListener,
               public IStarLevelManagerListener,
               public Vedozorari::IMessageManagerListener
{
public:
    // Signs in by posting the connect call directly and waiting for the answer, so the id and
    // session key are set when the constructor returns. If the exchange fails or the answer is not
    // an array of one entry, the id stays 0, which the first test checks before it goes on.
    Player(StubBackend& stub, const char* email)
    {
        // Taken as a copy, so that setting the session key below makes this player's requests go
        // out under its own account without changing the stub's data or the other player's.
        rpc = stub.rpcData;
        bool ok = false;
        const std::string answer = TestBackend::Exchange(
            stub.backend.Port(), "POST", "/rpc",
            std::string("[{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"AppVorndomApi.connect\",\"params\":[0,\"") +
                email + "\",\"pw\"]}]",
            ok);
        Json::CJsonParser parser;
        if (ok &&
            Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(answer.data()),
                                    static_cast<int>(answer.size())) &&
            parser.GetRoot() != nullptr && parser.GetRoot()->GetType() == Json::CJsonNode::JSON_ARRAY &&
            parser.GetRoot()->GetArray()->GetSize() == 1)
        {
            // The request was a batch of one call, so its answer is the one element of the array.
            const Json::CJsonNode* result = (*parser.GetRoot()->GetArray())[0]->GetObjectValue("result");
            id = result->GetObjectValue("coreUserId")->GetInteger();
            rpc.sessionKey = result->GetObjectValue("sessionKey")->GetString();
        }
    }

    long long GetCoreUserId() override { return id; }
    // The managers' clock stands still, so no outcome here depends on how long a test runs.
    long long GetSecsSince1970() override { return 5000; }
    Vedozorari::SignInSource GetSignInSource() override { return 3; }
    const char* GetInstallId() override { return "install"; }
    const Vedozorari::CAppSocialUser* GetFriendById(long long) const override { return nullptr; }
    const Vedozorari::CAppSocialUser* GetFriendByExternalId(const char*) const override { return nullptr; }
    const Vedozorari::CAppSocialUser* GetCurrentUser() const override { return &me; }
    const Vedozorari::CAppSocialUserMap& GetFriends() const override { return friends; }
    void Refresh() override {}
    void OnLifeManagerFlowStarted() override {}
    void OnLifeManagerFlowFinished(bool failed, const CVector<long long>&) override
    {
        // The life and collaboration managers report into the same list, so a test waits for it to
        // fill and then reads how the flow ended.
        flows.push_back(failed ? "failed" : "sent");
    }
    void OnCollaborationUnlocked(const CCollaborationContainer& container) override
    {
        // Gates and levels share one list as well, which lets a test check the order in which a
        // gate and the levels behind it were reported.
        events.push_back("gate " + std::to_string(container.id) + " complete");
    }
    void OnCollaborationSynchronizationEvent(ICollaborationManagerListener::ESynchronizationEvent) override {}
    void OnCollaborationFlowStarted() override {}
    void OnCollaborationFlowFinished(bool failed) override { flows.push_back(failed ? "failed" : "sent"); }
    void OnLevelUnlocked(const CStarLevel& level) override
    {
        events.push_back("level " + std::to_string(level.id) + " unlocked");
    }
    void OnUsersBeaten(int, const CVector<long long>&) override {}
    void OnStarLevelSynchronizationEvent(IStarLevelManagerListener::ESynchronizationEvent) override {}
    void onGetMessagesSuccess(const CVector<Vedozorari::CAppMessage>& messages) override
    {
        fetched = true;
        // Appended, not replaced: a second fetch that brings nothing leaves the size as it was,
        // which is how a test sees that a message is delivered once.
        for (const Vedozorari::CAppMessage& message : messages)
            inbox.push_back({message.fromUserId, message.type, message.data});
    }
    // An error ends the wait too. The inbox stays as it was, so the caller's check of its size
    // fails instead of the poll running out.
    void onGetMessagesError() override { fetched = true; }
    void onRemoveMessagesSuccess() override {}
    void onRemoveMessagesError() override {}

    struct SReceived
    {
        long long from;
        std::string type;
        std::string data;
    };

    long long id = 0;
    Vedozorari::SRpcData rpc;
    Vedozorari::CAppSocialUser me;
    // Stays empty, like the null answers of the friend lookups: the friendship exists on the
    // backend alone, and the managers get by with the ids they are passed.
    Vedozorari::CAppSocialUserMap friends{[](long long) { return 0ul; }, 2, true};
    std::vector<std::string> flows;
    std::vector<std::string> events;
    std::vector<SReceived> inbox;
    bool fetched = false;
};

class SocialFlowBackendTest : public ::testing::Test
{
protected:
    // The two players are friends on the backend, which carries messages between friends only.
    void SetUp() override
    {
        // The players are members of the fixture, so both have connected and have their ids by the
        // time this runs.
        bool ok = false;
        TestBackend::Exchange(
            stub.backend.Port(), "POST", "/_control/friends",
            "{\"user\":" + std::to_string(player.id) + ",\"friend\":" + std::to_string(helper.id) + "}", ok);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with
        // players who are not friends.
        ASSERT_TRUE(ok);
    }
    // Announces the session as a connected Vorndom network. The event is emitted once and not
    // repeated, so a test calls this after building its factories and managers; the life manager
    // is then expected to have a message helper.
    void ConnectAccountSystem()
    {
        SSocialNetworkConnectedContent content;
        content.session = &session;
        content.signInNetwork = Vedozorari::SIGN_IN_NETWORK_VORNDOM;
        CDerarEvents::SocialNetworkConnected.Emit(content);
    }
    // Sends what is queued before the first check and again at each poll. An answer handled while
    // polling may queue a further request, and with a single send that one would stay in the queue
    // until the wait ran out.
    bool Until(const std::function<bool()>& done)
    {
        stub.sender.SendAll(true);
        return PollUntil(stub.http,
                         [&]
                         {
                             stub.sender.SendAll(true);
                             return done();
                         });
    }
    // Checks for messages as the given player, whose RPC data carries the session key and who is
    // also the listener. The parameter hides the fixture's member of the same name, so
    // Fetch(helper) fills the helper's inbox. The assertion returns from this method alone, so
    // callers check the inbox themselves.
    void Fetch(Player& player)
    {
        Vedozorari::CAppMessageManager messages(player.rpc, stub.api, player);
        // Still true from an earlier fetch, in which case the wait below would end before the new
        // answer came.
        player.fetched = false;
        messages.CheckForNewMessages();
        ASSERT_TRUE(Until([&] { return player.fetched; }));
    }

    // The order of these members matters: the players connect through the stub in their
    // constructors, and the persistence manager takes the folder's path.
    StubBackend stub;
    TempFolder folder;
    Vedozorari::CSDPersistenceManager persistence{folder.Path().c_str(), false};
    Player player{stub, "player@example.org"};
    Player helper{stub, "friend@example.org"};
    Vorndom::CSession session;
};

TEST_F(SocialFlowBackendTest, ALifeAskedOfAFriendArrivesInThatFriendsMessages)
{
    ASSERT_TRUE(stub.IsRunning());
    ASSERT_NE(player.id, 0);
    ASSERT_NE(helper.id, player.id);
    // Built on the player's RPC data, so the request goes out in the player's name and the helper
    // sees the player as its sender.
    Vedozorari::CSocialMessageHelperFactory factory(stub.api, player.rpc, player, player, player);
    CLifeManager lives(5, 1800, persistence, player, player, factory, player);
    ConnectAccountSystem();
    ASSERT_TRUE(lives.HasMessageHelper());

    lives.SendRequestLifeToUser(helper.id, "A life?", "Please", "");
    ASSERT_TRUE(Until([&] { return !player.flows.empty(); }));
    EXPECT_EQ(player.flows, std::vector<std::string>{"sent"});

    Fetch(helper);
    ASSERT_EQ(helper.inbox.size(), 1u);
    EXPECT_EQ(helper.inbox[0].from, player.id);
    EXPECT_EQ(helper.inbox[0].type, "requestLife");
    Fetch(helper);
    EXPECT_EQ(helper.inbox.size(), 1u); // fetched once, then gone
}

TEST_F(SocialFlowBackendTest, AFriendsHelpFillsTheLastSlotOpensTheAndLockAndUnlocksItsLevel)
{
    ASSERT_TRUE(stub.IsRunning());
    // Level 2 opens with lock 1, which asks for one star on level 1. Level 3 opens with lock 9,
    // which needs both lock 1 and lock 8, and lock 8 needs gate 30 with its two slots filled.
    const char* omniverse = R"({"starlevel": {"1": [10, 20, 30], "2": [10, 20, 30], "3": [10, 20, 30]},
        "collaboration": {"30": 2},
        "lock": {"1": ["starlock", {"stars": 1}, [{"starlevel": 1}], [{"starlevel": 2}]],
                 "8": ["collaborationlock", {}, [{"collaboration": 30}]],
                 "9": ["andlock", {}, [{"lock": 1}, {"lock": 8}], [{"starlevel": 3}]]}})";
    CStarLevelProvider levelData;
    levelData.InitFromJson(omniverse, static_cast<int>(std::strlen(omniverse)));
    CCollaborationProvider gateData;
    gateData.InitFromJson(omniverse);
    Vedozorari::CClientFlavourProvider flavours(player, 26);

    Vedozorari::CSocialMessageHelperFactory playerFactory(stub.api, player.rpc, player, player, player);
    CStarLevelManager levels(player.rpc, stub.api, levelData, persistence, player, player, player, flavours, player,
                             player);
    CCollaborationManager gates(player.rpc, stub.api, gateData, persistence, player, playerFactory, player);
    gates.Initialize();
    // The locks read stars from the level manager and slots from the gates, so both managers have
    // to exist before the locks are built on them.
    CLockProvider lockData(levels, gates);
    lockData.InitFromJson(omniverse);
    CLockManager locks(lockData);
    locks.Initialize();

    // The friend's own gates, to answer the request for help.
    TempFolder friendFolder;
    // Files of its own keep the helper's gates apart from the player's, as on a second device:
    // help can reach the player through the backend alone.
    Vedozorari::CSDPersistenceManager friendFiles(friendFolder.Path().c_str(), false);
    Vedozorari::CSocialMessageHelperFactory friendFactory(stub.api, helper.rpc, helper, helper, helper);
    CCollaborationManager friendGates(helper.rpc, stub.api, gateData, friendFiles, helper, friendFactory, helper);
    friendGates.Initialize();
    ConnectAccountSystem();

    // A star lock carries the id of the level it reads: a result there tests it.
    ASSERT_TRUE(levels.UpdateLevel(1, 15));
    // Fills the first of the gate's two slots. Level 1's score of 15 reaches the threshold 10 but
    // not 20, and that one star has opened level 2; level 3 still waits for the second slot.
    gates.AddPurchasedCollaboration(30);
    EXPECT_FALSE(levels.GetLevel(2)->locked);
    EXPECT_TRUE(levels.GetLevel(3)->locked);

    // The helper answers for gate 30 and addresses the player, so it is the helper's listener that
    // hears how the flow ended.
    friendGates.SendResponseCollaboration(30, player.id, "Help", "Here", "");
    ASSERT_TRUE(Until([&] { return !helper.flows.empty(); }));
    ASSERT_EQ(helper.flows, std::vector<std::string>{"sent"});

    Fetch(player);
    ASSERT_EQ(player.inbox.size(), 1u);
    EXPECT_EQ(player.inbox[0].type, "sendCollaboration");
    // The lock's id, as the helper's game gave it, not the text that carried it to the backend.
    EXPECT_EQ(player.inbox[0].data, "30");
    // What the service facade does with a help message.
    gates.AddFriendCollaboration(std::atoi(player.inbox[0].data.c_str()), player.inbox[0].from);

    // One purchased slot and one from the helper make the two the gate asks for.
    EXPECT_TRUE(gates.GetCollaborationContainer(30)->IsComplete());
    EXPECT_TRUE(gates.HasFriendCollaboration(30, helper.id));
    EXPECT_FALSE(levels.GetLevel(3)->locked);
    // Level 3 comes before the gate: the locks act on the filled gate before the gate's own
    // listener is told that it is complete.
    EXPECT_EQ(player.events, (std::vector<std::string>{"level 2 unlocked", "level 3 unlocked", "gate 30 complete"}));
}
} // namespace
