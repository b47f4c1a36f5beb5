/*
 * Runs CProductManager and CStoreTracker against a loopback backend and checks what reaches the
 * listeners, the request log and the stored product list. In the fixture a purchase or refresh
 * queues a request, the stub's sender lets it out, and polling the stub's HTTP side brings the
 * answer back into a Recorder that plays all three listener roles. Results pile up in the
 * Recorder, so a test compares against the count it had before. The product list lives in a
 * temporary folder, which lets a test rebuild the manager and see what survives a restart. The
 * store validations are driven by the milliseconds passed to Update, apart from the wall clock in
 * the providers.
 */
#include "core/store/CProduct.h"
#include "coretest/TempFolder.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"
#include "vedozorari/currency/IVirtualCurrencyOfflineTransactionHandler.h"
#include "vedozorari/product/CProductManager.h"
#include "vedozorari/product/CStoreTracker.h"
#include "vedozorari/product/IProductListRefreshListener.h"
#include "vedozorari/product/IPurchaseListener.h"
#include "vedozoraricommontest/StubBackend.h"
#include "vedozoraritest/FixedProviders.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace Vedozorari;

namespace
{
// One call of AddSoftCurrencyOfflineDelta. The details are held as a string of their own, so the
// record does not depend on the caller's pointer afterwards.
struct SDelta
{
    int delta;
    std::string details;
    int type;
    int subType;
};

// A single object stands in for the three listeners the manager takes, so one set of lists shows
// everything the manager reported.
class Recorder : public IPurchaseListener,
                 public IProductListRefreshListener,
                 public IVirtualCurrencyOfflineTransactionHandler
{
public:
    void OnPurchaseComplete(const SPurchaseResult& result) override
    {
        // Copied into a plain vector of long long, so the items can be compared directly with the
        // expected vectors and outlast the callback's result.
        std::vector<long long> items(result.items.begin(), result.items.end());
        results.push_back({result.status, result.type, items});
    }
    void OnProductListRefreshComplete(bool success) override { refreshes.push_back(success); }
    void AddSoftCurrencyOfflineDelta(int delta, const char* details, TransactionType type, int subType) override
    {
        // A null details pointer is recorded as empty text, since building a std::string from null
        // is undefined.
        deltas.push_back({delta, details != nullptr ? details : "", type, subType});
    }

    struct SResult
    {
        int status;
        int type;
        std::vector<long long> items;
    };
    std::vector<SResult> results;
    std::vector<bool> refreshes;
    std::vector<SDelta> deltas;
};

// The built-in list handed to each new manager. It holds two packages, so a package count of 2 in
// the tests below matches this list.
CVector<CProductPackage> OfflinePackages()
{
    CVector<CProductPackage> packages;
    // Prices are in hundredths: the soft price 50000 is 500 units, which is the -500 reported when
    // this package completes offline.
    CProductPackage booster(5024, 0, 50000, 0, 50000);
    // The namespace is spelled out because core/store/CProduct.h declares a global CProduct too,
    // and the using directive would make the bare name ambiguous.
    booster.AddProduct(Vedozorari::CProduct(6104));
    packages.PushBack(booster);
    // Not sold by the backend's default list: offline only.
    CProductPackage hard(5999, 300, 0, 300, 0);
    hard.AddProduct(Vedozorari::CProduct(6000));
    packages.PushBack(hard);
    return packages;
}

class Products : public ::testing::Test
{
protected:
    // Start runs in the body, when every member it passes to the manager has been built.
    Products() : persistence(home.Path().c_str(), false), api(stubs.api) { Start(); }

    // Also serves as a restart: the new manager gets the same persistence, so it begins with the
    // list that the previous one or the test stored there.
    void Start()
    {
        // The old manager is destroyed first. Assigning the new one alone would build it while the
        // old one still shared the recorder, the API and the stored file.
        manager.reset();
        manager = std::make_unique<CProductManager>(recorder, recorder, recorder, OfflinePackages(), api, stubs.rpcData,
                                                    persistence, providers, providers, providers, providers, false);
    }

    // The count is the total number of results since the recorder was last empty, not the number
    // of new ones, so callers pass the earlier size plus one. More results than asked for also
    // pass; a test that cares checks the exact size.
    bool DeliverResults(size_t count)
    {
        stubs.sender.SendAll(true);
        return PollUntil(stubs.http, [&] { return recorder.results.size() >= count; });
    }

