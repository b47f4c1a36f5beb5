/*
 * Runs the store manager against a rig that answers purchases frame by frame and records the
 * events that come out. A purchase starts with PurchaseFromStore, is completed by the store in a
 * later frame, is kept in a pending file, and is offered again until ClearPendingProductReceipt
 * names its transaction. The tests follow that path through refusals, restarts, repeated
 * transactions and file layouts, and end with fixed values of the built-in catalogue and the
 * category tables.
 */
#include "core/store/CProduct.h"
#include "coretest/LogCapture.h"
#include "gametest/StoreRig.h"
#include "store/GrellCurrencyUtil.h"
#include "store/GrellItemCategories.h"
#include "store/GrellProductPackageCategories.h"
#include "store/GrellStoreConstants.h"
#include "store/OfflineProductProvider.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The store's product ids for packages 5125 and 5127.
const char* const SMALL = "com.quorbix.iap.gorvanetovek.gold.small";
const char* const LARGE = "com.quorbix.iap.gorvanetovek.gold.large";

class Store : public ::testing::Test, public StoreRig
{
protected:
    // Runs frames until the product list has reached state 2, from which purchases are accepted.
    // Called again within a test it stands for a restart: the manager starts over, while the
    // pending file stays.
    void StartLoaded()
    {
        Start();
        ASSERT_TRUE(FramesUntil([&] { return manager->GetProductListState() == 2; }));
    }

    // Reads the file afresh on each call, apart from the manager's own queue, so the two can be
    // compared. Text that cannot be parsed gives an empty list here.
    CVector<SP<SPendingPurchaseData>> ReadFile() const
    {
        CVector<SP<SPendingPurchaseData>> purchases;
        const std::string text = PendingFile();
        StoreManager::ReadPendingPurchases(text.data(), text.size(), purchases);
        return purchases;
    }

    // Offers the store's product as completed straight to the manager, as the store would.
    void Complete(const char* productId, const char* transactionId)
    {
        // No PurchaseFromStore came before this, so the manager has no requested package or
        // placement to go by and has to work from the product alone.
        manager->OnPurchaseCompleted(manager->GetProduct(productId), "receipt", 7, nullptr, transactionId, nullptr);
    }
};
} // namespace

TEST_F(Store, ApprovedPurchaseIsQueuedOnDiskBeforeItIsReported)
{
    StartLoaded();
    // This runs inside the completion, so it sees the state at the moment of the report: the file
    // already holds the purchase, and the tracker has had one call so far.
    events.onCompleted = [&](SP<SPendingPurchaseData>)
    {
        // Saved before anyone hears of it, and heard before the tracker reports the end.
        EXPECT_EQ(1, ReadFile().GetSize());
        EXPECT_EQ(1u, stubs.tracker.calls.size());
    };
    manager->PurchaseFromStore(5125, "shop");
    ASSERT_TRUE(FramesUntil([&] { return !events.completed.empty(); }));
    const SPendingPurchaseData& purchase = *events.completed[0];
    EXPECT_STREQ(SMALL, purchase.productId.Get());
    EXPECT_EQ(499, purchase.cents);
    EXPECT_STREQ("USD", purchase.currency.Get());
    EXPECT_EQ(5125, purchase.packageType);
    EXPECT_STREQ("shop", purchase.placement.Get());
    EXPECT_EQ(CStore::STORE_BACKEND_APP_STORE, purchase.storeBackend);
    EXPECT_NE(0u, std::strlen(purchase.receipt.Get()));
    EXPECT_EQ(0, std::strncmp(purchase.transactionId.Get(), "local-", 6));

    // No second purchase while one waits for validation.
    manager->PurchaseFromStore(5127, "shop");
    EXPECT_EQ("failed 5127", events.lines.back());

    // An id that is not in the queue changes nothing. Once the right one is cleared, the file is
    // not removed but holds an empty array.
    manager->ClearPendingProductReceipt("another id");
    EXPECT_EQ(1, manager->GetPendingPurchaseCount());
    manager->ClearPendingProductReceipt(purchase.transactionId.Get());
    EXPECT_EQ(0, manager->GetPendingPurchaseCount());
    EXPECT_EQ("[]", PendingFile());
}

