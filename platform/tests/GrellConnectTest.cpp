// Connect from the menu, through the stand-in profile against the loopback backend: what the
// player owns before stays theirs, in the game and on the backend.
#include "GrellSessionSupport.h"
#include "coretest/TempFolder.h"
#include "jsonrpctest/TestBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

using namespace GrellSessionSupport;

namespace
{
const char PROFILE[] = "{\"token\":\"token-of-ann\",\"permissions\":[\"email\",\"basic_info\"],\"cachedLogin\":true,"
                       "\"user\":{\"id\":\"100\",\"name\":\"Ann Lee\",\"first_name\":\"Ann\"},\"friends\":[]}";

// Connect on the menu, as a player taps it.
const char CONNECT[] = "80 tap ConnectButton\n";

struct SAccount
{
    long long id = 0;
    std::string session;
};

// The text after "NAME": in a JSON answer of the backend, up to the next comma or brace.
std::string Member(const std::string& answer, const std::string& name)
{
    const std::string key = "\"" + name + "\": ";
    const size_t at = answer.find(key);
    if (at == std::string::npos)
        return std::string();
    const size_t start = at + key.size();
    std::string value = answer.substr(start, answer.find_first_of(",}", start) - start);
    if (value.size() >= 2 && value.front() == '"')
        value = value.substr(1, value.size() - 2);
    return value;
}

// One call to the backend as a game makes it, under the session when one is given.
std::string Call(TestBackend& backend, const std::string& method, const std::string& params,
                 const std::string& session = std::string())
{
    return Control(backend, "POST", "/rpc" + (session.empty() ? std::string() : "?_session=" + session),
                   "[{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"" + method + "\",\"params\":" + params + "}]");
}

SAccount Account(const std::string& answer)
{
    SAccount account;
    account.id = std::atoll(Member(answer, "coreUserId").c_str());
    account.session = Member(answer, "sessionKey");
    return account;
}

bool UseProfile(const TempFolder& folder, TestBackend& backend)
{
    folder.Write("data/facebook-profile.json", PROFILE);
    return !Control(backend, "POST", "/_control/profile", PROFILE).empty();
}

// A device account the backend makes, as the game's first start asks for one.
SAccount DeviceAccount(TestBackend& backend, const std::string& password)
{
    return Account(Call(backend, "AppVorndomApi.connect", "[0,\"@GENERATE@\",\"" + password + "\",\"AT\",\"de_AT\"]"));
}

std::string Balances(long long soft, long long hard)
{
    return "{\"soft\": " + std::to_string(soft) + ", \"hard\": " + std::to_string(hard) + "}";
}
} // namespace

// A device account with three levels won, three lives, 1125 magic beans and 7 gold bars connects
// its profile from the menu: the backend joins the profile to that account instead of making a
// new user, and the game keeps the same lives and balances, its levels on both sides.
TEST(GrellConnect, ConnectKeepsTheDeviceAccountsLevelsLivesAndBalancesOnBothSides)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string bundle = MakeBundle(folder, backend.Port());
    const std::string password = "Dv7Kp2Qx9L";
    const SAccount device = DeviceAccount(backend, password);
    ASSERT_GT(device.id, 0);
    const std::string user = std::to_string(device.id);
    ASSERT_TRUE(Keep(folder, "vorndom.dat", AccountsFile(device.id, password)));
    ASSERT_TRUE(KeepLevelsWon(folder, 3, device.id));
    ASSERT_TRUE(Keep(folder, "lifedto.dat",
                     "{\"lastUpdated\":" + std::to_string(std::time(nullptr)) +
                         ",\"lives\":3,\"timeToNextRegeneration\":1799,\"immortal\":false}",
                     device.id));
    ASSERT_FALSE(
        Control(backend, "POST", "/_control/balance", "{\"user\":" + user + ",\"soft\":1125,\"hard\":7}").empty());
    ASSERT_TRUE(UseProfile(folder, backend));

    const SRun run =
        RunGrell(folder, bundle, "--headless --frames 250 --input " + folder.Write("connect.txt", CONNECT));
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(Occurrences(backend.Calls("AppFacebookApi.connectUsingFacebook2"), "\"method\""), 1)
        << backend.Calls("AppFacebookApi.connectUsingFacebook2");
    EXPECT_TRUE(Contains(KeptText(folder, "vorn-connection-data.dat"), "\"signInNetwork\":0"))
        << KeptText(folder, "vorn-connection-data.dat");

    // The backend: still one user, with its balances and its levels.
    const std::string store = Control(backend, "GET", "/_control/store");
    EXPECT_TRUE(Contains(store, "\"accounts\": [" + user + "]")) << store;
    EXPECT_TRUE(Contains(store, "\"" + user + "\": " + Balances(1125, 7))) << store;
    const std::string progress = Control(backend, "GET", "/_control/progress");
    for (int level = 1; level <= 3; ++level)
        EXPECT_TRUE(Contains(progress, "{\"id\": " + std::to_string(level) + ", \"score\": 1000, \"stars\": 3"))
            << "level " << level << ": " << progress;

    // The game: the same account, lives and balances (the balances kept are those shown).
    EXPECT_TRUE(Contains(KeptText(folder, "vorndom.dat"), "\"activeAccountUserId\":" + user + ","))
        << KeptText(folder, "vorndom.dat");
    EXPECT_TRUE(Contains(KeptText(folder, "lifedto.dat", device.id), "\"lives\":3,"))
        << KeptText(folder, "lifedto.dat", device.id);
    EXPECT_TRUE(
        Contains(KeptText(folder, "virtual-currency.dat"), "\"hardCurrencyAmount\":7,\"softCurrencyAmount\":1125,"))
        << KeptText(folder, "virtual-currency.dat");
}