    // Gives the stored product list as raw text.
    std::string File()
    {
        std::string text;
        persistence.LoadText(CProductManager::mFileName, text, 0);
        return text;
    }

    // The declaration order matters. The persistence takes its path from the folder and the API is
    // built from the stubs, so those come first; the manager comes last and is therefore destroyed
    // before anything it was given.
    StubBackend stubs;
    TempFolder home;
    CSDPersistenceManager persistence;
    FixedProviders providers;
    Recorder recorder;
    AppProductApi api;
    std::unique_ptr<CProductManager> manager;
};
} // namespace

TEST_F(Products, BackendStatusTextsMapToPurchaseStatuses)
{
    // The status text is matched exactly: "OK" in capitals gives 2, the same as an answer with no
    // status at all.
    const struct
    {
        const char* answer;
        int status;
    } cases[] = {
        {"{\"productPackageTypeId\":5024,\"status\":\"ok\",\"itemTypeIdToDeliver\":[6104]}", 0},
        {"{\"productPackageTypeId\":5024,\"status\":\"not_enough_money\"}", 1},
        {"{\"productPackageTypeId\":5024,\"status\":\"already_validated\"}", 3},
        {"{\"productPackageTypeId\":5024,\"status\":\"OK\"}", 2},
        {"{\"productPackageTypeId\":5024}", 2},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.answer);
        // The rows share one recorder, so the wait is for one result more than there were before
        // this row.
        const size_t before = recorder.results.size();
        ASSERT_TRUE(
            stubs.backend.QueueAnswer("AppProductApi.purchaseFromVorn",
                                      std::string("{\"jsonrpc\":\"2.0\",\"id\":0,\"result\":") + row.answer + "}"));
        manager->PurchaseFromVorn(5024, VIRTUAL_CURRENCY_SOFT, "shop", 0);
        ASSERT_TRUE(DeliverResults(before + 1));
        EXPECT_EQ(row.status, recorder.results.back().status);
        EXPECT_EQ(5024, recorder.results.back().type);
    }
    // The first row is the one whose answer names an item to deliver.
    EXPECT_EQ(std::vector<long long>{6104}, recorder.results[0].items);
    // A purchase the backend answered never goes through the offline delta, whatever its status.
    EXPECT_TRUE(recorder.deltas.empty());
}

TEST_F(Products, TheBackendDebitsTheBalanceOrAnswersNotEnoughMoney)
{
    // 500 of the default 1000 soft units twice, then nothing is left for a third.
    ASSERT_GT(stubs.SignIn(), 0);
    for (int i = 0; i < 3; ++i)
    {
        manager->PurchaseFromVorn(5024, VIRTUAL_CURRENCY_SOFT, "shop", 0);
        ASSERT_TRUE(DeliverResults(i + 1));
    }
    EXPECT_EQ(0, recorder.results[0].status);
    EXPECT_EQ(std::vector<long long>{6104}, recorder.results[0].items);
    EXPECT_EQ(0, recorder.results[1].status);
    EXPECT_EQ(1, recorder.results[2].status);
    // The soft currency travels as "VSC". The search covers the whole call log for the method, so
    // one matching call is enough, and the parameters after the fourth are left open.
    EXPECT_NE(std::string::npos,
              stubs.backend.Calls("AppProductApi.purchaseFromVorn").find("[5024,\"VSC\",\"shop\",0,"));
}

// The life package is sold for nine gold bars and delivers the full refill of lives, the item
// the game refills lives on.
TEST_F(Products, TheBackendSellsTheLifePackageForGoldBarsAsAFullRefill)
{
    // The id is needed below to address this user's balance.
    const long long user = stubs.SignIn();
    ASSERT_GT(user, 0);
    bool set = false;
    // Ten gold bars and no soft currency: the first purchase takes nine and leaves one. The helper
    // reports through its last argument whether the balance was set, and without that the statuses
    // below would prove nothing.
    TestBackend::Exchange(stubs.backend.Port(), "POST", "/_control/balance",
                          "{\"user\":" + std::to_string(user) + ",\"soft\":0,\"hard\":10}", set);
    ASSERT_TRUE(set);
    for (int i = 0; i < 2; ++i)
    {
        manager->PurchaseFromVorn(5200, VIRTUAL_CURRENCY_HARD, "noLives", 0);
        ASSERT_TRUE(DeliverResults(i + 1));
    }
    EXPECT_EQ(0, recorder.results[0].status);
    EXPECT_EQ(std::vector<long long>{6300}, recorder.results[0].items);
    // One gold bar left: too few for a second refill.
    EXPECT_EQ(1, recorder.results[1].status);
    EXPECT_TRUE(recorder.deltas.empty());
}

