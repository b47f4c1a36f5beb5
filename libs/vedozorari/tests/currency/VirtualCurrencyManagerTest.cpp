#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"
#include "vedozorari/currency/CVirtualCurrencyManager.h"
#include "vedozorari/currency/IVirtualCurrencyManagerListener.h"
#include "vedozorari/install/CMd5.h"
#include "vedozoraricommontest/StubBackend.h"
#include "vedozoraritest/FixedProviders.h"
#include "vedozoraritest/StateFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Vedozorari;

namespace
{
class RecordingListener : public IVirtualCurrencyManagerListener
{
public:
    void OnRefreshBalanceSuccess(int hard, int soft) override
    {
        events.push_back("refreshed " + std::to_string(hard) + " " + std::to_string(soft));
    }
    void OnRefreshBalanceFailed() override { events.push_back("refresh failed"); }
    void OnPayoutSoftCurrencyComplete() override { events.push_back("payout complete"); }

    std::vector<std::string> events;
};

std::string Change(int delta, const char* details, int type, int subType)
{
    return "{\"softCurrencyDelta\":" + std::to_string(delta) + ",\"details\":\"" + details +
           "\",\"transactionType\":" + std::to_string(type) + ",\"transactionSubType\":" + std::to_string(subType) +
           "}";
}

std::string ControlCall(StubBackend& stubs, const char* method, const char* path, const std::string& body = "")
{
    bool ok = false;
    return TestBackend::Exchange(stubs.backend.Port(), method, path, body, ok);
}

// The integer after the member's name in the JSON text, from the given place on; -1 when absent.
long long NumberAfter(const std::string& text, const std::string& name, size_t from = 0)
{
    const size_t at = text.find("\"" + name + "\": ", from);
    return at == std::string::npos ? -1 : std::atoll(text.c_str() + at + name.size() + 4);
}

int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class VirtualCurrencyManager : public ::testing::Test
{
protected:
    VirtualCurrencyManager() : persistence(home.Path().c_str(), false) { Start(); }

    // A restart on the same file.
    void Start(const char* secret = CVirtualCurrencyManager::mHashSecret)
    {
        manager.reset();
        manager = std::make_unique<CVirtualCurrencyManager>(listener, providers, providers, stubs.rpcData, stubs.api,
                                                            persistence, providers, secret);
    }

    // A new account on the backend, signed in: the core user id and a session for the calls.
    void SignIn()
    {
        const std::string answer = ControlCall(
            stubs, "POST", "/rpc",
            "[{\"jsonrpc\":\"2.0\",\"method\":\"AppVorndomApi.connect\",\"params\":[0,\"e\",\"p\"],\"id\":1}]");
        providers.coreUserId = NumberAfter(answer, "coreUserId");
        const size_t key = answer.find("\"sessionKey\": \"");
        ASSERT_NE(std::string::npos, key) << answer;
        stubs.rpcData.sessionKey = answer.substr(key + 15, answer.find('"', key + 15) - key - 15);
        ASSERT_GT(providers.coreUserId, 0);
    }

    // Updates the manager, sending and answering until it has nothing left to send now.
    void Step()
    {
        manager->Update();
        ASSERT_TRUE(PollUntil(stubs.http,
                              [&]
                              {
                                  stubs.sender.SendAll(true);
                                  return !manager->IsCallRunning();
                              }));
    }

    // Steps until nothing is left to send, the clock moved past every wait.
    void Run()
    {
        for (int i = 0; i < 30; ++i)
        {
            providers.now += CVirtualCurrencyManager::LONGEST_RETRY_SECONDS;
            manager->Update();
            if (!manager->IsCallRunning())
                return;
            Step();
        }
    }

    long long BackendSoft()
    {
        const std::string store = ControlCall(stubs, "GET", "/_control/store");
        const size_t user = store.find("\"" + std::to_string(providers.coreUserId) + "\": {");
        return user == std::string::npos ? -1 : NumberAfter(store, "soft", user);
    }

    int CallsOf(const char* method) { return CountOf(stubs.backend.Calls(method), "\"method\""); }

    void WriteFile(const std::string& text)
    {
        ASSERT_TRUE(persistence.SaveText(CVirtualCurrencyManager::mFileName, text.c_str(),
                                         static_cast<unsigned int>(text.size()), 0));
    }

    StubBackend stubs;
    TempFolder home;
    CSDPersistenceManager persistence;
    FixedProviders providers;
    RecordingListener listener;
    std::unique_ptr<CVirtualCurrencyManager> manager;
};
} // namespace

