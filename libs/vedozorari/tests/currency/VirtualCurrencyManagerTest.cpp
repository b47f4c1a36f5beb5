#include "coretest/TempFolder.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"
#include "vedozorari/currency/CVirtualCurrencyManager.h"
#include "vedozorari/currency/IVirtualCurrencyManagerListener.h"
#include "vedozorari/install/CMd5.h"
#include "vedozoraricommontest/StubBackend.h"
#include "vedozoraritest/FixedProviders.h"
#include "vedozoraritest/StateFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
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

std::string Control(StubBackend& stubs, const char* path)
{
    bool ok = false;
    return TestBackend::Exchange(stubs.backend.Port(), "GET", path, "", ok);
}

class VirtualCurrency : public ::testing::Test
{
protected:
    VirtualCurrency() : persistence(home.Path().c_str(), false) { Start(); }

    void Start()
    {
        manager.reset();
        manager = std::make_unique<CVirtualCurrencyManager>(listener, providers, providers, stubs.rpcData, stubs.api,
                                                            persistence);
    }

    // Sends what was queued and waits for the listener to hear count events in all.
    bool Deliver(size_t count)
    {
        stubs.sender.SendAll(true);
        return PollUntil(stubs.http, [&] { return listener.events.size() >= count; });
    }

    void WriteFile(const std::string& text)
    {
        ASSERT_TRUE(persistence.SaveText(CVirtualCurrencyManager::mFileName, text.c_str(), 0, 0));
    }

    StubBackend stubs;
    TempFolder home;
    CSDPersistenceManager persistence;
    FixedProviders providers;
    RecordingListener listener;
    std::unique_ptr<CVirtualCurrencyManager> manager;
};
} // namespace

TEST_F(VirtualCurrency, ChecksumIsTheDigestOfDeltaDetailsAndSecretNeverCut)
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

TEST_F(VirtualCurrency, OfflineDeltasAccumulateAndAreReportedFirstOnceAUserExists)
{
    manager->AddSoftCurrencyOfflineDelta(-500, "boost", 101, 5024);
    manager->AddSoftCurrencyOfflineDelta(20, "reward", 13000, 0);
    manager->AddSoftCurrencyOfflineDelta(-100, "boss", 101, 5301);
    EXPECT_EQ(-580, manager->GetSoftCurrencyOfflineDelta());
    EXPECT_EQ(-580, manager->GetSoftCurrencyBalance());
    EXPECT_TRUE(stubs.tracker.calls.empty());

    providers.coreUserId = 5;
    manager->AddSoftCurrencyOfflineDelta(10, "daily", 13000, 0);
    ASSERT_EQ(2u, stubs.tracker.calls.size());
    const std::string first = Change(-580, CVirtualCurrencyManager::mOfflineDeltaDetails, 13003, 0);
    const std::string second = Change(10, "daily", 13000, 0);
    EXPECT_NE(std::string::npos, stubs.tracker.calls[0].body.find("[22,5," + first));
    EXPECT_NE(std::string::npos, stubs.tracker.calls[1].body.find("[22,5," + second));
    EXPECT_EQ(ITrackingLog::EPriority(2), stubs.tracker.calls[0].priority);
    EXPECT_EQ(0, manager->GetSoftCurrencyOfflineDelta());
    EXPECT_EQ(-570, manager->GetSoftCurrencyBalance());

    // The backend accepts both checksums and books both changes for the user.
    ASSERT_TRUE(stubs.PostTracked(stubs.tracker.calls[0]));
    ASSERT_TRUE(stubs.PostTracked(stubs.tracker.calls[1]));
    const std::string store = Control(stubs, "/_control/store");
    EXPECT_NE(std::string::npos, store.find("\"rejectedDeltas\": 0")) << store;
    EXPECT_NE(std::string::npos, store.find("\"5\": {\"soft\": 430")) << store;

    // The saved state survives a restart.
    Start();
    EXPECT_EQ(-570, manager->GetSoftCurrencyBalance());
    EXPECT_EQ(0, manager->GetSoftCurrencyOfflineDelta());
}

TEST_F(VirtualCurrency, FileOfAnotherVersionOrMalformedIsIgnoredAndMistypedMembersReadZero)
{
    const struct
    {
        const char* text;
        int hard;
        int soft;
        int delta;
    } cases[] = {
        {"{\"fileVersion\":1,\"hardCurrencyAmount\":7,\"softCurrencyAmount\":300,\"softCurrencyOfflineDelta\":-20}", 7,
         300, -20},
        {"{\"fileVersion\":2,\"hardCurrencyAmount\":7,\"softCurrencyAmount\":300}", 0, 0, 0},
        {"{\"hardCurrencyAmount\":7}", 0, 0, 0},
        {"{\"fileVersion\":1,\"hardCurrencyAmount\":\"7\",\"softCurrencyAmount\":3.5}", 0, 0, 0},
        {"{\"fileVersion\":1,\"softCurrencyAmount\":12}", 0, 12, 0},
        {"[1,2", 0, 0, 0},
        {"[]", 0, 0, 0},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.text);
        WriteFile(row.text);
        Start();
        EXPECT_EQ(row.hard, manager->GetHardCurrencyBalance());
        EXPECT_EQ(row.soft, manager->GetSoftCurrencyBalance());
        EXPECT_EQ(row.delta, manager->GetSoftCurrencyOfflineDelta());
    }
}