TEST_F(Store, SecondRequestFailsForItsOwnTypeAndReleasesTheRunningMark)
{
    StartLoaded();
    manager->PurchaseFromStore(5125, "shop");
    // The refusal names 5127, the package just asked for, yet it also clears the single running
    // mark that 5125 had set. The store still completes 5125; its package is known from the
    // product, but its placement is lost with the mark.
    manager->PurchaseFromStore(5127, "map");
    EXPECT_EQ(std::vector<std::string>{"failed 5127"}, events.lines);
    // The mark is gone: the first purchase completes as one nobody was waiting for.
    ASSERT_TRUE(FramesUntil([&] { return !events.completed.empty(); }));
    EXPECT_STREQ("unknown", events.completed[0]->placement.Get());
    EXPECT_EQ(5125, events.completed[0]->packageType);
}

TEST_F(Store, PackagesNotSoldInTheStoreFail)
{
    StartLoaded();
    // 5024 belongs to the built-in catalogue's soft-currency packages. Both refusals come back
    // within the call, before a frame has run.
    manager->PurchaseFromStore(5024, "map");
    manager->PurchaseFromStore(5200, "map");
    EXPECT_EQ((std::vector<std::string>{"failed 5024", "failed 5200"}), events.lines);
    // Refusals leave nothing running: a store package still starts.
    manager->PurchaseFromStore(5128, "map");
    ASSERT_TRUE(FramesUntil([&] { return !events.completed.empty(); }));
    EXPECT_STREQ("map", events.completed[0]->placement.Get());
}

TEST_F(Store, NothingStartsBeforeTheProductIsVerified)
{
    Start();
    // Start alone has run no frames, so the product list is not loaded yet, and the request is
    // refused at once instead of being held back until it is.
    manager->PurchaseFromStore(5125, "shop");
    EXPECT_EQ(std::vector<std::string>{"failed 5125"}, events.lines);
}

TEST_F(Store, DeclinedAndFailedPurchasesReportTheirPackage)
{
    const struct
    {
        const char* settings;
        const char* line;
    } cases[] = {
        {"{\"purchaseAnswer\": \"decline\"}", "cancelled 5127"},
        {"{\"purchaseAnswer\": \"fail\", \"failureCode\": 5}", "failed 5127"},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.settings);
        Answer(row.settings);
        StartLoaded();
        // The events outlive the restart made for each row, so the lines of the row before have to
        // go first.
        events.lines.clear();
        manager->PurchaseFromStore(5127, "shop");
        ASSERT_TRUE(FramesUntil([&] { return !events.lines.empty(); }));
        EXPECT_EQ(std::vector<std::string>{row.line}, events.lines);
        EXPECT_EQ(0, manager->GetPendingPurchaseCount());
    }
}

TEST_F(Store, PurchaseCompletedAfterARestartIsKeptWithPlacementUnknown)
{
    StartLoaded();
    manager->PurchaseFromStore(5127, "shop");
    // Gone before the store answered.
    Start();
    // The manager that was asked for 5127 is gone, and the placement "shop" with it. The new one
    // still finds the package through the product and keeps the purchase on disk.
    ASSERT_TRUE(FramesUntil([&] { return !events.completed.empty(); }));
    EXPECT_STREQ("unknown", events.completed[0]->placement.Get());
    EXPECT_EQ(5127, events.completed[0]->packageType);
    EXPECT_EQ(1, ReadFile().GetSize());
}

TEST_F(Store, TwoCompletionsQueueOldestFirstAndClearingTakesOnlyTheNamedOne)
{
    StartLoaded();
    Complete(SMALL, "t1");
    Complete(LARGE, "t2");
    ASSERT_EQ(2, manager->GetPendingPurchaseCount());
    ASSERT_EQ(2, ReadFile().GetSize());
    EXPECT_STREQ("t1", ReadFile()[0]->transactionId.Get());

    // A check offers the oldest purchase alone. Clearing t2 therefore leaves t1 as the next offer,
    // and with both gone a check offers nothing, which the count taken before it shows.
    manager->CheckPendingProductReceipt();
    EXPECT_STREQ("t1", events.completed.back()->transactionId.Get());
    manager->ClearPendingProductReceipt("t2");
    manager->CheckPendingProductReceipt();
    EXPECT_STREQ("t1", events.completed.back()->transactionId.Get());
    manager->ClearPendingProductReceipt("t1");
    const size_t offers = events.completed.size();
    manager->CheckPendingProductReceipt();
    EXPECT_EQ(offers, events.completed.size());
}