// The profile is already joined to another device's account, which holds five levels won, 1125
// magic beans and 7 gold bars: a new device's Connect reaches that account, and the game takes
// its balances and its levels, while both accounts keep their balances.
TEST(GrellConnect, ASecondDeviceConnectingTheSameProfileGetsThatAccountsLevelsAndBalances)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string bundle = MakeBundle(folder, backend.Port());
    // The first device: its account, connected to the profile, with its progress.
    const std::string password = "Fa3Wq8Zr1M";
    const SAccount first = DeviceAccount(backend, password);
    ASSERT_GT(first.id, 0);
    const std::string user = std::to_string(first.id);
    ASSERT_TRUE(UseProfile(folder, backend));
    const std::string joined = Call(backend, "AppFacebookApi.connectUsingFacebook2",
                                    "[\"@GENERATE@\",\"" + password + "\",\"token-of-ann\",true]");
    ASSERT_EQ(Account(joined).id, first.id) << joined;
    std::string levels;
    for (int level = 1; level <= 5; ++level)
        levels += std::string(level > 1 ? "," : "") + "{\"id\":" + std::to_string(level) +
                  ",\"score\":1000,\"stars\":3,\"locked\":false,\"unlockTime\":0}";
    // Joining the profile signed the account in again: its session is the one that goes on.
    Call(backend, "AppStarLevelApi.synchronizeLevels", "[0,0,0,0,[" + levels + "]]", Account(joined).session);
    ASSERT_FALSE(
        Control(backend, "POST", "/_control/balance", "{\"user\":" + user + ",\"soft\":1125,\"hard\":7}").empty());

    const SRun run =
        RunGrell(folder, bundle, "--headless --frames 250 --input " + folder.Write("connect.txt", CONNECT));
    ASSERT_EQ(run.status, 0) << run.errors;

    // The backend: the new device's own account besides, neither's balances moved.
    const std::string store = Control(backend, "GET", "/_control/store");
    const std::string own = std::to_string(first.id + 1);
    EXPECT_TRUE(Contains(store, "\"accounts\": [" + user + ", " + own + "]")) << store;
    EXPECT_TRUE(Contains(store, "\"" + user + "\": " + Balances(1125, 7))) << store;
    EXPECT_FALSE(Contains(store, "\"" + own + "\": {\"soft\": 1125")) << store;

    // The game: that account, its balances (those kept are those shown), its levels read.
    EXPECT_TRUE(Contains(KeptText(folder, "vorndom.dat"), "\"activeAccountUserId\":" + user + ","))
        << KeptText(folder, "vorndom.dat");
    EXPECT_TRUE(
        Contains(KeptText(folder, "virtual-currency.dat"), "\"hardCurrencyAmount\":7,\"softCurrencyAmount\":1125,"))
        << KeptText(folder, "virtual-currency.dat");
    const std::string kept = KeptText(folder, "level-progression.dat", first.id);
    EXPECT_TRUE(Contains(kept, "\"id\":5,")) << kept;
}

// A player on a device account asks friends at the first lock without a network: the connect
// that "Ask friends" starts cannot succeed, and its dialog says so rather than nothing showing.
TEST(GrellConnect, AskingFriendsAtALockWithoutANetworkShowsTheConnectFailed)
{
    TempFolder folder;
    const std::string bundle = MakeBundle(folder, ClosedPort());
    ASSERT_TRUE(KeepLevelsWon(folder, 10));
    folder.Write("data/facebook-profile.json", PROFILE);
    const SRun run = RunGrell(folder, bundle,
                              "--headless --offline --frames 420 --input " +
                                  folder.Write("ask.txt", "80 tap PlayButton\n150 tap CollaborationBlock\n"
                                                          "200 texts\n210 box AskButton\n220 tap AskButton\n"
                                                          "400 texts\n"));
    ASSERT_EQ(run.status, 0) << run.errors;
    // Before the tap the lock's dialog alone; after it the connect's dialog, saying why it failed.
    const size_t tap = run.output.find("box AskButton");
    ASSERT_NE(tap, std::string::npos) << run.output;
    EXPECT_FALSE(Contains(run.output.substr(0, tap), "connexion.")) << run.output;
    EXPECT_TRUE(Contains(run.output.substr(tap), "connexion.noNetwork")) << run.output;
}