TEST_F(VirtualCurrencyManager, ChecksumIsTheDigestOfDeltaDetailsAndSecretNeverCut)
{
    const std::string secret = CVirtualCurrencyManager::mHashSecret;
    ASSERT_EQ(16u, secret.size());
    const std::string text = "25:abc:" + secret;
    EXPECT_EQ(CMd5::HexDigest(text.data(), text.size()),
              CVirtualCurrencyManager::GetChecksum(25, "abc", secret.c_str()));
    // Details far past any fixed buffer still reach the digest whole.
    const std::string details(2000, 'x');
    const std::string longText = "-3:" + details + ":" + secret;
    const std::string cutText = longText.substr(0, 511);
    EXPECT_EQ(CMd5::HexDigest(longText.data(), longText.size()),
              CVirtualCurrencyManager::GetChecksum(-3, details.c_str(), secret.c_str()));
    EXPECT_NE(CMd5::HexDigest(cutText.data(), cutText.size()),
              CVirtualCurrencyManager::GetChecksum(-3, details.c_str(), secret.c_str()));
}

TEST_F(VirtualCurrencyManager, OfflineDeltasAccumulateAndAreReportedFirstOnceAUserExists)
{
    manager->AddSoftCurrencyOfflineDelta(-500, "boost", 101, 5024);
    manager->AddSoftCurrencyOfflineDelta(20, "reward", 13000, 0);
    manager->AddSoftCurrencyOfflineDelta(-100, "boss", 101, 5301);
    manager->Update();
    EXPECT_EQ(-580, manager->GetSoftCurrencyOfflineDelta());
    EXPECT_EQ(-580, manager->GetSoftCurrencyBalance());
    EXPECT_EQ(0, stubs.counting.added);

    SignIn();
    manager->AddSoftCurrencyOfflineDelta(10, "daily", 13000, 0);
    EXPECT_EQ(0, manager->GetSoftCurrencyOfflineDelta());
    Run();
    // Answered calls, in order, each with a checksum the backend accepts: what the backend
    // books is known, not left to the tracker.
    EXPECT_TRUE(stubs.tracker.calls.empty());
    const std::string id = std::to_string(providers.coreUserId);
    const std::string first = Change(-580, CVirtualCurrencyManager::mOfflineDeltaDetails, 13003, 0);
    const std::string second = Change(10, "daily", 13000, 0);
    const std::string reports = stubs.backend.Calls("AppVirtualCurrencyApi.applySoftCurrencyOfflineDelta");
    ASSERT_NE(std::string::npos, reports.find("[22," + id + "," + first)) << reports;
    EXPECT_LT(reports.find("[22," + id + "," + first), reports.find("[22," + id + "," + second)) << reports;
    EXPECT_EQ(2, CallsOf("AppVirtualCurrencyApi.applySoftCurrencyOfflineDelta"));
    EXPECT_EQ(0, NumberAfter(ControlCall(stubs, "GET", "/_control/store"), "rejectedDeltas"));
    EXPECT_EQ(430, BackendSoft());
    EXPECT_EQ(430, manager->GetSoftCurrencyBalance());
    EXPECT_TRUE(manager->GetLedger().GetChanges().empty());

    // The saved state survives a restart.
    Start();
    manager->Update();
    EXPECT_EQ(430, manager->GetSoftCurrencyBalance());
    EXPECT_EQ(0, manager->GetSoftCurrencyOfflineDelta());
}

