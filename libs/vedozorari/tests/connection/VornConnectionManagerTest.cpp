/*
 * Plays sign-ins of the connection manager against a test backend: new and returning users,
 * retries, Facebook connects, falling back to the account system and renewing an expired session.
 * Start wires a manager to its accounts, connectors and session factory over a home folder, and a
 * second Start on the same folder plays the next launch from the saved files. A test asks for a
 * connect and then runs frames, in which the manager is updated and queued calls are sent, until
 * its listener has heard enough results. The session key lives in the stub's rpcData, which every
 * Start on that stub shares.
 */
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"
#include "vedozorari-clientapi/account/AppVorndomApi.h"
#include "vedozorari-clientapi/currency/AppVirtualCurrencyApi.h"
#include "vedozorari/account/CVorndomAccountManager.h"
#include "vedozorari/connection/CSessionRenewal.h"
#include "vedozorari/connection/CVornConnectionManager.h"
#include "vedozorari/connection/CVornConnectors.h"
#include "vedozorari/facebook/CFacebookSession.h"
#include "vedozorari/facebook/CFacebookStandIn.h"
#include "vedozorari/install/ITimeProvider.h"
#include "vedozorari/social/CVorndomSession.h"
#include "vedozorariclientapitest/RecordingAppVirtualCurrencyApiListener.h"
#include "vedozoraricommontest/StubBackend.h"
#include "vedozoraritest/StateFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Vedozorari;

namespace
{
class FixedInstallId : public IInstallIdProvider
{
public:
    const char* GetInstallId() override { return "IDFV0123456789abcdef0123456789abcdef"; }
};

// A social session that opens at once with a token, and counts the URLs it was handed.
class TokenSession : public Social::ISession
{
public:
    void AddSessionListener(Social::ISessionListener* added) override { listener = added; }
    void RemoveSessionListener(Social::ISessionListener*) override { listener = nullptr; }
    // Calls the listener from inside Open, so one must have been added before. The state is set
    // first, so that a listener asking for the state or the token during the call already finds
    // the session open.
    void Open(const char*, bool) override
    {
        state = Social::SESSION_STATE_OPEN;
        Social::CSessionInfo info;
        info.accessToken = "token-of-ann";
        listener->OnSessionOpen(this, info);
    }
    // Only the state changes; the listener is not told, so whoever closes the session has to carry
    // on by itself.
    void Close(Social::ECloseActionUser, Social::ECloseActionCache) override { state = Social::SESSION_STATE_CLOSED; }
    void RequestPublishPermissions(const CVector<const char*>&) override {}
    bool HasPermissions(const CVector<const char*>&) override { return false; }
    void Poll() override {}
    int GetState() override { return state; }
    const char* GetAccessToken() override { return state == Social::SESSION_STATE_OPEN ? "token-of-ann" : nullptr; }
    bool HandleUrl(const char*) override
    {
        ++urls;
        return true;
    }
    void HandleAppGotFocus() override {}
    void HandleAppLostFocus() override {}
    void HandleAppWillTerminate() override {}

    Social::ISessionListener* listener = nullptr;
    int state = Social::SESSION_STATE_CREATED;
    int urls = 0;
};

class Clock : public ITimeProvider
{
public:
    long long GetSecsSince1970() override { return 1700000000; }
};

// Facebook sessions are test doubles, or the real session over the stand-in once a profile
// path is set.
class SessionFactory : public ISocialSessionFactory
{
public:
    // Makes a new session on each call and keeps none for reuse. The profile is looked at here, so
    // a test must set it before it connects. A network other than these two gives null.
    Social::ISession* Create(SignInNetwork network) override
    {
        if (network == SIGN_IN_NETWORK_VORNDOM)
            return new Vorndom::CSession();
        if (network == SIGN_IN_NETWORK_FACEBOOK && !profile.empty())
        {
            CVector<const char*> read;
            read.PushBack("email");
            read.PushBack("basic_info");
            return new Facebook::CSession(new Fb::CFacebookStandIn(profile.c_str(), clock), read, "123");
        }
        // lastSocial only watches the newest double; the factory never deletes it, so it is good
        // only while whoever received the session keeps it alive.
        if (network == SIGN_IN_NETWORK_FACEBOOK)
            return lastSocial = new TokenSession();
        return nullptr;
    }
    SignInNetwork GetSignInNetwork(const char* url) override
    {
        return url != nullptr && std::strncmp(url, "fb", 2) == 0 ? SIGN_IN_NETWORK_FACEBOOK : SIGN_IN_NETWORK_NONE;
    }

