// Purchases with the platform's currencies kept in the currency manager's ledger: a purchase
// whose answer was lost completes once a read shows whether it was charged, with that outcome
// only; never charged twice, never paid for without its items.
#include "coretest/TempFolder.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"
#include "vedozorari/currency/CVirtualCurrencyManager.h"
#include "vedozorari/currency/IVirtualCurrencyManagerListener.h"
#include "vedozorari/product/CProductManager.h"
#include "vedozorari/product/IProductListRefreshListener.h"
#include "vedozorari/product/IPurchaseListener.h"
#include "vedozoraricommontest/StubBackend.h"
#include "vedozoraritest/FixedProviders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Vedozorari;

namespace
{
class Recorder : public IPurchaseListener, public IProductListRefreshListener, public IVirtualCurrencyManagerListener
{
public:
    void OnPurchaseComplete(const SPurchaseResult& result) override
    {
        std::string text = std::to_string(result.type) + (result.status == PURCHASE_STATUS_SUCCESS     ? " ok"
                                                          : result.status == PURCHASE_STATUS_UNSETTLED ? " unsettled"
                                                                                                       : " failed");
        for (long long item : result.items)
            text += " " + std::to_string(item);
        results.push_back(text);
        if (result.status == PURCHASE_STATUS_SUCCESS)
        {
            paid.push_back({result.hardPaid, result.softPaid});
            // The delivery is kept with its ticket, in a file a killed run keeps.
            if (result.ticket != 0)
                delivered.push_back({result.ticket, result.type});
            if (onDelivered)
                onDelivered();
        }
    }
    bool IsPurchaseDelivered(int ticket, ProductPackageType type) override
    {
        for (const std::pair<int, int>& kept : delivered)
        {
            if (kept.first == ticket && kept.second == type)
                return true;
        }
        return false;
    }
    // The bean pack credits 1000 beans.
    int GetSoftCurrencyDelivered(ProductPackageType type) const override { return type == 5010 ? 1000 : 0; }
    void OnProductListRefreshComplete(bool) override {}
    void OnRefreshBalanceSuccess(int, int) override {}
    void OnRefreshBalanceFailed() override {}
    void OnPayoutSoftCurrencyComplete() override {}