TEST_F(Products, TransportFailuresCompleteOfflineButARefusalFails)
{
    ASSERT_GT(stubs.SignIn(), 0);
    const struct
    {
        const char* fault;
        int type;
        int status;
        // Zero or less is the delta expected from an offline completion. The positive 1 marks a
        // row that must report no delta; zero could not serve as the mark, because 5999 really
        // does report a delta of 0.
        int delta;
        std::vector<long long> items;
    } cases[] = {
        // Code 2, the connection dropped: charged the soft price, items delivered, reported later.
        {"{\"fault\":\"close\"}", 5024, 0, -500, {6104}},
        // Code 0, no answer in time.
        {"{\"fault\":\"delay\",\"seconds\":2}", 5024, 0, -500, {6104}},
        // A hard-currency package costs no soft currency offline.
        {"{\"fault\":\"close\"}", 5999, 0, 0, {6000}},
        // The backend answered with an error: refused, nothing charged.
        {"{\"fault\":\"error\"}", 5024, 2, 1, {}},
        // Not in the built-in list: nothing to complete it with.
        {"{\"fault\":\"close\"}", 5301, 2, 1, {}},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.fault);
        // Sizes before the purchase, since the lists grow from row to row and the checks below are
        // about this row's additions.
        const size_t results = recorder.results.size();
        const size_t deltas = recorder.deltas.size();
        const size_t tracked = stubs.tracker.calls.size();
        // Queued before the purchase so that it meets this row's request.
        ASSERT_TRUE(stubs.QueueFault(row.fault));
        // Hard currency is passed for every row, yet 5024 is charged 500 soft units: offline, the
        // charge follows the package's own soft price and not the currency argument.
        manager->PurchaseFromVorn(row.type, VIRTUAL_CURRENCY_HARD, "map", 77);
        ASSERT_TRUE(DeliverResults(results + 1));
        EXPECT_EQ(row.status, recorder.results.back().status);
        EXPECT_EQ(row.type, recorder.results.back().type);
        EXPECT_EQ(row.items, recorder.results.back().items);
        // Without an offline completion neither the delta handler nor the tracker may hear of the
        // purchase.
        if (row.delta > 0)
        {
            EXPECT_EQ(deltas, recorder.deltas.size());
            EXPECT_EQ(tracked, stubs.tracker.calls.size());
            continue;
        }
        // One delta is reported even when it is 0, as for 5999.
        ASSERT_EQ(deltas + 1, recorder.deltas.size());
        EXPECT_EQ(row.delta, recorder.deltas.back().delta);
        EXPECT_EQ("map", recorder.deltas.back().details);
        EXPECT_EQ(101, recorder.deltas.back().type);
        // The package type goes along as the sub type, which ties the delta to what was bought.
        EXPECT_EQ(row.type, recorder.deltas.back().subType);
        ASSERT_EQ(tracked + 1, stubs.tracker.calls.size());
        EXPECT_EQ(ITrackingLog::EPriority(1), stubs.tracker.calls.back().priority);
        // An offline completion is tracked once. The body carries the fixed provider time, the
        // package type and, at the end, the "map" and 77 given to PurchaseFromVorn.
        EXPECT_NE(std::string::npos,
                  stubs.tracker.calls.back().body.find("[22,0,\"IDFV0123\",1700000000," + std::to_string(row.type) +
                                                       ",100,0,\"map\",77]"))
            << stubs.tracker.calls.back().body;
    }
}