    TokenSession* lastSocial = nullptr;
    std::string profile;
    Clock clock;
};

class ConnectionRecorder : public IVornConnectionListener
{
public:
    void OnConnectionStateChange(EVornConnectionState state) override { states.push_back(state); }
    void OnConnectDone(SVornConnectionResult& result) override { done.push_back(result); }

    // Kept as plain integers so that a test can compare the whole sequence with a list such as {1,
    // 2}, which also catches a state that is missing, repeated or out of order.
    std::vector<int> states;
    std::vector<SVornConnectionResult> done;
};

// One start of the game's sign-in over a home folder, against the shared backend.
struct Start
{
    Start(StubBackend& stubs, const std::string& home)
        : stubs(stubs)
        , persistence(home.c_str(), false)
        , vorndomApi(stubs.api)
        , accounts(persistence, vorndomApi, stubs.rpcData, nullptr)
        , connectors(stubs.api, stubs.rpcData, device, installIds)
        , manager(sessions, connectors, stubs.rpcData, PLATFORM_LINUX, persistence, accounts, 3)
    {
        // Country and locale come back in the parameters of the connect calls, where the tests
        // look for "AT" and "de_AT".
        device.countryCode.Set("AT");
        device.locale.Set("de_AT");
        manager.AddConnectionListener(&heard);
    }

    // Runs frames until the listener heard count results.
    bool RunUntilDone(size_t count)
    {
        // The count is a total over the life of this Start and not per connect: after one finished
        // sign-in, a test waits for 2 to see the next one end.
        return PollUntil(stubs.http,
                         [&]
                         {
                             // The manager goes first, so calls it queues in this frame are sent
                             // in the same frame.
                             manager.Update();
                             stubs.sender.SendAll(true);
                             return heard.done.size() >= count;
                         });
    }