// A run ended after keeping the receipt and before the store finished its payment is offered the
// same transaction again: the one receipt kept is offered, never a second copy to validate.
TEST_F(Store, ATransactionOfferedAgainKeepsOneReceipt)
{
    StartLoaded();
    Complete(SMALL, "t1");
    // After this restart the queue comes from the file and already holds t1, so the second
    // completion has to be recognised by its transaction id.
    StartLoaded();
    Complete(SMALL, "t1");
    EXPECT_EQ(1, manager->GetPendingPurchaseCount());
    ASSERT_EQ(1, ReadFile().GetSize());
    EXPECT_STREQ("t1", events.completed.back()->transactionId.Get());
}

TEST_F(Store, PendingFileLayoutsLoad)
{
    const std::string appStore = "{\"ProductPackageId\":5125,\"productId\":\"p\",\"PriceCents\":499,\"Currency\":"
                                 "\"USD\",\"Receipt\":\"r\",\"TransactionId\":\"t\",\"Placement\":\"shop\","
                                 "\"StoreBackEnd\":0}";
    const std::string googlePlay = "{\"ProductPackageId\":5126,\"productId\":\"q\",\"Receipt\":\"r2\",\"Signature\":"
                                   "\"s\",\"TransactionId\":\"t2\",\"Placement\":\"map\",\"StoreBackEnd\":1}";
    // A backend this build has no store for is dropped with a warning; the rest of the file stays.
    const auto unknown = [](const char* backend)
    { return std::string("{\"productId\":\"x\",\"TransactionId\":\"tx\",\"StoreBackEnd\":") + backend + "}"; };
    // A single object and an array are both accepted, and an empty object counts as no purchase.
    // Broken JSON or a bare string makes the whole read fail, while an entry with an unknown
    // backend is dropped alone and the read still succeeds. The backend has to be a plain integer:
    // "1", 1.0 and null are refused although they look close to one.
    const struct
    {
        std::string text;
        int count;
        bool valid;
        bool warns;
    } cases[] = {
        {"{}", 0, true, false},
        {appStore, 1, true, false},
        {"[" + appStore + "," + googlePlay + "]", 2, true, false},
        {"[{}," + appStore + "]", 1, true, false},
        {"[]", 0, true, false},
        {"[" + appStore, 0, false, false},
        {"\"text\"", 0, false, false},
        {unknown("4"), 0, true, true},
        {"[" + unknown("5") + "," + appStore + "]", 1, true, true},
        {"[" + appStore + "," + unknown("3") + "," + googlePlay + "]", 2, true, true},
        {"[" + unknown("-1") + "," + googlePlay + "]", 1, true, true},
        {"[" + unknown("-2147483648") + "," + googlePlay + "]", 1, true, true},
        // Would read as 1 through its low 32 bits.
        {"[" + unknown("4294967297") + "," + googlePlay + "]", 1, true, true},
        {"[" + unknown("\"1\"") + "," + googlePlay + "]", 1, true, true},
        {"[" + unknown("1.0") + "," + googlePlay + "]", 1, true, true},
        {"[" + unknown("null") + "," + googlePlay + "]", 1, true, true},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.text);
        LogCapture log;
        CVector<SP<SPendingPurchaseData>> purchases;
        EXPECT_EQ(row.valid, StoreManager::ReadPendingPurchases(row.text.data(), row.text.size(), purchases));
        EXPECT_EQ(row.count, purchases.GetSize());
        EXPECT_EQ(row.warns, log.Contains("unknown store backend"));
        for (const SP<SPendingPurchaseData>& purchase : purchases)
            EXPECT_STRNE("x", purchase->productId.Get());
    }
    CVector<SP<SPendingPurchaseData>> purchases;
    const std::string both = "[" + appStore + "," + googlePlay + "]";
    StoreManager::ReadPendingPurchases(both.data(), both.size(), purchases);
    EXPECT_EQ(499, purchases[0]->cents);
    EXPECT_STREQ("USD", purchases[0]->currency.Get());
    EXPECT_STREQ("s", purchases[1]->signature.Get());
    // Members of another store are not read.
    EXPECT_EQ(0, purchases[1]->cents);
    // Written back exactly: each store's own members, in the file's order.
    EXPECT_EQ(both, StoreManager::WritePendingPurchases(purchases));

    // The third layout carries a purchase token and a user id in place of the receipt, so the
    // receipt set here must not turn up in the text. Members that were not set are written as 0 or
    // as empty strings.
    SP<SPendingPurchaseData> amazon(new SPendingPurchaseData());
    amazon->storeBackend = CStore::STORE_BACKEND_AMAZON;
    amazon->purchaseToken.Set("tok");
    amazon->amazonUserId.Set("u");
    amazon->receipt.Set("never written");
    CVector<SP<SPendingPurchaseData>> one;
    one.PushBack(amazon);
    EXPECT_EQ("[{\"ProductPackageId\":0,\"productId\":\"\",\"PurchaseToken\":\"tok\",\"AmazonUserId\":\"u\","
              "\"TransactionId\":\"\",\"Placement\":\"\",\"StoreBackEnd\":2}]",
              StoreManager::WritePendingPurchases(one));
}