TEST_F(VirtualCurrencyManager, FileOfAnotherVersionOrMalformedIsIgnoredAndMistypedMembersReadZero)
{
    const struct
    {
        const char* text;
        int hard;
        int soft;
        int delta;
        // What the ledger makes of it once shown: confirmed plus what is not known booked.
        int shownSoft;
    } cases[] = {
        {"{\"fileVersion\":1,\"hardCurrencyAmount\":7,\"softCurrencyAmount\":300,\"softCurrencyOfflineDelta\":-20}", 7,
         300, -20, 300},
        {"{\"fileVersion\":3,\"hardCurrencyAmount\":7,\"softCurrencyAmount\":300}", 0, 0, 0, 0},
        {"{\"hardCurrencyAmount\":7}", 0, 0, 0, 0},
        {"{\"fileVersion\":1,\"hardCurrencyAmount\":\"7\",\"softCurrencyAmount\":3.5}", 0, 0, 0, 0},
        {"{\"fileVersion\":1,\"softCurrencyAmount\":12}", 0, 12, 0, 12},
        {"[1,2", 0, 0, 0, 0},
        {"[]", 0, 0, 0, 0},
        {"{\"fileVersion\":2,\"hardCurrencyAmount\":7,\"softCurrencyAmount\":1,\"softCurrencyOfflineDelta\":-20,"
         "\"base\":{\"confirmed\":true,\"user\":0,\"hard\":7,\"soft\":300},\"pending\":["
         "{\"id\":1,\"kind\":\"payout\",\"sent\":false,\"user\":0,\"hard\":0,\"soft\":50,\"details\":\"d\","
         "\"type\":13000,\"subType\":0},"
         "{\"id\":2,\"kind\":\"gift\",\"sent\":true,\"user\":0,\"hard\":0,\"soft\":1000}]}",
         7, 1, -20, 330},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.text);
        WriteFile(row.text);
        Start();
        EXPECT_EQ(row.hard, manager->GetHardCurrencyBalance());
        EXPECT_EQ(row.soft, manager->GetSoftCurrencyBalance());
        EXPECT_EQ(row.delta, manager->GetSoftCurrencyOfflineDelta());
        manager->Update();
        EXPECT_EQ(row.shownSoft, manager->GetSoftCurrencyBalance());
    }
}

TEST_F(VirtualCurrencyManager, RefreshTakesTheBackendsBalancesAndAFailedOneIsTriedAgainLater)
{
    SignIn();
    manager->RefreshBalance();
    Step();
    ASSERT_EQ(std::vector<std::string>{"refreshed 0 1000"}, listener.events);
    const auto parser = ReadStateFile(persistence, CVirtualCurrencyManager::mFileName);
    ASSERT_NE(nullptr, parser->GetRoot());
    EXPECT_EQ(1000, parser->GetRoot()->GetObjectValue("softCurrencyAmount")->GetInteger());
    EXPECT_EQ(2, parser->GetRoot()->GetObjectValue("fileVersion")->GetInteger());

    ASSERT_TRUE(stubs.backend.QueueFault("{\"fault\":\"close\"}"));
    ASSERT_TRUE(ControlCall(stubs, "POST", "/_control/balance",
                            "{\"user\":" + std::to_string(providers.coreUserId) + ",\"soft\":1200}")
                    .size() > 0);
    manager->RefreshBalance();
    Step();
    EXPECT_EQ("refresh failed", listener.events.back());
    EXPECT_EQ(1000, manager->GetSoftCurrencyBalance());
    // Tried again once its wait is over, not before.
    const int sent = stubs.counting.added;
    manager->Update();
    EXPECT_EQ(sent, stubs.counting.added);
    providers.now += CVirtualCurrencyManager::FIRST_RETRY_SECONDS;
    Step();
    EXPECT_EQ("refreshed 0 1200", listener.events.back());
    EXPECT_EQ(1200, manager->GetSoftCurrencyBalance());
    // Asked for again, a read does not wait out the pause after a failure.
    ASSERT_TRUE(stubs.backend.QueueFault("{\"fault\":\"close\"}"));
    manager->RefreshBalance();
    Step();
    EXPECT_EQ("refresh failed", listener.events.back());
    manager->RefreshBalance();
    Step();
    EXPECT_EQ("refreshed 0 1200", listener.events.back());
}

// Balances the backend answers in a shape they cannot have fail the read: the kept balance and
// its file stay as they were, never zeros.
TEST_F(VirtualCurrencyManager, ABalanceAnswerOfTheWrongShapeLeavesTheKeptBalanceAsItWas)
{
    SignIn();
    manager->RefreshBalance();
    Step();
    ASSERT_EQ(1000, manager->GetSoftCurrencyBalance());
    std::string kept;
    ASSERT_TRUE(persistence.LoadText(CVirtualCurrencyManager::mFileName, kept, 0));
    const char* const results[] = {
        "[]",
        "\"lots\"",
        "{}",
        "null",
        "{\"softCurrency\":\"5\"}",
        "{\"softCurrency\":5}",
        "{\"softCurrency\":5,\"hardCurrency\":1.5}",
    };
    for (const char* result : results)
    {
        SCOPED_TRACE(result);
        ASSERT_TRUE(
            stubs.backend.QueueAnswer("AppVirtualCurrencyApi.getBalance", std::string("{\"result\":") + result + "}"));
        manager->RefreshBalance();
        Step();
        EXPECT_EQ("refresh failed", listener.events.back());
        EXPECT_EQ(1000, manager->GetSoftCurrencyBalance());
        EXPECT_EQ(0, manager->GetHardCurrencyBalance());
        std::string now;
        ASSERT_TRUE(persistence.LoadText(CVirtualCurrencyManager::mFileName, now, 0));
        EXPECT_EQ(kept, now);
    }
}