    StubBackend& stubs;
    // Members are built in this order, so each stands after what it is handed: accounts after
    // persistence and vorndomApi, connectors after device and installIds, and manager after all of
    // these and sessions.
    CSDPersistenceManager persistence;
    AppVorndomApi vorndomApi;
    CVorndomAccountManager accounts;
    SVornAppDeviceData device;
    FixedInstallId installIds;
    CVornConnectorFactory connectors;
    SessionFactory sessions;
    CVornConnectionManager manager;
    ConnectionRecorder heard;
};

// Builds a complete reply in which only the status and the core user id vary. The session key is
// always "fb-key", so a test can tell that a queued answer was the one taken over.
std::string FacebookAnswer(const char* status, long long id)
{
    return "{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":{\"status\":\"" + std::string(status) +
           "\",\"coreUserId\":" + std::to_string(id) + ",\"sessionKey\":\"fb-key\",\"email\":\"\",\"username\":\"\"}}";
}

// Reads the file and not the manager, so a test sees what the next start will find. Without a
// readable root the answer is -1, which no test expects as a network.
long long StoredNetwork(const IPersistenceManager& persistence)
{
    auto file = ReadStateFile(persistence, "vorn-connection-data.dat");
    return file->GetRoot() ? file->GetRoot()->GetObjectValue("signInNetwork")->GetInteger() : -1;
}
} // namespace

TEST(ConnectionManager, ANewUserOnTheFirstStartLogsInOnTheNextWithTheSameAccount)
{
    StubBackend stubs;
    ASSERT_TRUE(stubs.IsRunning());
    TempFolder home;
    long long userId = 0;
    {
        Start first(stubs, home.Path());
        // Building the manager over an empty home is enough to store a network; no connect has
        // been asked for yet.
        EXPECT_EQ(3, StoredNetwork(first.persistence));
        EXPECT_EQ(0, first.manager.GetCoreUserId());
        first.manager.Connect(false);
        ASSERT_TRUE(first.RunUntilDone(1));
        // A sign-in to the account system that succeeds at once reports 1 and then 2. Failed
        // attempts put pairs such as 1, 7 or 1, 3 in its place.
        EXPECT_EQ((std::vector<int>{1, 2}), first.heard.states);
        const IVornConnectionListener::SVornConnectionResult& done = first.heard.done[0];
        EXPECT_EQ(0, done.result);
        EXPECT_EQ(3, done.network);
        // For a new user the result carries 0 although the manager already holds the new id, which
        // is why userId is taken from the manager. The login in the second start does report the
        // id.
        EXPECT_EQ(0, done.coreUserId);
        EXPECT_EQ(22, done.source);
        userId = first.manager.GetCoreUserId();
        EXPECT_GT(userId, 0);
        EXPECT_FALSE(stubs.rpcData.sessionKey.empty());
        auto accounts = ReadStateFile(first.persistence, "vorndom.dat");
        EXPECT_EQ(userId, accounts->GetRoot()->GetObjectValue("activeAccountUserId")->GetInteger());
    }
    const std::string connect = stubs.backend.Calls("AppVorndomApi.connect");
    // With no account to name, the call's parameters open with user 0 and the marker @GENERATE@.
    EXPECT_NE(std::string::npos, connect.find("[0,\"@GENERATE@\"")) << connect;
    EXPECT_NE(std::string::npos,
              connect.find("\"AT\",\"de_AT\",22,\"IDFV0123456789abcdef0123456789abcdef\",\"\",\"\"]"));

    // The stub outlives the first start and so does its session key. Emptying it makes the second
    // start begin without a session, as a newly launched program would.
    stubs.rpcData.sessionKey.clear();
    Start second(stubs, home.Path());
    second.manager.Connect(true);
    ASSERT_TRUE(second.RunUntilDone(1));
    EXPECT_EQ(0, second.heard.done[0].result);
    EXPECT_EQ(userId, second.heard.done[0].coreUserId);
    EXPECT_EQ(userId, second.manager.GetCoreUserId());
    // A fresh empty account stands by beside the signed-in one.
    EXPECT_EQ(2, second.accounts.GetAccountCount());
}

// Failed calls report the network "none", hence state 7.
TEST(ConnectionManager, ThreeFailedAttemptsGiveOneFailureAndAFourthCountsFromZero)
{
    StubBackend stubs;
    ASSERT_TRUE(stubs.IsRunning());
    TempFolder home;
    Start start(stubs, home.Path());
    // Any recognisable text will do: the check below shows that failed attempts leave the key as
    // it was.
    stubs.rpcData.sessionKey = "kept";
    // The first Connect uses up three faults and gives up, which leaves one for the second. Were
    // the attempts not counted afresh, that fourth failure would end the second request at once.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(stubs.backend.QueueFault("{\"fault\":\"error\"}"));
    start.manager.Connect(false);
    ASSERT_TRUE(start.RunUntilDone(1));
    EXPECT_EQ((std::vector<int>{1, 7, 1, 7, 1, 7}), start.heard.states);
    const IVornConnectionListener::SVornConnectionResult& done = start.heard.done[0];
    EXPECT_EQ(1, done.result);
    EXPECT_EQ(7, done.network);
    EXPECT_EQ(0, done.coreUserId);
    EXPECT_EQ(6, done.source);
    EXPECT_EQ("kept", stubs.rpcData.sessionKey);

    // The fourth request fails once, then retries and gets through.
    start.manager.Connect(false);
    ASSERT_TRUE(start.RunUntilDone(2));
    EXPECT_EQ(0, start.heard.done[1].result);
    // The list runs on from the first request: its three 1, 7 pairs, then one more pair for the
    // fourth fault and 1, 2 for the retry that succeeds.
    EXPECT_EQ((std::vector<int>{1, 7, 1, 7, 1, 7, 1, 7, 1, 2}), start.heard.states);
}

TEST(ConnectionManager, ACoreUserMismatchConnectsAgainWithTheOtherAccountAndActivatesIt)
{
    StubBackend stubs;
    ASSERT_TRUE(stubs.IsRunning());
    TempFolder home;
    Start start(stubs, home.Path());
    // Answers queued for a method are used in order. The first tells the manager that the profile
    // belongs to user 42; the second meets the connect that the manager then makes by itself, as
    // the test asks only once.
    ASSERT_TRUE(
        stubs.backend.QueueAnswer("AppFacebookApi.connectUsingFacebook2", FacebookAnswer("CORE_USER_MISMATCH", 42)));
    ASSERT_TRUE(stubs.backend.QueueAnswer("AppFacebookApi.connectUsingFacebook2", FacebookAnswer("LOGIN", 42)));
    start.manager.ConnectToSocialNetwork(SIGN_IN_NETWORK_FACEBOOK, false);
    ASSERT_TRUE(start.RunUntilDone(1));
    // The repeated connect stays hidden from the listener: one run of states and one result cover
    // both calls.
    EXPECT_EQ((std::vector<int>{4, 5, 6}), start.heard.states);
    EXPECT_EQ(0, start.heard.done[0].result);
    EXPECT_EQ(0, start.heard.done[0].network);
    EXPECT_EQ(42, start.heard.done[0].coreUserId);
    EXPECT_EQ(21, start.heard.done[0].source);
    EXPECT_EQ(42, start.manager.GetCoreUserId());
    EXPECT_EQ("fb-key", stubs.rpcData.sessionKey);
    EXPECT_EQ(0, StoredNetwork(start.persistence));
    // Holds the text of both connects, and the search is content with either. The 21 at the end is
    // the source that the result reported above.
    const std::string calls = stubs.backend.Calls("AppFacebookApi.connectUsingFacebook2");
    EXPECT_NE(std::string::npos, calls.find("\"token-of-ann\",true,\"AT\",\"de_AT\",21")) << calls;
}

TEST(ConnectionManager, SigningOutOfFacebookFallsBackToTheAccountSystem)
{
    StubBackend stubs;
    ASSERT_TRUE(stubs.IsRunning());
    TempFolder home;
    Start start(stubs, home.Path());
    ASSERT_TRUE(stubs.backend.QueueAnswer("AppFacebookApi.connectUsingFacebook2", FacebookAnswer("NEW_USER", 42)));
    start.manager.ConnectToSocialNetwork(SIGN_IN_NETWORK_FACEBOOK, false);
    ASSERT_TRUE(start.RunUntilDone(1));
    EXPECT_TRUE(start.manager.IsSilentReconnectAllowed());
    // Emptied so that the lists below hold only what signing out causes.
    start.heard.states.clear();

    start.manager.DisconnectFromSocialNetwork();
    // Signing out is finished when the call returns: both states are reported, the network is
    // stored as 3 and the session key is gone without a frame being run. The new sign-in waits for
    // the next Update, which adds 8 and 1.
    EXPECT_EQ((std::vector<int>{8, 0}), start.heard.states);
    // Read after the disconnect, so the manager must keep the session object beyond its closing.
    EXPECT_EQ(Social::SESSION_STATE_CLOSED, start.sessions.lastSocial->GetState());
    EXPECT_EQ(3, StoredNetwork(start.persistence));
    EXPECT_TRUE(stubs.rpcData.sessionKey.empty());
    start.manager.Update();
    EXPECT_EQ((std::vector<int>{8, 0, 8, 1}), start.heard.states);
}

TEST(ConnectionManager, AnOpenedUrlWithNoLoginPendingIsDroppedWithoutBeingLogged)
{
    StubBackend stubs;
    ASSERT_TRUE(stubs.IsRunning());
    TempFolder home;
    Start start(stubs, home.Path());
    // Has to exist before the url is handled, so that whatever is logged meanwhile is caught. Such
    // a url carries an access token, which must not end up in a log.
    LogCapture log(CLog::LEVEL_DEBUG);
    start.manager.HandleUrl("fb123://authorize#access_token=secret-token");
    for (const std::string& message : log.Messages())
        EXPECT_EQ(std::string::npos, message.find("secret-token"));
    // An ordinary connect shows that the url left nothing behind: it goes to the account system,
    // and lastSocial stays null because no Facebook session was made.
    start.manager.Connect(false);
    ASSERT_TRUE(start.RunUntilDone(1));
    EXPECT_EQ((std::vector<int>{1, 2}), start.heard.states);
    EXPECT_EQ(nullptr, start.sessions.lastSocial);
}

TEST(ConnectionManager, AWrongPasswordIsARefusalOfTheAccountSystem)
{
    StubBackend stubs;
    ASSERT_TRUE(stubs.IsRunning());
    TempFolder home;
    CSDPersistenceManager persistence(home.Path().c_str(), false);
    // Account 5 is the active one and has a password the backend refuses; the entry with id 0 is
    // the empty account that stands by. The file is saved before Start is built, so that the
    // accounts begin from it.
    const char* text = "{\"fileVersion\":1,\"activeAccountUserId\":5,\"accounts\":[{\"coreUserId\":0},"
                       "{\"userPassword\":\"wrong\",\"coreUserId\":5}]}";
    ASSERT_TRUE(persistence.SaveText("vorndom.dat", text, 0, 0));
    Start start(stubs, home.Path());
    start.manager.Connect(false);
    ASSERT_TRUE(start.RunUntilDone(1));
    // A refusal is tried three times like any other failure, but it reports state 3 and network 3,
    // where a call that fails outright reports 7 for both.
    EXPECT_EQ((std::vector<int>{1, 3, 1, 3, 1, 3}), start.heard.states);
    EXPECT_EQ(1, start.heard.done[0].result);
    EXPECT_EQ(3, start.heard.done[0].network);
    // Being refused does not drop the active account.
    EXPECT_EQ(5, start.manager.GetCoreUserId());
}

TEST(ConnectionManager, AConnectionFileWithoutAnIntegerNetworkSelectsFacebook)
{
    TempFolder home;
    CSDPersistenceManager persistence(home.Path().c_str(), false);
    // The network is the text "3" and not the number 3. It is not converted, so the account
    // system, which is network 3, is not what gets selected.
    ASSERT_TRUE(persistence.SaveText("vorn-connection-data.dat", "{\"signInNetwork\":\"3\"}", 0, 0));
    // No backend is needed, since the network is chosen while the manager is being built and
    // nothing is sent.
    SApiInitData init;
    SRpcData rpc;
    AppVorndomApi api(init);
    CVorndomAccountManager accounts(persistence, api, rpc, nullptr);
    SVornAppDeviceData device;
    FixedInstallId ids;
    CVornConnectorFactory connectors(init, rpc, device, ids);
    SessionFactory sessions;
    CVornConnectionManager manager(sessions, connectors, rpc, PLATFORM_LINUX, persistence, accounts, 3);
    EXPECT_EQ(SIGN_IN_NETWORK_FACEBOOK, manager.GetSignInNetwork());
    EXPECT_EQ(SIGN_IN_SOURCE_UNKNOWN, manager.GetSignInSource());
}

TEST(ConnectionManager, AFacebookProfileMakesOneBackendUserAndLogsInAsItNextRun)
{
    StubBackend stubs;
    ASSERT_TRUE(stubs.IsRunning());
    TempFolder home;
    home.Write("facebook-profile.json", "{\"token\":\"token-of-ann\",\"cachedLogin\":true}");
    long long userId = 0;
    {
        Start first(stubs, home.Path());
        first.sessions.profile = home.Path() + "facebook-profile.json";
        first.manager.ConnectToSocialNetwork(SIGN_IN_NETWORK_FACEBOOK, false);
        ASSERT_TRUE(first.RunUntilDone(1));
        EXPECT_EQ((std::vector<int>{4, 5, 6}), first.heard.states);
        userId = first.manager.GetCoreUserId();
        EXPECT_GT(userId, 0);
    }
    Start second(stubs, home.Path());
    second.sessions.profile = home.Path() + "facebook-profile.json";
    EXPECT_EQ(SIGN_IN_NETWORK_FACEBOOK, second.manager.GetSignInNetwork());
    // A plain Connect is enough here: the first run stored Facebook as the network, and the
    // manager signs in with whatever is stored.
    second.manager.Connect(true);
    ASSERT_TRUE(second.RunUntilDone(1));
    EXPECT_EQ(0, second.heard.done[0].result);
    EXPECT_EQ(userId, second.manager.GetCoreUserId());
    EXPECT_EQ(userId, second.heard.done[0].coreUserId);
}

// A device account with progress connects its Facebook profile: the backend joins the profile to
// that account, which keeps its core user id and its balances. A second device's own account
// connecting the same profile is told of the mismatch and switches to that account.
TEST(ConnectionManager, AProfileJoinsTheDeviceAccountThatConnectsItAndASecondDeviceReachesThatAccount)
{
    StubBackend stubs;
    ASSERT_TRUE(stubs.IsRunning());
    // Two homes play two devices. The same token in both profiles makes them one and the same
    // Facebook user.
    TempFolder home;
    TempFolder otherHome;
    const std::string profile = "{\"token\":\"token-of-ann\",\"cachedLogin\":true}";
    home.Write("facebook-profile.json", profile);
    otherHome.Write("facebook-profile.json", profile);
    bool ok = false;
    auto store = [&] { return TestBackend::Exchange(stubs.backend.Port(), "GET", "/_control/store", "", ok); };
    AppVirtualCurrencyApi currency(stubs.api);
    RecordingAppVirtualCurrencyApiListener balances;
    // Asks under whatever session rpcData holds at the moment, so it reads the balances of whoever
    // signed in last. The count is taken before the call, so that records of earlier reads do not
    // end the wait.
    auto readBalances = [&]
    {
        const size_t before = balances.records.size();
        currency.getBalance(stubs.rpcData, balances);
        stubs.sender.SendAll(true);
        return PollUntil(stubs.http,
                         [&]
                         {
                             stubs.sender.SendAll(true);
                             return balances.records.size() > before;
                         });
    };

    Start first(stubs, home.Path());
    first.manager.Connect(false);
    ASSERT_TRUE(first.RunUntilDone(1));
    const long long player = first.manager.GetCoreUserId();
    ASSERT_GT(player, 0);
    // These amounts differ from the 1000 soft currency a new account has in the session renewal
    // test, so reading them back later proves that it is this account and not a new one.
    TestBackend::Exchange(stubs.backend.Port(), "POST", "/_control/balance",
                          "{\"user\":" + std::to_string(player) + ",\"soft\":1125,\"hard\":7}", ok);
    ASSERT_TRUE(ok);

    first.sessions.profile = home.Path() + "facebook-profile.json";
    first.manager.ConnectToSocialNetwork(SIGN_IN_NETWORK_FACEBOOK, false);
    ASSERT_TRUE(first.RunUntilDone(2));
    EXPECT_EQ(0, first.heard.done[1].result);
    EXPECT_EQ(0, first.heard.done[1].network);
    EXPECT_EQ(player, first.manager.GetCoreUserId());
    EXPECT_EQ(0, StoredNetwork(first.persistence));
    // No second user: the Facebook session reads the device account's balances.
    EXPECT_NE(std::string::npos, store().find("\"accounts\": [" + std::to_string(player) + "]")) << store();
    ASSERT_TRUE(readBalances());
    EXPECT_EQ(1125, balances.getBalanceResult.GetSoftCurrency());
    EXPECT_EQ(7, balances.getBalanceResult.GetHardCurrency());

    // From here on first is no longer updated. Both share rpcData, so this sign-in replaces the
    // session key and readBalances speaks for the second device.
    Start second(stubs, otherHome.Path());
    second.manager.Connect(false);
    ASSERT_TRUE(second.RunUntilDone(1));
    const long long otherDevice = second.manager.GetCoreUserId();
    // A larger id shows that the backend made another user for this device and did not hand out
    // the first one's.
    ASSERT_GT(otherDevice, player);
    second.sessions.profile = otherHome.Path() + "facebook-profile.json";
    second.manager.ConnectToSocialNetwork(SIGN_IN_NETWORK_FACEBOOK, false);
    ASSERT_TRUE(second.RunUntilDone(2));
    EXPECT_EQ(0, second.heard.done[1].result);
    EXPECT_EQ(player, second.heard.done[1].coreUserId);
    EXPECT_EQ(player, second.manager.GetCoreUserId());
    // The second device's own account stays as it was, for the device.
    ASSERT_NE(nullptr, second.accounts.GetVorndomAccountForCoreUserId(otherDevice));
    ASSERT_TRUE(readBalances());
    EXPECT_EQ(1125, balances.getBalanceResult.GetSoftCurrency());
    EXPECT_EQ(7, balances.getBalanceResult.GetHardCurrency());
    // The first device's connect, then the second's and its connect again with the other account.
    const std::string connects = stubs.backend.Calls("AppFacebookApi.connectUsingFacebook2");
    size_t count = 0;
    // Counts the calls by their "method" keys, starting each search one character past the last
    // hit so that the same one is not found twice.
    for (size_t at = connects.find("\"method\""); at != std::string::npos; at = connects.find("\"method\"", at + 1))
        ++count;
    EXPECT_EQ(3u, count) << connects;

    // Either device signs in as that account on its next start.
    Start again(stubs, otherHome.Path());
    again.sessions.profile = otherHome.Path() + "facebook-profile.json";
    again.manager.Connect(false);
    ASSERT_TRUE(again.RunUntilDone(1));
    EXPECT_EQ(0, again.heard.done[0].result);
    EXPECT_EQ(player, again.manager.GetCoreUserId());
}

TEST(ConnectionManager, AStoredNetworkWithoutASignInFallsBackToTheAccountSystem)
{
    StubBackend stubs;
    ASSERT_TRUE(stubs.IsRunning());
    TempFolder home;
    CSDPersistenceManager persistence(home.Path().c_str(), false);
    // The factory makes no session for network 5. The manager still takes the number over when it
    // loads the file, and only the connect moves it, and the file, to 3.
    ASSERT_TRUE(persistence.SaveText("vorn-connection-data.dat", "{\"signInNetwork\":5}", 0, 0));
    Start start(stubs, home.Path());
    EXPECT_EQ(5, start.manager.GetSignInNetwork());
    start.manager.Connect(false);
    ASSERT_TRUE(start.RunUntilDone(1));
    EXPECT_EQ((std::vector<int>{1, 2}), start.heard.states);
    EXPECT_EQ(3, StoredNetwork(start.persistence));
}

// A sign-in answer that names no account the player can have, or opens no session where its
// status says it does, fails like any other failed attempt: the active account, its file and
// the session key stay as they were.
TEST(ConnectionManager, SignInAnswersWithoutAUsableAccountOrSessionFailAndSwitchNothing)
{
    StubBackend stubs;
    ASSERT_TRUE(stubs.IsRunning());
    TempFolder home;
    Start start(stubs, home.Path());
    start.manager.Connect(false);
    ASSERT_TRUE(start.RunUntilDone(1));
    const long long player = start.manager.GetCoreUserId();
    ASSERT_GT(player, 0);
    // Key and accounts file are noted after a good sign-in, and each case below must leave both
    // exactly like this.
    std::string session = stubs.rpcData.sessionKey;
    std::string accountsFile;
    start.persistence.LoadText("vorndom.dat", accountsFile, 0);

    struct SCase
    {
        const char* method;
        const char* result;
    };
    // Between them the answers have an id that is negative, missing, zero or given as text, a
    // session key that is missing or empty, or no result object at all. The mismatch names user 0,
    // so there is no account to connect again with.
    const SCase cases[] = {
        {"AppVorndomApi.connect", "{\"status\":\"NEW_USER\",\"coreUserId\":-1,\"sessionKey\":\"k\"}"},
        {"AppVorndomApi.connect", "{\"status\":\"NEW_USER\",\"coreUserId\":-1}"},
        {"AppVorndomApi.connect", "{\"status\":\"NEW_USER\",\"sessionKey\":\"k\"}"},
        {"AppVorndomApi.connect", "{\"status\":\"LOGIN\"}"},
        {"AppVorndomApi.connect", "{\"status\":\"LOGIN\",\"coreUserId\":1001,\"sessionKey\":\"\"}"},
        {"AppVorndomApi.connect", "{\"status\":\"LOGIN\",\"coreUserId\":\"1001\",\"sessionKey\":\"k\"}"},
        {"AppVorndomApi.connect", "null"},
        {"AppFacebookApi.connectUsingFacebook2", "{\"status\":\"LOGIN\",\"coreUserId\":-1,\"sessionKey\":\"k\"}"},
        {"AppFacebookApi.connectUsingFacebook2", "{\"status\":\"NEW_USER\",\"coreUserId\":42}"},
        {"AppFacebookApi.connectUsingFacebook2", "{\"status\":\"CORE_USER_MISMATCH\",\"coreUserId\":0}"},
    };
    // Starts at 1 for the sign-in above. Each wait raises it by one, so a case cannot pass on the
    // result of an earlier one.
    size_t done = 1;
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(std::string(test.method) + " " + test.result);
        const bool facebook = std::strstr(test.method, "Facebook") != nullptr;
        // Every attempt of the request meets the answer.
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(stubs.backend.QueueAnswer(test.method, std::string("{\"result\":") + test.result + "}"));
        if (facebook)
            start.manager.ConnectToSocialNetwork(SIGN_IN_NETWORK_FACEBOOK, false);
        else
            start.manager.Connect(false);
        ASSERT_TRUE(start.RunUntilDone(++done));
        EXPECT_EQ(1, start.heard.done.back().result);
        EXPECT_EQ(player, start.manager.GetCoreUserId());
        EXPECT_EQ(session, stubs.rpcData.sessionKey);
        std::string kept;
        start.persistence.LoadText("vorndom.dat", kept, 0);
        EXPECT_EQ(accountsFile, kept);
        if (facebook)
        {
            // Back to the account system, which signs in again as the same player.
            start.manager.DisconnectFromSocialNetwork();
            // No Connect is asked for, as the manager begins this sign-in from its own Update. The
            // three queued answers have been spent on the Facebook method, so the backend itself
            // answers now.
            ASSERT_TRUE(start.RunUntilDone(++done));
            EXPECT_EQ(0, start.heard.done.back().result);
            EXPECT_EQ(player, start.manager.GetCoreUserId());
            // Signing out emptied the key and the new sign-in set one again, so the following
            // cases must be compared with that.
            session = stubs.rpcData.sessionKey;
        }
    }
    // Sign-ins never go under the session they may replace.
    EXPECT_EQ(std::string::npos, stubs.backend.BatchLog().find("_session=")) << stubs.backend.BatchLog();
}