TEST_F(Products, APurchaseWhileOneRunsIsRefusedSilently)
{
    ASSERT_GT(stubs.SignIn(), 0);
    // Left undelivered on purpose, so this purchase is still running when the next one is tried.
    manager->PurchaseFromVorn(5024, VIRTUAL_CURRENCY_SOFT, "shop", 0);
    manager->PurchaseWithAppleAppStoreReceipt(5125, "gold", 499, "USD", "r", "t", "shop");
    // Counts the requests handed over: the second purchase added none.
    EXPECT_EQ(1, stubs.counting.added);
    ASSERT_TRUE(DeliverResults(1));
    // Every answer is in and nothing more was sent: no other result can come.
    ASSERT_TRUE(stubs.Settle());
    EXPECT_EQ(1, stubs.counting.added);
    EXPECT_EQ(1u, recorder.results.size());
    EXPECT_FALSE(manager->IsPurchaseRunning());
}

TEST_F(Products, RefreshReplacesTheListAndAnEmptyOneBringsBackTheBuiltInList)
{
    // The loopback backend's catalogue: eight boosters for gold, the extra-moves bundle 5100, the
    // soft-priced 5024, 5069, 5301 and 5302, the 5200 refill, the five magic-bean packs from 5010
    // and the 33 collaboration unlocks from 5251.
    const int backendPackages = 52;
    // The temporary folder starts out empty, so the manager begins with the two built-in packages.
    EXPECT_EQ(2, manager->GetProductPackages().GetSize());
    manager->RefreshProductList();
    stubs.sender.SendAll(true);
    ASSERT_TRUE(PollUntil(stubs.http, [&] { return recorder.refreshes.size() == 1; }));
    EXPECT_TRUE(recorder.refreshes[0]);
    ASSERT_EQ(backendPackages, manager->GetProductPackages().GetSize());
    // Hard prices are in hundredths as well: 900 is nine gold bars.
    EXPECT_EQ(900, manager->GetProductPackage(5200)->GetHardCurrencyPrice());
    // Each booster sold for gold costs one bar and delivers its booster.
    const struct
    {
        int package;
        int item;
    } boosters[] = {{5020, 6100}, {5021, 6107}, {5022, 6108}, {5023, 6109}, {5025, 6105},
                    {5026, 6102}, {5027, 6106}, {5028, 6103}, {5100, 6100}};
    for (const auto& booster : boosters)
    {
        const CProductPackage* sold = manager->GetProductPackage(booster.package);
        // Fatal, because the lines below follow the pointer; the size check further down guards
        // the index in the same way.
        ASSERT_NE(nullptr, sold) << booster.package;
        EXPECT_EQ(100, sold->GetHardCurrencyPrice()) << booster.package;
        EXPECT_EQ(0, sold->GetSoftCurrencyPrice()) << booster.package;
        ASSERT_EQ(1, sold->GetProducts().GetSize()) << booster.package;
        EXPECT_EQ(booster.item, sold->GetProducts()[0].GetItemType()) << booster.package;
    }
    EXPECT_EQ(50000, manager->GetProductPackage(5024)->GetSoftCurrencyPrice());
    // The first lock with its three slots empty, and with one.
    for (const auto& [package, price, item] : {std::tuple{5256, 900, 6355}, std::tuple{5257, 300, 6356}})
    {
        ASSERT_NE(nullptr, manager->GetProductPackage(package)) << package;
        EXPECT_EQ(price, manager->GetProductPackage(package)->GetHardCurrencyPrice()) << package;
        EXPECT_EQ(item, manager->GetProductPackage(package)->GetProducts()[0].GetItemType()) << package;
    }
    // The offline lookup finds a package that is in the built-in list and in the current one. 5200
    // is in the current list alone, 5024 is in both, and 5999 is in the built-in list alone.
    // Before any refresh the current list is the built-in one, which is why 5999 can be completed
    // offline in the transport test.
    EXPECT_EQ(nullptr, manager->GetOfflineProductPackage(5200));
    EXPECT_EQ(5024, manager->GetOfflineProductPackage(5024)->GetType());
    // Both lists carry 5999 only offline; the current list does not.
    EXPECT_EQ(nullptr, manager->GetOfflineProductPackage(5999));

    // The stored list comes back after a restart.
    Start();
    // No refresh was asked of the new manager, so these packages come from the stored file.
    ASSERT_EQ(backendPackages, manager->GetProductPackages().GetSize());
    EXPECT_EQ(6402, manager->GetProductPackage(5302)->GetProducts()[0].GetItemType());

    // A failed refresh keeps it.
    ASSERT_TRUE(stubs.backend.QueueFault("{\"fault\":\"close\"}"));
    manager->RefreshProductList();
    stubs.sender.SendAll(true);
    ASSERT_TRUE(PollUntil(stubs.http, [&] { return recorder.refreshes.size() == 2; }));
    EXPECT_FALSE(recorder.refreshes[1]);
    EXPECT_EQ(backendPackages, manager->GetProductPackages().GetSize());

    ASSERT_TRUE(stubs.backend.QueueAnswer("AppProductApi.getAllProductPackages",
                                          "{\"jsonrpc\":\"2.0\",\"id\":0,\"result\":[]}"));
    manager->RefreshProductList();
    stubs.sender.SendAll(true);
    ASSERT_TRUE(PollUntil(stubs.http, [&] { return recorder.refreshes.size() == 3; }));
    EXPECT_EQ(2, manager->GetProductPackages().GetSize());
    // What is stored is the empty answer itself, not the built-in list that takes its place.
    EXPECT_EQ("[]", File());
}