    std::vector<std::string> results;
    // What each delivered purchase was kept as charging: {hard, soft}.
    std::vector<std::pair<int, int>> paid;
    // The deliveries kept: {ticket, package}.
    std::vector<std::pair<int, int>> delivered;
    // Runs right after a delivery is kept.
    std::function<void()> onDelivered;
};

// The backend's own prices: a booster for 500 coins (or another price), the lives for 9 gold bars,
// 1000 beans for 10.
CVector<CProductPackage> Packages(long long boosterCents = 50000)
{
    CVector<CProductPackage> packages;
    CProductPackage booster(5024, 0, boosterCents, 0, boosterCents);
    booster.AddProduct(Vedozorari::CProduct(6104));
    packages.PushBack(booster);
    CProductPackage lives(5200, 900, 0, 900, 0);
    lives.AddProduct(Vedozorari::CProduct(6300));
    packages.PushBack(lives);
    CProductPackage beans(5010, 1000, 0, 1000, 0);
    beans.AddProduct(Vedozorari::CProduct(6011));
    packages.PushBack(beans);
    return packages;
}

std::string Control(StubBackend& stubs, const char* method, const char* path, const std::string& body = "")
{
    bool ok = false;
    return TestBackend::Exchange(stubs.backend.Port(), method, path, body, ok);
}

long long IntegerAfter(const std::string& text, const std::string& name, size_t from = 0)
{
    const size_t at = text.find("\"" + name + "\": ", from);
    return at == std::string::npos ? -1 : std::atoll(text.c_str() + at + name.size() + 4);
}

int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class PurchaseSettlement : public ::testing::Test
{
protected:
    PurchaseSettlement() : persistence(home.Path().c_str(), false) {}

    // Both managers (again, after a kill), the product manager keeping its purchases in the
    // currency manager's ledger.
    void Start(long long boosterCents = 50000)
    {
        products.reset();
        // A killed run's answers find no stub to hear them.
        productApi = std::make_unique<AppProductApi>(stubs.api);
        currency.reset();
        currency = std::make_unique<CVirtualCurrencyManager>(recorder, providers, providers, stubs.rpcData, stubs.api,
                                                             persistence, providers);
        products = std::make_unique<CProductManager>(recorder, recorder, *currency, Packages(boosterCents), *productApi,
                                                     stubs.rpcData, persistence, providers, providers, providers,
                                                     providers, false);
        products->SetPurchaseLedger(currency.get());
    }

    // A new account with 20 gold bars, signed in, its balances read.
    void SignIn()
    {
        const std::string answer =
            Control(stubs, "POST", "/rpc",
                    "[{\"jsonrpc\":\"2.0\",\"method\":\"AppVorndomApi.connect\",\"params\":[0,\"e\",\"p\"],\"id\":1}]");
        providers.coreUserId = IntegerAfter(answer, "coreUserId");
        const size_t key = answer.find("\"sessionKey\": \"");
        ASSERT_NE(std::string::npos, key) << answer;
        stubs.rpcData.sessionKey = answer.substr(key + 15, answer.find('"', key + 15) - key - 15);
        Control(stubs, "POST", "/_control/balance",
                "{\"user\":" + std::to_string(providers.coreUserId) + ",\"soft\":1000,\"hard\":20}");
        currency->RefreshBalance();
        Run();
        ASSERT_TRUE(currency->GetLedger().IsConfirmed(providers.coreUserId));
    }

    // Updates the currency manager until it has nothing left to send. The clock moves on only
    // while nothing goes out (past a pause after a failure), as frames do not jump ahead of a
    // call on its way.
    void Run()
    {
        for (int i = 0; i < 30; ++i)
        {
            currency->Update();
            if (!currency->IsCallRunning())
            {
                providers.now += CVirtualCurrencyManager::LONGEST_RETRY_SECONDS;
                currency->Update();
            }
            if (!currency->IsCallRunning())
                return;
            ASSERT_TRUE(PollUntil(stubs.http,
                                  [&]
                                  {
                                      stubs.sender.SendAll(true);
                                      return !currency->IsCallRunning();
                                  }));
        }
    }

    // The purchase's answer heard: a result, or a lost answer kept for a read to settle.
    void DeliverAnswer()
    {
        stubs.sender.SendAll(true);
        ASSERT_TRUE(PollUntil(
            stubs.http,
            [&] { return !recorder.results.empty() || currency->GetLedger().HasUncertain(providers.coreUserId); }));
    }

    // The currency manager's call on its way answered.
    void FinishCall()
    {
        ASSERT_TRUE(PollUntil(stubs.http,
                              [&]
                              {
                                  stubs.sender.SendAll(true);
                                  return !currency->IsCallRunning();
                              }));
    }

    void DeliverResults(size_t count)
    {
        stubs.sender.SendAll(true);
        ASSERT_TRUE(PollUntil(stubs.http, [&] { return recorder.results.size() >= count; }));
    }

    // The backend's balances of the player: {hard, soft}.
    std::pair<long long, long long> Backend()
    {
        const std::string store = Control(stubs, "GET", "/_control/store");
        const size_t user = store.find("\"" + std::to_string(providers.coreUserId) + "\": {");
        return {IntegerAfter(store, "hard", user), IntegerAfter(store, "soft", user)};
    }

    int CallsOf(const char* method) { return Occurrences(stubs.backend.Calls(method), "\"method\""); }

    // True once the backend has a call of the method: a run killed then had it on its way. Only a
    // call that never goes out reaches the bound.
    bool Arrived(const char* method)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (CallsOf(method) == 0)
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    StubBackend stubs;
    TempFolder home;
    CSDPersistenceManager persistence;
    FixedProviders providers;
    Recorder recorder;
    std::unique_ptr<AppProductApi> productApi;
    std::unique_ptr<CVirtualCurrencyManager> currency;
    std::unique_ptr<CProductManager> products;
};
} // namespace