// A balance the game's int cannot hold, or a negative one, is no balance: refused as a wrong
// shape, with one line, and the kept balance stays.
TEST_F(VirtualCurrencyManager, ABalanceOutOfRangeIsRefusedAndTheKeptBalanceStays)
{
    SignIn();
    manager->RefreshBalance();
    Step();
    ASSERT_EQ(1000, manager->GetSoftCurrencyBalance());
    std::string kept;
    ASSERT_TRUE(persistence.LoadText(CVirtualCurrencyManager::mFileName, kept, 0));
    LogCapture log;
    const char* const results[] = {
        "{\"softCurrency\":9223372036854775807,\"hardCurrency\":0}",
        "{\"softCurrency\":2147483648,\"hardCurrency\":0}",
        "{\"softCurrency\":-5,\"hardCurrency\":0}",
        "{\"softCurrency\":1000,\"hardCurrency\":-7}",
    };
    for (const char* result : results)
    {
        SCOPED_TRACE(result);
        ASSERT_TRUE(
            stubs.backend.QueueAnswer("AppVirtualCurrencyApi.getBalance", std::string("{\"result\":") + result + "}"));
        manager->RefreshBalance();
        Step();
        EXPECT_EQ("refresh failed", listener.events.back());
        EXPECT_EQ(1000, manager->GetSoftCurrencyBalance());
        EXPECT_EQ(0, manager->GetHardCurrencyBalance());
        std::string now;
        ASSERT_TRUE(persistence.LoadText(CVirtualCurrencyManager::mFileName, now, 0));
        EXPECT_EQ(kept, now);
    }
    int lines = 0;
    for (const std::string& message : log.Messages())
        lines += message.find("AppVirtualCurrencyApi.getBalance") != std::string::npos ? 1 : 0;
    EXPECT_EQ(1, lines);
    EXPECT_TRUE(log.Contains("\"softCurrency\" is negative or too large")) << (lines > 0 ? log.Messages()[0] : "");
}

TEST_F(VirtualCurrencyManager, WithoutASessionNothingIsSentARefreshFailsAndPayoutsWaitShown)
{
    manager->RefreshBalance();
    manager->PayoutSoftCurrency(50, "level 3");
    manager->Update();
    EXPECT_EQ((std::vector<std::string>{"payout complete", "refresh failed"}), listener.events);
    EXPECT_EQ(50, manager->GetSoftCurrencyBalance());
    EXPECT_EQ(0, stubs.counting.added);

    // A restart keeps it; the first session reads the balances, then pays it out once.
    Start();
    SignIn();
    Run();
    EXPECT_EQ(1, CallsOf("AppVirtualCurrencyApi.payoutSoftCurrency"));
    EXPECT_EQ(1050, BackendSoft());
    EXPECT_EQ(1050, manager->GetSoftCurrencyBalance());
    EXPECT_TRUE(manager->GetLedger().GetChanges().empty());
}

// Coins earned in a run without the backend, then the first read of a run online: the read
// is what the backend holds, and what was earned offline is added to it, not replaced by it.
TEST_F(VirtualCurrencyManager, TheFirstReadAfterARunOfflineAddsWhatWasEarnedOffline)
{
    WriteFile("{\"fileVersion\":1,\"hardCurrencyAmount\":0,\"softCurrencyAmount\":300}");
    Start();
    manager->PayoutSoftCurrency(50, "level 2");
    manager->AddSoftCurrencyOfflineDelta(-20, "boost", 101, 5024);
    manager->Update();
    EXPECT_EQ(330, manager->GetSoftCurrencyBalance());

    SignIn();
    manager->RefreshBalance();
    Run();
    // The read shows what the backend holds with what was earned offline added, before any of
    // it was sent.
    EXPECT_EQ((std::vector<std::string>{"payout complete", "refreshed 0 1030", "payout complete"}), listener.events);
    EXPECT_EQ(1030, BackendSoft());
    EXPECT_EQ(1030, manager->GetSoftCurrencyBalance());
}