TEST_F(Products, StoredListLackingAListPriceIsDroppedWhole)
{
    const struct
    {
        const char* text;
        // A count of 1 is a stored list that was accepted; 2 is the size of the built-in list,
        // used when the stored text is not an array or does not parse. The last row has neither
        // hardCurrencyPrice nor softCurrencyPrice and is still accepted, so those may be absent,
        // unlike the two list prices.
        int count;
    } cases[] = {
        {"[{\"productPackageType\":7,\"hardCurrencyPrice\":1,\"softCurrencyPrice\":2,\"listHardCurrencyPrice\":3,"
         "\"listSoftCurrencyPrice\":4,\"products\":[{\"itemType\":6000}]}]",
         1},
        {"[{\"productPackageType\":7,\"listHardCurrencyPrice\":3,\"listSoftCurrencyPrice\":4},"
         "{\"productPackageType\":8,\"listHardCurrencyPrice\":3}]",
         2},
        {"{\"productPackageType\":7}", 2},
        {"[1,", 2},
        {"[{\"productPackageType\":\"7\",\"listHardCurrencyPrice\":3,\"listSoftCurrencyPrice\":4,\"products\":5}]", 1},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.text);
        // Written before Start, because a manager picks up the stored list when it is created.
        ASSERT_TRUE(persistence.SaveText(CProductManager::mFileName, row.text, 0, 0));
        Start();
        EXPECT_EQ(row.count, manager->GetProductPackages().GetSize());
    }
    // Mistyped members read as 0 and a mistyped product list as none.
    EXPECT_EQ(0, manager->GetProductPackages()[0].GetType());
    EXPECT_EQ(0, manager->GetProductPackages()[0].GetProducts().GetSize());
}