TEST_F(PurchaseSettlement, ALostPurchaseAnswerIsSettledByTheBalance)
{
    const struct
    {
        int package;
        VirtualCurrency currency;
        const char* fault;
        const char* answer;
        std::vector<std::string> results;
        std::pair<long long, long long> balances;
    } cases[] = {
        {5024, VIRTUAL_CURRENCY_SOFT, "{\"fault\":\"close\"}", nullptr, {"5024 ok 6104"}, {20, 500}},
        {5024, VIRTUAL_CURRENCY_SOFT, "{\"fault\":\"short\"}", nullptr, {"5024 ok 6104"}, {20, 500}},
        {5200, VIRTUAL_CURRENCY_HARD, "{\"fault\":\"error\"}", nullptr, {"5200 ok 6300"}, {11, 1000}},
        {5200, VIRTUAL_CURRENCY_HARD, "{\"fault\":\"html500\"}", nullptr, {"5200 ok 6300"}, {11, 1000}},
        {5024,
         VIRTUAL_CURRENCY_SOFT,
         nullptr,
         "{\"jsonrpc\":\"2.0\",\"id\":0,\"error\":{\"code\":-1}}",
         {"5024 failed"},
         {20, 1000}},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.fault != nullptr ? row.fault : row.answer);
        ASSERT_TRUE(stubs.backend.Reset());
        ASSERT_TRUE(persistence.SaveText(CVirtualCurrencyManager::mFileName, "", 0, 0));
        // A new ledger numbers its tickets anew: what was delivered before is another player's.
        recorder = Recorder();
        Start();
        SignIn();
        if (row.fault != nullptr)
        {
            ASSERT_TRUE(stubs.QueueFault(row.fault));
        }
        else
        {
            ASSERT_TRUE(stubs.backend.QueueAnswer("AppProductApi.purchaseFromVorn", row.answer));
        }
        products->PurchaseFromVorn(row.package, row.currency, "shop", providers.coreUserId);
        DeliverAnswer();
        // Nothing told before the read: a charged purchase never reads as failed first.
        EXPECT_TRUE(recorder.results.empty());
        EXPECT_TRUE(products->IsPurchaseRunning());
        Run();
        EXPECT_EQ(row.results, recorder.results);
        EXPECT_FALSE(products->IsPurchaseRunning());
        EXPECT_EQ(1, CallsOf("AppProductApi.purchaseFromVorn"));
        EXPECT_EQ(row.balances, Backend());
        EXPECT_EQ(row.balances.first, currency->GetHardCurrencyBalance());
        EXPECT_EQ(row.balances.second, currency->GetSoftCurrencyBalance());
        EXPECT_TRUE(currency->GetLedger().GetChanges().empty());
    }
}

// A payout and a purchase lost in one batch: one read tells which was booked (both here).
TEST_F(PurchaseSettlement, APayoutAndAPurchaseLostTogetherAreToldApartByOneRead)
{
    Start();
    SignIn();
    currency->PayoutSoftCurrency(50, "level 3");
    currency->Update();
    ASSERT_TRUE(currency->IsCallRunning());
    products->PurchaseFromVorn(5024, VIRTUAL_CURRENCY_SOFT, "shop", providers.coreUserId);
    ASSERT_TRUE(stubs.backend.QueueFault("{\"fault\":\"close\"}"));
    DeliverAnswer();
    ASSERT_TRUE(PollUntil(stubs.http, [&] { return !currency->IsCallRunning(); }));
    Run();
    EXPECT_EQ((std::vector<std::string>{"5024 ok 6104"}), recorder.results);
    EXPECT_EQ(1, CallsOf("AppVirtualCurrencyApi.payoutSoftCurrency"));
    EXPECT_EQ((std::pair<long long, long long>(20, 550)), Backend());
    EXPECT_EQ(550, currency->GetSoftCurrencyBalance());
}