TEST_F(Store, PendingPurchasesAreOfferedAt5Then10Then20SecondsAndOnlyForThisStore)
{
    const std::string text = "[{\"ProductPackageId\":5126,\"productId\":\"q\",\"Receipt\":\"r\",\"TransactionId\":"
                             "\"g\",\"StoreBackEnd\":1},{\"ProductPackageId\":5125,\"productId\":\"p\",\"Receipt\":"
                             "\"r\",\"TransactionId\":\"a\",\"StoreBackEnd\":0}]";
    // Saved before Start, because the manager takes its queue from the file when it starts. The
    // first entry belongs to backend 1 and the second to backend 0, the one this rig's store uses.
    ASSERT_TRUE(persistence.SaveText(StoreManager::PENDING_RECEIPTS_FILENAME, text.c_str(), 0, 0));
    Start();
    std::vector<double> offers;
    events.onCompleted = [&](SP<SPendingPurchaseData> purchase)
    {
        EXPECT_STREQ("a", purchase->transactionId.Get());
        offers.push_back(timer.GetTime());
    };
    while (timer.GetTime() < 40.0)
        Frame(0.1f);
    // Each wait ends one frame of 0.1 s after its 5, 10 or 20 seconds, so the offers come at about
    // 5.1, 15.2 and 35.3. The next wait, twice as long again, runs past the 40 seconds. Offering
    // removes nothing, so both entries are still queued at the end.
    ASSERT_EQ(3u, offers.size());
    EXPECT_NEAR(5.1, offers[0], 0.05);
    EXPECT_NEAR(10.1, offers[1] - offers[0], 0.05);
    EXPECT_NEAR(20.1, offers[2] - offers[1], 0.05);
    EXPECT_EQ(2, manager->GetPendingPurchaseCount());
}

TEST_F(Store, ResendIntervalStopsGrowingInsteadOfWrapping)
{
    Start();
    unsigned int previous = manager->GetResendInterval();
    // The interval is in milliseconds, and each frame is made just longer than it so that it grows
    // once per round. From 5000 it can double 19 times, to 2621440000; the 20th doubling would
    // pass the 4294967295 that 32 bits hold. With 24 rounds the limit is reached, and the value
    // has to stay above half the range instead of falling back to a small one.
    for (int i = 0; i < 24; ++i)
    {
        Frame(static_cast<float>(manager->GetResendInterval() / 1000u + 1u));
        EXPECT_GE(manager->GetResendInterval(), previous);
        previous = manager->GetResendInterval();
    }
    EXPECT_GT(manager->GetResendInterval(), UINT_MAX / 2);
}

TEST_F(Store, EventsOfAnUnknownProductAreLoggedNeverTakenForTheLifePackage)
{
    StartLoaded();
    CProduct stranger("com.example.other", true);
    LogCapture log;
    manager->OnPurchaseCanceled(&stranger);
    manager->OnPurchaseCompleted(&stranger, "r", 1, nullptr, "t", nullptr);
    EXPECT_TRUE(events.lines.empty());
    EXPECT_EQ(0, manager->GetPendingPurchaseCount());
    EXPECT_TRUE(log.Contains("com.example.other"));

    // With a purchase running it ends with the requested package.
    manager->PurchaseFromStore(5126, "shop");
    // The product is still unknown, but the running request supplies the package to report.
    // Without one, as above, the event is logged and no line is sent.
    manager->OnPurchaseFailedWithError(&stranger, 3);
    EXPECT_EQ(std::vector<std::string>{"failed 5126"}, events.lines);
}