// The player's account is given a new core user id (its sign-in made a new user for it) while a
// payout waits to be sent: the payout is booked once, for the new id, and shown with its
// balances; the old id's balances stay as they were.
TEST_F(VirtualCurrencyManager, APayoutNotYetSentFollowsTheAccountToItsNewCoreUserIdOnce)
{
    SignIn();
    const long long old = providers.coreUserId;
    manager->RefreshBalance();
    Run();
    manager->PayoutSoftCurrency(50, "level 4");
    SignIn();
    manager->OnCoreUserIdSetAnew(old, providers.coreUserId);
    Run();
    EXPECT_EQ(1, CallsOf("AppVirtualCurrencyApi.payoutSoftCurrency"));
    EXPECT_EQ(1050, BackendSoft());
    EXPECT_EQ(1050, manager->GetSoftCurrencyBalance());
    EXPECT_TRUE(manager->GetLedger().GetChanges().empty());
    const std::string store = ControlCall(stubs, "GET", "/_control/store");
    EXPECT_NE(std::string::npos, store.find("\"" + std::to_string(old) + "\": {\"soft\": 1000,")) << store;
}

TEST_F(VirtualCurrencyManager, APayoutAskedWhileARefreshRunsIsSentAfterIt)
{
    SignIn();
    manager->RefreshBalance();
    manager->Update();
    ASSERT_TRUE(manager->IsCallRunning());
    manager->PayoutSoftCurrency(50, "level");
    Run();
    EXPECT_EQ(1, CallsOf("AppVirtualCurrencyApi.payoutSoftCurrency"));
    EXPECT_EQ(1050, BackendSoft());
    EXPECT_EQ(1050, manager->GetSoftCurrencyBalance());
    EXPECT_EQ((std::vector<std::string>{"payout complete", "refreshed 0 1050", "payout complete"}), listener.events);
}

TEST_F(VirtualCurrencyManager, ARefreshAskedWhileAPayoutRunsFollowsIt)
{
    // Gold bought during a level's payout: the refresh after the purchase must not be lost.
    SignIn();
    manager->RefreshBalance();
    Step();
    manager->PayoutSoftCurrency(50, "level");
    manager->Update();
    ASSERT_TRUE(manager->IsCallRunning());
    manager->RefreshBalance();
    Run();
    EXPECT_EQ(2, CallsOf("AppVirtualCurrencyApi.getBalance"));
    EXPECT_EQ("refreshed 0 1050", listener.events.back());
    EXPECT_EQ(1050, manager->GetSoftCurrencyBalance());
}

// Each fault of the test backend loses the answer of a payout it booked; an error answered in
// place of the call loses one it did not book. Either way a read settles it before anything is
// sent again: booked once, never twice, never lost.
TEST_F(VirtualCurrencyManager, LostPayoutAnswersAreSettledByTheBalanceAndBookedOnce)
{
    const struct
    {
        const char* fault;
        const char* answer;
        int payoutsSent;
    } cases[] = {
        {"{\"fault\":\"close\"}", nullptr, 1},
        {"{\"fault\":\"html500\"}", nullptr, 1},
        {"{\"fault\":\"content_type\"}", nullptr, 1},
        {"{\"fault\":\"object\"}", nullptr, 1},
        {"{\"fault\":\"short\"}", nullptr, 1},
        {"{\"fault\":\"error\"}", nullptr, 1},
        {"{\"fault\":\"delay\",\"seconds\":2}", nullptr, 1},
        {nullptr, "{\"jsonrpc\":\"2.0\",\"id\":0,\"error\":{\"code\":-32000,\"message\":\"busy\"}}", 2},
        // Answered with balances that cannot be read: not booked by what they say.
        {nullptr, "{\"jsonrpc\":\"2.0\",\"id\":0,\"result\":{\"softCurrency\":\"5\",\"hardCurrency\":0}}", 2},
        {nullptr, "{\"jsonrpc\":\"2.0\",\"id\":0,\"result\":null}", 2},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.fault != nullptr ? row.fault : row.answer);
        ASSERT_TRUE(stubs.backend.Reset());
        WriteFile("");
        Start();
        SignIn();
        manager->RefreshBalance();
        Step();
        ASSERT_TRUE(manager->GetLedger().IsConfirmed(providers.coreUserId));
        if (row.fault != nullptr)
        {
            ASSERT_TRUE(stubs.QueueFault(row.fault));
        }
        else
        {
            ASSERT_TRUE(stubs.backend.QueueAnswer("AppVirtualCurrencyApi.payoutSoftCurrency", row.answer));
        }
        manager->PayoutSoftCurrency(50, "level 4");
        Step();
        ASSERT_EQ(1u, manager->GetLedger().GetChanges().size());
        EXPECT_TRUE(manager->GetLedger().HasUncertain(providers.coreUserId));
        EXPECT_EQ(1050, manager->GetSoftCurrencyBalance());
        Run();
        EXPECT_EQ(row.payoutsSent, CallsOf("AppVirtualCurrencyApi.payoutSoftCurrency"));
        EXPECT_EQ(1050, BackendSoft());
        EXPECT_EQ(1050, manager->GetSoftCurrencyBalance());
        EXPECT_TRUE(manager->GetLedger().GetChanges().empty());
    }
}