// A bean pack's purchase is kept with the beans it adds as well as the bars it costs: lost beside
// a payout the backend did not book, one read tells them apart (the pack booked, the payout sent
// again) instead of taking the pack's beans for the payout's and dropping the payout.
TEST_F(PurchaseSettlement, ABeanPackAndAPayoutLostTogetherAreToldApartByTheBeansThePackAdds)
{
    Start();
    SignIn();
    ASSERT_TRUE(stubs.backend.QueueAnswer("AppVirtualCurrencyApi.payoutSoftCurrency",
                                          "{\"jsonrpc\":\"2.0\",\"id\":0,\"error\":{\"code\":-1}}"));
    currency->PayoutSoftCurrency(1000, "level 3");
    currency->Update();
    ASSERT_TRUE(currency->IsCallRunning());
    FinishCall();
    ASSERT_TRUE(currency->GetLedger().HasUncertain(providers.coreUserId));
    ASSERT_TRUE(stubs.QueueFault("{\"fault\":\"close\",\"method\":\"AppProductApi.purchaseFromVorn\"}"));
    products->PurchaseFromVorn(5010, VIRTUAL_CURRENCY_HARD, "shop", providers.coreUserId);
    stubs.sender.SendAll(true);
    // Both lost: the payout and the pack wait for one read.
    ASSERT_TRUE(PollUntil(stubs.http,
                          [&]
                          {
                              int uncertain = 0;
                              for (const SCurrencyChange& change : currency->GetLedger().GetChanges())
                                  uncertain += change.state == SCurrencyChange::STATE_UNKNOWN ? 1 : 0;
                              return uncertain == 2;
                          }));
    Run();
    EXPECT_EQ(std::vector<std::string>{"5010 ok 6011"}, recorder.results);
    EXPECT_EQ(2, CallsOf("AppVirtualCurrencyApi.payoutSoftCurrency"));
    EXPECT_EQ((std::pair<long long, long long>(10, 3000)), Backend());
    EXPECT_EQ(10, currency->GetHardCurrencyBalance());
    EXPECT_EQ(3000, currency->GetSoftCurrencyBalance());
}

// A run killed with the purchase on its way delivers it at the next start, once.
TEST_F(PurchaseSettlement, ARunKilledWithAPurchaseOnItsWayDeliversItAtTheNextStart)
{
    Start();
    SignIn();
    products->PurchaseFromVorn(5200, VIRTUAL_CURRENCY_HARD, "shop", providers.coreUserId);
    stubs.sender.SendAll(true);
    ASSERT_TRUE(Arrived("AppProductApi.purchaseFromVorn"));
    Start();
    Run();
    EXPECT_EQ(std::vector<std::string>{"5200 ok 6300"}, recorder.results);
    Start();
    Run();
    EXPECT_EQ(std::vector<std::string>{"5200 ok 6300"}, recorder.results);
    EXPECT_EQ((std::pair<long long, long long>(11, 1000)), Backend());
    EXPECT_EQ(11, currency->GetHardCurrencyBalance());
}

// Not charged: it fails once, and the same package can be bought again at once.
TEST_F(PurchaseSettlement, ALostPurchaseThatWasNotChargedFailsOnceAndCanBeBoughtAgain)
{
    Start();
    SignIn();
    ASSERT_TRUE(stubs.backend.QueueAnswer("AppProductApi.purchaseFromVorn",
                                          "{\"jsonrpc\":\"2.0\",\"id\":0,\"error\":{\"code\":-1}}"));
    products->PurchaseFromVorn(5200, VIRTUAL_CURRENCY_HARD, "shop", providers.coreUserId);
    DeliverAnswer();
    Run();
    EXPECT_EQ(std::vector<std::string>{"5200 failed"}, recorder.results);
    ASSERT_FALSE(products->IsPurchaseRunning());
    products->PurchaseFromVorn(5200, VIRTUAL_CURRENCY_HARD, "shop", providers.coreUserId);
    DeliverResults(2);
    Run();
    EXPECT_EQ((std::vector<std::string>{"5200 failed", "5200 ok 6300"}), recorder.results);
    EXPECT_EQ(2, CallsOf("AppProductApi.purchaseFromVorn"));
    EXPECT_EQ((std::pair<long long, long long>(11, 1000)), Backend());
    EXPECT_EQ(11, currency->GetHardCurrencyBalance());
}