TEST_F(VirtualCurrency, RefreshTakesTheBackendsBalancesAndSavesThem)
{
    manager->RefreshBalance();
    ASSERT_TRUE(Deliver(1));
    EXPECT_EQ("refreshed 0 1000", listener.events[0]);
    const auto parser = ReadStateFile(persistence, CVirtualCurrencyManager::mFileName);
    ASSERT_NE(nullptr, parser->GetRoot());
    EXPECT_EQ(1000, parser->GetRoot()->GetObjectValue("softCurrencyAmount")->GetInteger());
    EXPECT_EQ(1, parser->GetRoot()->GetObjectValue("fileVersion")->GetInteger());

    ASSERT_TRUE(stubs.backend.QueueFault("{\"fault\":\"close\"}"));
    manager->RefreshBalance();
    ASSERT_TRUE(Deliver(2));
    EXPECT_EQ("refresh failed", listener.events[1]);
    EXPECT_EQ(1000, manager->GetSoftCurrencyBalance());
}

TEST_F(VirtualCurrency, PayoutWhileARefreshRunsIsDropped)
{
    manager->RefreshBalance();
    manager->PayoutSoftCurrency(50, "level");
    EXPECT_EQ(1, stubs.counting.added);
    ASSERT_TRUE(Deliver(1));
    // Every answer is in and the payout was never sent: nothing more can be heard.
    ASSERT_TRUE(stubs.Settle());
    EXPECT_EQ(1, stubs.counting.added);
    EXPECT_EQ(std::vector<std::string>{"refreshed 0 1000"}, listener.events);
    EXPECT_EQ(1000, manager->GetSoftCurrencyBalance());
}

TEST_F(VirtualCurrency, RefreshAskedWhileAPayoutRunsFollowsIt)
{
    // Gold bought during a level's payout: the refresh after the purchase must not be lost.
    manager->PayoutSoftCurrency(50, "level");
    manager->RefreshBalance();
    ASSERT_TRUE(Deliver(1));
    EXPECT_EQ("payout complete", listener.events[0]);
    ASSERT_TRUE(Deliver(2));
    EXPECT_EQ(0u, listener.events[1].rfind("refreshed ", 0)) << listener.events[1];
    EXPECT_EQ(std::to_string(manager->GetSoftCurrencyBalance()),
              listener.events[1].substr(listener.events[1].rfind(' ') + 1));
}

TEST_F(VirtualCurrency, PayoutIsCheckedByTheBackendAndBookedOfflineWhenItFails)
{
    providers.coreUserId = 0;
    manager->PayoutSoftCurrency(50, "level 3");
    ASSERT_TRUE(Deliver(1));
    EXPECT_EQ("payout complete", listener.events[0]);
    EXPECT_EQ(1050, manager->GetSoftCurrencyBalance());
    EXPECT_TRUE(stubs.tracker.calls.empty());

    // Cut off: the change is applied at once and reported for the signed-in user.
    providers.coreUserId = 9;
    ASSERT_TRUE(stubs.backend.QueueFault("{\"fault\":\"close\"}"));
    manager->PayoutSoftCurrency(50, "level 4");
    ASSERT_TRUE(Deliver(2));
    EXPECT_EQ("payout complete", listener.events[1]);
    EXPECT_EQ(1100, manager->GetSoftCurrencyBalance());
    ASSERT_EQ(1u, stubs.tracker.calls.size());
    EXPECT_NE(std::string::npos, stubs.tracker.calls[0].body.find("[22,9," + Change(50, "level 4", 13000, 0)));

    // A payout under another secret is left out by the backend.
    CVirtualCurrencyManager forged(listener, providers, providers, stubs.rpcData, stubs.api, persistence,
                                   "0000000000000000");
    forged.PayoutSoftCurrency(500, "forged");
    ASSERT_TRUE(Deliver(3));
    // The cut-off payout reached the backend before the connection closed: 1000 + 50 + 50.
    EXPECT_EQ(1100, forged.GetSoftCurrencyBalance());
    EXPECT_NE(std::string::npos, Control(stubs, "/_control/store").find("\"rejectedDeltas\": 1"));
}

TEST_F(VirtualCurrency, BalancesAtTheEdgeOfTheRangeStayThere)
{
    WriteFile("{\"fileVersion\":1,\"softCurrencyAmount\":2147483647,\"softCurrencyOfflineDelta\":-2147483648}");
    Start();
    manager->AddSoftCurrencyOfflineDelta(10, "reward", 13000, 0);
    manager->AddSoftCurrencyOfflineDelta(-10, "boost", 101, 5024);
    EXPECT_EQ(2147483637, manager->GetSoftCurrencyBalance());
    EXPECT_EQ(-2147483647 - 1, manager->GetSoftCurrencyOfflineDelta());
}