TEST(StoreCatalogue, OfflineCatalogueHoldsTheFortySoftCurrencyPackages)
{
    const OfflineProductProvider provider;
    const CVector<Vedozorari::CProductPackage>& packages = provider.GetProductPackages();
    ASSERT_EQ(40, packages.GetSize());
    // In the sampled rows from index 2 on, the type is 5299 plus the index and the item is 1100
    // more than the type: index 39 gives 5338 and 6438. The first two packages stand outside that
    // run of types.
    const struct
    {
        int index;
        int type;
        int item;
        long long price;
    } rows[] = {{0, 5024, 6104, 50000},   {1, 5069, 6169, 25000},   {2, 5301, 6401, 50000},  {9, 5308, 6408, 300000},
                {10, 5309, 6409, 175000}, {11, 5310, 6410, 350000}, {39, 5338, 6438, 350000}};
    for (const auto& row : rows)
    {
        const Vedozorari::CProductPackage& package = packages[row.index];
        EXPECT_EQ(row.type, package.GetType());
        ASSERT_EQ(1, package.GetProducts().GetSize());
        EXPECT_EQ(row.item, package.GetProducts()[0].GetItemType());
        EXPECT_EQ(row.price, package.GetSoftCurrencyPrice());
        EXPECT_EQ(row.price, package.GetListSoftCurrencyPrice());
        EXPECT_EQ(0, package.GetHardCurrencyPrice());
        EXPECT_EQ(0, package.GetListHardCurrencyPrice());
    }
}

TEST(StoreCatalogue, CategoriesAndCurrencyCodes)
{
    EXPECT_TRUE(GrellCurrencyUtil::IsSoftCurrency("VSC"));
    EXPECT_FALSE(GrellCurrencyUtil::IsSoftCurrency("vsc"));
    EXPECT_FALSE(GrellCurrencyUtil::IsSoftCurrency(nullptr));
    EXPECT_TRUE(GrellCurrencyUtil::IsHardCurrency("VHC"));
    EXPECT_FALSE(GrellCurrencyUtil::IsHardCurrency("VSC"));
    EXPECT_EQ(CStringId("VSC"), GrellCurrencyUtil::SOFT_CURRENCY_ID);

    EXPECT_TRUE(GrellItemCategories::IsAppointmentType(6169));
    // 6385 and 6386 lie on the two sides of a category's edge, so a range that is one too long
    // shows here.
    EXPECT_TRUE(GrellItemCategories::IsCollaborationType(6385));
    EXPECT_FALSE(GrellItemCategories::IsCollaborationType(6386));
    EXPECT_TRUE(GrellItemCategories::IsCurrencyType(6044));
    EXPECT_FALSE(GrellItemCategories::IsCurrencyType(6001));

    const GrellProductPackageCategories categories;
    const Vedozorari::ProductPackageType* boss = GrellProductPackageCategories::mBossProductTypes;
    // With 34 entries the last index is 33, and 5334 stands there. Searching 34 entries finds it.
    EXPECT_EQ(34, categories.GetNumBossPackageIds());
    EXPECT_EQ(5334, boss[33]);
    EXPECT_TRUE(GrellProductPackageCategories::ArrayContainsItem(boss, 34, 5334));
    // Only the first count entries count.
    EXPECT_FALSE(GrellProductPackageCategories::ArrayContainsItem(boss, 33, 5334));
    EXPECT_EQ(3, GrellProductPackageCategories::CopyItemsToVector(boss, 3).GetSize());
    EXPECT_EQ(5069, GrellProductPackageCategories::mAppointmentBoosterProductTypes[10]);
    EXPECT_EQ(5289, GrellProductPackageCategories::mCollaborationProductTypes[38]);

    Vedozorari::ProductPackageType type = 0;
    EXPECT_TRUE(GrellStoreConstants::GetPackageType(LARGE, type));
    EXPECT_EQ(5127, type);
    EXPECT_FALSE(GrellStoreConstants::GetPackageType("other", type));
    // The length alone is compared, so a key that has lost or gained a character fails here.
    EXPECT_EQ(392u, std::strlen(GrellStoreConstants::GooglePlayBase64PublicKey));
}