// One read that fails (a dropped connection) decides nothing: the read is tried again a second
// later, not in the next frame, and the purchase completes as charged, without failing first.
TEST_F(PurchaseSettlement, ALostPurchaseWhoseFirstReadFailsIsReadAgainAndDelivered)
{
    Start();
    SignIn();
    ASSERT_TRUE(stubs.QueueFault("{\"fault\":\"close\",\"method\":\"AppProductApi.purchaseFromVorn\"}"));
    ASSERT_TRUE(stubs.QueueFault("{\"fault\":\"close\",\"method\":\"AppVirtualCurrencyApi.getBalance\"}"));
    products->PurchaseFromVorn(5200, VIRTUAL_CURRENCY_HARD, "shop", providers.coreUserId);
    DeliverAnswer();
    for (int read = 0; read < 2; ++read)
    {
        EXPECT_TRUE(recorder.results.empty()) << "an outcome after " << read << " reads";
        if (read > 0)
        {
            currency->Update();
            EXPECT_FALSE(currency->IsCallRunning()) << "read " << read + 1 << " in the next frame";
            providers.now += 1;
        }
        currency->Update();
        ASSERT_TRUE(currency->IsCallRunning()) << "no read " << read + 1;
        FinishCall();
    }
    EXPECT_EQ(std::vector<std::string>{"5200 ok 6300"}, recorder.results);
    EXPECT_EQ(1, CallsOf("AppProductApi.purchaseFromVorn"));
    EXPECT_EQ((std::pair<long long, long long>(11, 1000)), Backend());
    EXPECT_EQ(11, currency->GetHardCurrencyBalance());
}

// With every read failing, spaced 1, 2, 4 s, the purchase is unsettled (being checked) rather
// than failed or keeping the player waiting; a later read that shows it charged delivers it
// then, once.
TEST_F(PurchaseSettlement, ALostPurchaseWhoseReadsAllFailIsUnsettledAndIsDeliveredByALaterRead)
{
    Start();
    SignIn();
    ASSERT_TRUE(stubs.QueueFault("{\"fault\":\"close\",\"method\":\"AppProductApi.purchaseFromVorn\"}"));
    for (int read = 0; read < CVirtualCurrencyManager::LOST_PURCHASE_READS; ++read)
        ASSERT_TRUE(stubs.QueueFault("{\"fault\":\"close\",\"method\":\"AppVirtualCurrencyApi.getBalance\"}"));
    products->PurchaseFromVorn(5200, VIRTUAL_CURRENCY_HARD, "shop", providers.coreUserId);
    DeliverAnswer();
    const int waits[CVirtualCurrencyManager::LOST_PURCHASE_READS] = {0, 1, 2, 4};
    for (int read = 0; read < CVirtualCurrencyManager::LOST_PURCHASE_READS; ++read)
    {
        EXPECT_TRUE(recorder.results.empty()) << "an outcome after " << read << " reads";
        if (waits[read] > 0)
        {
            providers.now += waits[read] - 1;
            currency->Update();
            EXPECT_FALSE(currency->IsCallRunning()) << "read " << read + 1 << " a second early";
            providers.now += 1;
        }
        currency->Update();
        ASSERT_TRUE(currency->IsCallRunning()) << "no read " << read + 1;
        FinishCall();
    }
    EXPECT_EQ(std::vector<std::string>{"5200 unsettled"}, recorder.results);
    EXPECT_FALSE(products->IsPurchaseRunning());
    Run();
    EXPECT_EQ((std::vector<std::string>{"5200 unsettled", "5200 ok 6300"}), recorder.results);
    EXPECT_EQ(1, CallsOf("AppProductApi.purchaseFromVorn"));
    EXPECT_EQ((std::pair<long long, long long>(11, 1000)), Backend());
    EXPECT_EQ(11, currency->GetHardCurrencyBalance());
}