TEST(StoreTracker, ReportsKnownProductsWithRoundedCentsAndTheStartsTransactionId)
{
    StubBackend stubs;
    FixedProviders providers;
    AppProductApi api(stubs.api);
    CVector<SProductDefinition> definitions;
    // Ties the store's product name to 5125, the number sent in the tracking call. A product
    // without such an entry is not tracked.
    definitions.PushBack(SProductDefinition{"gold.small", 5125, 100, 0});
    CStoreTracker tracker(definitions, providers, providers, providers, api, stubs.rpcData, providers, true);
    ::CProduct known("gold.small", true);
    known.Verify("Bag", "", "$4.99", 4.99f, "USD");
    ::CProduct unknown("other", true);
    unknown.Verify("Other", "", "$1", 1.0f, "USD");

    tracker.OnPurchaseStart(&known);
    ASSERT_EQ(1u, stubs.tracker.calls.size());
    EXPECT_EQ(ITrackingLog::EPriority(2), stubs.tracker.calls[0].priority);
    // At the start of a purchase there is no receipt or signature yet, so those members are empty,
    // while the price 4.99 already appears as 499 cents.
    const std::string receipt = "{\"receiptData\":\"\",\"amazonUserId\":\"\",\"productId\":\"gold.small\","
                                "\"googleReceiptSignature\":\"\",\"cents\":499,\"currency\":\"USD\"}";
    // The transaction id is the device id followed by the start time: "IDFV0123" and 1700000000.
    EXPECT_NE(std::string::npos, stubs.tracker.calls[0].body.find("\"params\":[22,0,5125," + receipt +
                                                                  ",1700000000,\"IDFV01231700000000\","))
        << stubs.tracker.calls[0].body;

    // An unknown product sends nothing and keeps the transaction id for the next completion.
    providers.now += 60;
    // Had this start made a new id, the completion below would carry one ending in 1700000060.
    tracker.OnPurchaseStart(&unknown);
    tracker.OnPurchaseCompleted(&unknown, "r", 1, nullptr, "t", nullptr);
    EXPECT_EQ(1u, stubs.tracker.calls.size());
    tracker.OnPurchaseCompleted(&known, "r", 1, nullptr, "t", nullptr);
    ASSERT_EQ(2u, stubs.tracker.calls.size());
    EXPECT_NE(std::string::npos, stubs.tracker.calls[1].body.find("trackStoreTransactionDone"));
    // The completion has its own time, 60 seconds later, but the id made at the start, so both
    // calls can be matched.
    EXPECT_NE(std::string::npos, stubs.tracker.calls[1].body.find(",1700000060,\"IDFV01231700000000\","));

    // The nearest float to 4.99 lies slightly below it, so a hundred times that is just under 499
    // and cutting off the fraction would give 498. The conversion has to round.
    const struct
    {
        float price;
        long long cents;
    } prices[] = {{4.99f, 499}, {0.99f, 99}, {19.99f, 1999}, {49.99f, 4999}, {0.0f, 0}};
    for (const auto& row : prices)
        EXPECT_EQ(row.cents, CStoreTracker::GetCents(row.price)) << row.price;
}

namespace
{
// The package type is fixed at 5125, the one whose validations reach the backend in the tests
// below; just the status varies.
std::string PurchaseAnswer(const char* status)
{
    return std::string("{\"jsonrpc\":\"2.0\",\"id\":0,\"result\":{\"productPackageTypeId\":5125,\"status\":\"") +
           status + "\",\"itemTypeIdToDeliver\":[]}}";
}
} // namespace

// A validation whose answer is lost (the backend may have credited it) is sent again after 1, 2,
// 4 s with the same transaction, and the player hears nothing before one is answered; with none
// answered it is unsettled (being checked), never failed.
TEST_F(Products, AStoreValidationWhoseAnswerIsLostIsSentAgainBeforeAnythingIsTold)
{
    const struct
    {
        const char* name;
        // Number of validations whose answer is dropped, counting the first one sent.
        int lost;
        // Seconds before each repeat. With the first validation that makes one send more than
        // there are waits: {1, 2, 4} means four sends, so four lost answers leave none to settle
        // the purchase.
        std::vector<int> waits;
        int status;
    } cases[] = {
        {"one lost, then credited before", 1, {1}, IPurchaseListener::PURCHASE_STATUS_ALREADY_VALIDATED},
        {"three lost, then credited before", 3, {1, 2, 4}, IPurchaseListener::PURCHASE_STATUS_ALREADY_VALIDATED},
        {"every one lost", 4, {1, 2, 4}, IPurchaseListener::PURCHASE_STATUS_UNSETTLED},
    };
    // Kept outside the loop because the same manager sees all rows and its clock must go on
    // rising. The first row repeats at 1000; the second starts from 61000 and repeats at 62000,
    // 64000 and 68000.
    unsigned int clockMs = 0;
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        recorder.results.clear();
        const int added = stubs.counting.added;
        for (int i = 0; i < row.lost; ++i)
        {
            ASSERT_TRUE(stubs.QueueFault("{\"fault\":\"close\"}"));
            // Taken by the call whose answer the fault drops.
            ASSERT_TRUE(stubs.backend.QueueAnswer("AppProductApi.purchasedInStore", PurchaseAnswer("ok")));
        }
        // In the last row the four sends use up the four dropped answers and this one stays
        // queued, so a row added after it would receive it first.
        ASSERT_TRUE(stubs.backend.QueueAnswer("AppProductApi.purchasedInStore", PurchaseAnswer("already_validated")));
        manager->PurchaseWithAppleAppStoreReceipt(5125, "gold", 499, "USD", "r", "t", "shop");
        ASSERT_TRUE(stubs.Settle());
        for (const int wait : row.waits)
        {
            EXPECT_TRUE(recorder.results.empty());
            // Not a frame early, whatever the wall clock says.
            providers.now += 60;
            // Stops one millisecond short of the wait, where nothing may be sent, and then takes
            // the last one: for the first wait 999 and then 1000.
            clockMs += wait * 1000 - 1;
            manager->Update(clockMs);
            ASSERT_TRUE(stubs.Settle());
            EXPECT_TRUE(recorder.results.empty());
            clockMs += 1;
            manager->Update(clockMs);
            ASSERT_TRUE(stubs.Settle());
        }
        ASSERT_EQ(1u, recorder.results.size());
        EXPECT_EQ(row.status, recorder.results[0].status);
        EXPECT_EQ(5125, recorder.results[0].type);
        // The first send plus one for each wait, and nothing beyond that.
        EXPECT_EQ(added + static_cast<int>(row.waits.size()) + 1, stubs.counting.added);
        EXPECT_FALSE(manager->IsPurchaseRunning());
        // Gives the manager the time from which the next row's first wait is counted.
        clockMs += 60000;
        manager->Update(clockMs);
    }
}