// A run killed with the payout on its way (booked or not) settles it at its next start.
TEST_F(VirtualCurrencyManager, ARunKilledWithAPayoutOnItsWaySettlesItAtTheNextStart)
{
    for (const bool booked : {true, false})
    {
        SCOPED_TRACE(booked ? "booked" : "not booked");
        ASSERT_TRUE(stubs.backend.Reset());
        WriteFile("");
        Start();
        SignIn();
        manager->RefreshBalance();
        Step();
        if (!booked)
        {
            ASSERT_TRUE(stubs.backend.QueueAnswer("AppVirtualCurrencyApi.payoutSoftCurrency",
                                                  "{\"jsonrpc\":\"2.0\",\"id\":0,\"error\":{\"code\":-1}}"));
        }
        manager->PayoutSoftCurrency(50, "level 5");
        manager->Update();
        ASSERT_TRUE(manager->IsCallRunning());
        stubs.sender.SendAll(true);
        // Killed once the backend has the call, before its answer is heard.
        for (int wait = 0; wait < 6000 && CallsOf("AppVirtualCurrencyApi.payoutSoftCurrency") == 0; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(1, CallsOf("AppVirtualCurrencyApi.payoutSoftCurrency"));
        Start();
        EXPECT_TRUE(manager->GetLedger().HasUncertain(providers.coreUserId));
        Run();
        EXPECT_EQ(booked ? 1 : 2, CallsOf("AppVirtualCurrencyApi.payoutSoftCurrency"));
        EXPECT_EQ(1050, BackendSoft());
        EXPECT_EQ(1050, manager->GetSoftCurrencyBalance());
    }
}

TEST_F(VirtualCurrencyManager, APayoutTheBackendRefusesIsDroppedNotSentAgain)
{
    SignIn();
    Start("0000000000000000");
    manager->PayoutSoftCurrency(500, "forged");
    EXPECT_EQ(500, manager->GetSoftCurrencyBalance());
    Run();
    EXPECT_EQ(1, CallsOf("AppVirtualCurrencyApi.payoutSoftCurrency"));
    EXPECT_EQ(1, NumberAfter(ControlCall(stubs, "GET", "/_control/store"), "rejectedDeltas"));
    EXPECT_EQ(1000, BackendSoft());
    EXPECT_EQ(1000, manager->GetSoftCurrencyBalance());
    EXPECT_TRUE(manager->GetLedger().GetChanges().empty());
}

TEST_F(VirtualCurrencyManager, BalancesAtTheEdgeOfTheRangeStayThere)
{
    WriteFile("{\"fileVersion\":1,\"softCurrencyAmount\":2147483647,\"softCurrencyOfflineDelta\":0}");
    Start();
    manager->AddSoftCurrencyOfflineDelta(10, "reward", 13000, 0);
    manager->PayoutSoftCurrency(2147483647, "jackpot");
    manager->Update();
    EXPECT_EQ(2147483647, manager->GetSoftCurrencyBalance());
    manager->AddSoftCurrencyOfflineDelta(-2147483647 - 1, "boost", 101, 5024);
    manager->AddSoftCurrencyOfflineDelta(-10, "boost", 101, 5024);
    EXPECT_EQ(-2147483647 - 1, manager->GetSoftCurrencyOfflineDelta());
}