// A read that is still on its way at the bound (a backend that takes calls and answers late, or
// never) does not hold the player: the purchase is unsettled then, and the read, once answered,
// still delivers it, once.
TEST_F(PurchaseSettlement, ALostPurchaseWhoseReadIsUnansweredAtTheBoundIsUnsettledThenDelivered)
{
    Start();
    SignIn();
    ASSERT_TRUE(stubs.QueueFault("{\"fault\":\"close\",\"method\":\"AppProductApi.purchaseFromVorn\"}"));
    products->PurchaseFromVorn(5200, VIRTUAL_CURRENCY_HARD, "shop", providers.coreUserId);
    DeliverAnswer();
    currency->Update();
    ASSERT_TRUE(currency->IsCallRunning());
    providers.now += CVirtualCurrencyManager::LOST_PURCHASE_SETTLE_SECONDS - 1;
    currency->Update();
    EXPECT_TRUE(recorder.results.empty());
    providers.now += 1;
    currency->Update();
    EXPECT_EQ(std::vector<std::string>{"5200 unsettled"}, recorder.results);
    EXPECT_FALSE(products->IsPurchaseRunning());
    ASSERT_TRUE(currency->IsCallRunning());
    FinishCall();
    EXPECT_EQ((std::vector<std::string>{"5200 unsettled", "5200 ok 6300"}), recorder.results);
    EXPECT_EQ(1, CallsOf("AppProductApi.purchaseFromVorn"));
    EXPECT_EQ((std::pair<long long, long long>(11, 1000)), Backend());
}

// A run killed right after a purchase's delivery was kept, before the ledger forgot its charge:
// the charge is settled at the next start by the delivery kept with its ticket, never delivered
// again, whether the answer came, was lost and read charged, or came to no run at all.
TEST_F(PurchaseSettlement, ARunKilledRightAfterADeliveryNeverDeliversItAgain)
{
    enum EAnswer
    {
        ANSWERED,
        LOST,
        KILLED_IN_FLIGHT,
    };
    for (const EAnswer answer : {ANSWERED, LOST, KILLED_IN_FLIGHT})
    {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(stubs.backend.Reset());
        ASSERT_TRUE(persistence.SaveText(CVirtualCurrencyManager::mFileName, "", 0, 0));
        recorder = Recorder();
        Start();
        SignIn();
        // What the ledger's file held when the delivery was kept: what a kill then leaves.
        std::string kept;
        recorder.onDelivered = [&] { persistence.LoadText(CVirtualCurrencyManager::mFileName, kept, 0); };
        if (answer == LOST)
        {
            ASSERT_TRUE(stubs.QueueFault("{\"fault\":\"close\",\"method\":\"AppProductApi.purchaseFromVorn\"}"));
        }
        products->PurchaseFromVorn(5200, VIRTUAL_CURRENCY_HARD, "shop", providers.coreUserId);
        if (answer == KILLED_IN_FLIGHT)
        {
            stubs.sender.SendAll(true);
            ASSERT_TRUE(Arrived("AppProductApi.purchaseFromVorn"));
            Start();
        }
        else
        {
            DeliverAnswer();
        }
        Run();
        ASSERT_EQ(std::vector<std::string>{"5200 ok 6300"}, recorder.results);
        ASSERT_FALSE(kept.empty());
        EXPECT_NE(kept.find("\"pending\":[{"), std::string::npos) << kept;
        recorder.onDelivered = nullptr;

        ASSERT_TRUE(persistence.SaveText(CVirtualCurrencyManager::mFileName, kept.c_str(),
                                         static_cast<unsigned int>(kept.size()), 0));
        Start();
        Run();
        EXPECT_EQ(std::vector<std::string>{"5200 ok 6300"}, recorder.results);
        EXPECT_EQ(1u, recorder.delivered.size());
        EXPECT_TRUE(currency->GetLedger().GetChanges().empty());
        EXPECT_EQ(1, CallsOf("AppProductApi.purchaseFromVorn"));
        EXPECT_EQ((std::pair<long long, long long>(11, 1000)), Backend());
        EXPECT_EQ(11, currency->GetHardCurrencyBalance());
        EXPECT_EQ(1000, currency->GetSoftCurrencyBalance());
    }
}