// A backend that takes the validations and never answers in time ends the wait at the bound: the
// purchase is unsettled; a receipt bought meanwhile is not sent beside the one still on its way
// (their answers could not be told apart) and is unsettled too; the late answer, a credit, still
// completes the first.
TEST_F(Products, AStoreValidationUnansweredPastTheBoundIsUnsettledAndALateCreditCompletesIt)
{
    ASSERT_TRUE(stubs.QueueFault("{\"fault\":\"close\"}"));
    ASSERT_TRUE(stubs.backend.QueueAnswer("AppProductApi.purchasedInStore", PurchaseAnswer("ok")));
    ASSERT_TRUE(stubs.backend.QueueAnswer("AppProductApi.purchasedInStore", PurchaseAnswer("already_validated")));
    manager->PurchaseWithAppleAppStoreReceipt(5125, "gold", 499, "USD", "r", "t", "shop");
    ASSERT_TRUE(stubs.Settle());
    // The first wait is over, so the validation is repeated. Nothing is polled after this, which
    // leaves its answer unread until the Settle near the end.
    manager->Update(1000);
    EXPECT_EQ(2, stubs.counting.added);
    // The second validation is on its way, unanswered, when the bound passes.
    manager->Update(CProductManager::VALIDATION_SETTLE_SECONDS * 1000 - 1);
    EXPECT_TRUE(recorder.results.empty());
    // The bound runs from the purchase at clock zero and not from the repeat at 1000.
    manager->Update(CProductManager::VALIDATION_SETTLE_SECONDS * 1000);
    ASSERT_EQ(1u, recorder.results.size());
    EXPECT_EQ(IPurchaseListener::PURCHASE_STATUS_UNSETTLED, recorder.results[0].status);
    EXPECT_FALSE(manager->IsPurchaseRunning());
    manager->PurchaseWithAppleAppStoreReceipt(5126, "gold2", 999, "USD", "r2", "t2", "shop");
    // The result is there without any polling: the second receipt is settled inside the call
    // itself.
    ASSERT_EQ(2u, recorder.results.size());
    EXPECT_EQ(IPurchaseListener::PURCHASE_STATUS_UNSETTLED, recorder.results[1].status);
    EXPECT_EQ(5126, recorder.results[1].type);
    // The answer to the repeated validation is read here, after its purchase was already reported
    // as unsettled.
    ASSERT_TRUE(stubs.Settle());
    // Still the two sends for 5125; the receipt for 5126 was never sent.
    EXPECT_EQ(2, stubs.counting.added);
    // The first purchase thus reports twice, unsettled and then credited, so a listener must
    // accept a second result for the same type.
    ASSERT_EQ(3u, recorder.results.size());
    EXPECT_EQ(IPurchaseListener::PURCHASE_STATUS_ALREADY_VALIDATED, recorder.results[2].status);
    EXPECT_EQ(5125, recorder.results[2].type);
    EXPECT_FALSE(manager->IsPurchaseRunning());
}