// The backend forgets its sessions twice: the calls refused for it are heard once, with their
// answer under the new session; the second renewal waits its turn.
TEST(ConnectionManager, AnExpiredSessionIsRenewedAndItsCallsAreSentOnceMore)
{
    StubBackend stubs;
    ASSERT_TRUE(stubs.IsRunning());
    TempFolder home;
    Start start(stubs, home.Path());
    CSessionRenewal renewal(stubs.sender, start.manager, stubs.rpcData);
    start.manager.Connect(false);
    ASSERT_TRUE(start.RunUntilDone(1));
    AppVirtualCurrencyApi currency(stubs.api);
    RecordingAppVirtualCurrencyApiListener heard;
    // Milliseconds moved by hand, so the test and not the real clock decides when a waiting
    // renewal may go on.
    unsigned int now = 1000;
    auto forget = [&]
    {
        bool ok = false;
        TestBackend::Exchange(stubs.backend.Port(), "POST", "/_control/forget_sessions", "", ok);
        return ok;
    };
    // The renewal goes first and the sender last, so a call queued by the renewal or the manager
    // leaves in the same frame.
    auto frame = [&]
    {
        renewal.Update(now);
        start.manager.Update();
        stubs.sender.SendAll(true);
    };
    auto run = [&](size_t records)
    {
        return PollUntil(stubs.http,
                         [&]
                         {
                             frame();
                             // Both conditions are needed: the number of records tells that the
                             // answers came, but not that the renewal has finished.
                             return heard.records.size() >= records && !renewal.IsRenewing();
                         });
    };

    for (int storm = 1; storm <= 2; ++storm)
    {
        SCOPED_TRACE(storm);
        const std::string before = stubs.rpcData.sessionKey;
        ASSERT_TRUE(forget());
        // Both calls go out under a key the backend has just forgotten. They are refused, held by
        // the sender and sent again once there is a new session.
        currency.getBalance(stubs.rpcData, heard);
        currency.getBalance(stubs.rpcData, heard);
        if (storm == 2)
        {
            // Soon after the first, the renewal waits before it signs in.
            ASSERT_TRUE(PollUntil(stubs.http,
                                  [&]
                                  {
                                      frame();
                                      return stubs.sender.GetHeldCount() == 2;
                                  }));
            // With now standing still, no number of frames may start the sign-in: the renewal
            // count stays at 1 and the two records are those of the first round.
            for (int i = 0; i < 10; ++i)
                frame();
            EXPECT_EQ(1, renewal.GetRenewalCount());
            EXPECT_EQ(2u, heard.records.size());
            EXPECT_EQ(2, stubs.sender.GetHeldCount());
            // Moving the clock by exactly the waiting time has to be enough to let the renewal go
            // on.
            now += CSessionRenewal::FIRST_WAIT_MS;
        }
        // Records are never cleared, so the total is 2 after the first round and 4 after the
        // second. A call heard twice, or a refusal passed on to the listener, would break the
        // exact count checked below.
        ASSERT_TRUE(run(2 * static_cast<size_t>(storm)));
        EXPECT_EQ(storm, renewal.GetRenewalCount());
        EXPECT_NE(before, stubs.rpcData.sessionKey);
        ASSERT_EQ(2 * static_cast<size_t>(storm), heard.records.size());
        // Goes through the records of both rounds; -1 is the code of a record that reports no
        // error.
        for (const SCallbackRecord& record : heard.records)
            EXPECT_EQ(-1, record.errorCode) << record.callback;
        EXPECT_EQ(1000, heard.getBalanceResult.GetSoftCurrency());
        EXPECT_EQ(0, stubs.sender.GetHeldCount());
    }
    // One result is from the connect at the start and one from each of the two renewals, which
    // sign in through the same manager and are therefore heard by the same listener.
    EXPECT_EQ(1 + 2, static_cast<int>(start.heard.done.size()));
}