// A purchase settled after its run was killed tells what it was charged as it went out, not
// the price of the list the next run holds; a refund of it pays that back in the one write that
// forgets the charge.
TEST_F(PurchaseSettlement, ASettledPurchaseTellsWhatItWasChargedAndItsRefundPaysThatBack)
{
    for (const long long listedLater : {100000LL, 10000LL, 25000LL})
    {
        SCOPED_TRACE(listedLater);
        ASSERT_TRUE(stubs.backend.Reset());
        ASSERT_TRUE(persistence.SaveText(CVirtualCurrencyManager::mFileName, "", 0, 0));
        recorder = Recorder();
        Start();
        SignIn();
        products->PurchaseFromVorn(5024, VIRTUAL_CURRENCY_SOFT, "shop", providers.coreUserId);
        stubs.sender.SendAll(true);
        ASSERT_TRUE(Arrived("AppProductApi.purchaseFromVorn"));
        Start(listedLater);
        int ticket = 0;
        for (const SCurrencyChange& change : currency->GetLedger().GetChanges())
            ticket = change.kind == SCurrencyChange::KIND_PURCHASE ? change.id : ticket;
        ASSERT_NE(ticket, 0);
        // Given back as soon as it is told: the ledger still holds nothing else of it.
        recorder.onDelivered = [&] { currency->RefundPurchase(ticket, recorder.paid.back().second, "refund"); };
        Run();
        ASSERT_EQ(std::vector<std::string>{"5024 ok 6104"}, recorder.results);
        EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 500}}), recorder.paid);
        EXPECT_EQ((std::pair<long long, long long>(20, 1000)), Backend());
        EXPECT_EQ(1000, currency->GetSoftCurrencyBalance());
        EXPECT_TRUE(currency->GetLedger().GetChanges().empty());
    }
}

// A refund of a charge the ledger still holds (its answer heard, the charge not yet forgotten)
// confirms the charge and keeps the refund in one write: a restart neither refunds again nor
// gives the charge back by a read.
TEST_F(PurchaseSettlement, ARefundOfAChargeStillKeptIsOneWrite)
{
    Start();
    SignIn();
    std::string kept;
    recorder.onDelivered = [&]
    {
        currency->RefundPurchase(recorder.delivered.back().first, recorder.paid.back().second, "refund");
        persistence.LoadText(CVirtualCurrencyManager::mFileName, kept, 0);
    };
    products->PurchaseFromVorn(5024, VIRTUAL_CURRENCY_SOFT, "shop", providers.coreUserId);
    DeliverAnswer();
    ASSERT_FALSE(kept.empty());
    // Killed right after the refund's write.
    recorder.onDelivered = nullptr;
    recorder.delivered.clear();
    ASSERT_TRUE(persistence.SaveText(CVirtualCurrencyManager::mFileName, kept.c_str(),
                                     static_cast<unsigned int>(kept.size()), 0));
    Start();
    Run();
    EXPECT_EQ(std::vector<std::string>{"5024 ok 6104"}, recorder.results);
    EXPECT_EQ((std::pair<long long, long long>(20, 1000)), Backend());
    EXPECT_EQ(1000, currency->GetSoftCurrencyBalance());
    EXPECT_TRUE(currency->GetLedger().GetChanges().empty());
}
