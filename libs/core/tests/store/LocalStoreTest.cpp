/*
 * Runs a whole CStore for Linux on a temporary folder and compares the callbacks its listeners
 * hear. A test starts the store, usually requests the product list, purchases, and then calls
 * Update, because answers arrive in a later frame and not inside the call. A restart is played by
 * destroying the store and building another on the same folder, so the new one knows only what
 * reached the disk. Settings, kept purchases and open payments are steered by writing their files
 * there.
 */
#include "core/platform/CFileFolders.h"
#include "core/store/CIosStore.h"
#include "core/store/CLocalStoreHandler.h"
#include "core/store/CLocalStoreReceipt.h"
#include "core/store/CLocalStoreSettings.h"
#include "core/store/CProduct.h"
#include "core/store/CStore.h"
#include "core/store/IStoreCallback.h"
#include "core/strings/CBase64.h"
#include "coretest/LogCapture.h"
#include "coretest/ReadAll.h"
#include "coretest/TempFolder.h"
#include "coretest/TestClock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
const char* const SMALL = "com.quorbix.iap.gorvanetovek.gold.small";
const char* const LARGE = "com.quorbix.iap.gorvanetovek.gold.large";
// The fixture defines these products for each store. The catalogue has to sell all of them, or
// StartLoaded would not reach state 2.
const char* const GOLD[] = {
    "com.quorbix.iap.gorvanetovek.gold.extra.small", SMALL, "com.quorbix.iap.gorvanetovek.gold.medium", LARGE,
    "com.quorbix.iap.gorvanetovek.gold.extra.large",
};

// Writes every event as one line, so that tests compare whole sequences.
class RecordingListener : public IStoreCallback
{
public:
    // Both listeners of the fixture append to the same list, held by reference, which must outlive
    // them.
    RecordingListener(const char* name, std::vector<std::string>& all) : name(name), all(all) {}

    void OnPurchaseStart(const CProduct* product) override { Record("start", product); }
    void OnPurchaseFailedWithError(const CProduct* product, int error) override
    {
        // The code becomes part of the line, so code 5 for a product reads "first failed 5" and
        // then its id.
        Record("failed " + std::to_string(error), product);
    }
    void OnPurchaseCanceled(const CProduct* product) override { Record("cancelled", product); }
    void OnPurchaseCompleted(const CProduct* product, const char* receipt, unsigned int receiptLength,
                             const char* signature, const char* transactionId,
                             const CAmazonPurchase* amazonPurchase) override
    {
        Record("completed", product);
        // Copied into strings, so tests can read them after the callback. A completed purchase
        // must therefore pass a receipt and a transaction id that are not null.
        receipts.push_back(receipt);
        receiptLengths.push_back(receiptLength);
        transactionIds.push_back(transactionId);
        // This store has neither a separate signature nor an Amazon purchase to pass; the receipt
        // carries its own proof.
        EXPECT_EQ(nullptr, signature);
        EXPECT_EQ(nullptr, amazonPurchase);
    }
    void OnPurchaseRestored(const CProduct* product, const char*, unsigned int, const char*, const char*) override
    {
        Record("restored", product);
    }
    // Restore results concern no single product, so they bypass Record and stay out of the shared
    // list.
    void OnRestoreFinished() override { events.push_back(name + " restore finished"); }
    void OnRestoreFailed() override { events.push_back(name + " restore failed"); }

    std::string name;
    // This listener's events, and every listener's in the order they were called.
    std::vector<std::string> events;
    std::vector<std::string>& all;
    std::vector<std::string> receipts;
    std::vector<unsigned int> receiptLengths;
    std::vector<std::string> transactionIds;

private:
    void Record(const std::string& what, const CProduct* product)
    {
        // A null product is written out as "null", so a wrong call shows up in the comparison
        // instead of crashing the test.
        events.push_back(name + " " + what + " " + (product != nullptr ? product->GetProductId() : "null"));
        all.push_back(events.back());
    }
};

class LocalStore : public ::testing::Test
{
protected:
    LocalStore() : first("first", all), second("second", all)
    {
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        for (const char* id : GOLD)
            definitions.PushBack(SProductDefinition{id, true});
    }
    // The bundle directory is set through a static call and would outlast the fixture, so it is
    // cleared for the tests that follow.
    ~LocalStore() override { CFileFolders::SetBundleDirectory(nullptr); }

    void Start()
    {
        // Destroys the old store before the new one opens the same folder. The assignment below
        // alone would build the new store first and have both alive for a moment.
        store.reset();
        CVector<IStoreCallback*> listeners;
        listeners.PushBack(&first);
        listeners.PushBack(&second);
        store = std::make_unique<CStore>(folder.Path().c_str(), listeners, definitions, PLATFORM_LINUX, "",
                                         SUB_PLATFORM_DEFAULT);
    }

    // Each Update stands for one frame. A request or purchase is still unanswered after the first
    // and answered after the second, hence the many Updates(2).
    void Updates(int count)
    {
        for (int i = 0; i < count; ++i)
            store->Update();
    }

    // Started, with every product verified.
    void StartLoaded()
    {
        Start();
        store->RequestOnlineProductList();
        Updates(2);
        // A failed ASSERT leaves only this helper: the calling test is marked as failed but
        // carries on.
        ASSERT_EQ(2, store->GetProductListState());
    }

    // Works on a running store too: a purchase made afterwards follows the new settings without a
    // restart.
    void Answer(const std::string& settings) { folder.Write(CLocalStoreSettings::FILENAME, settings); }

    TestClock clock;
    TempFolder folder;
    CVector<SProductDefinition> definitions;
    // Declared before the listeners that refer to it, so it is destroyed after them.
    std::vector<std::string> all;
    RecordingListener first;
    RecordingListener second;
    // Declared last and so destroyed first, while the listeners and the folder it was given still
    // exist.
    std::unique_ptr<CStore> store;
};
} // namespace

TEST_F(LocalStore, ProductDetailsArriveFromTheCatalogueInALaterFrame)
{
    Start();
    // The list state is 0 before a request, 1 while one is open and 2 once every defined product
    // is verified. The products themselves exist from the start, made from the definitions, but
    // without verified details.
    EXPECT_EQ(0, store->GetProductListState());
    ASSERT_NE(nullptr, store->GetProduct(SMALL));
    EXPECT_FALSE(store->GetProduct(SMALL)->IsVerified());
    EXPECT_EQ(nullptr, store->GetProduct("unknown"));

    store->RequestOnlineProductList();
    EXPECT_EQ(1, store->GetProductListState());
    Updates(1);
    EXPECT_FALSE(store->GetProduct(SMALL)->IsVerified());
    Updates(1);
    EXPECT_EQ(2, store->GetProductListState());
    const CProduct* small = store->GetProduct(SMALL);
    EXPECT_TRUE(small->IsVerified());
    EXPECT_STREQ("Bag of Gold Bars", small->GetTitle());
    EXPECT_STREQ("$4.99", small->GetPriceText());
    EXPECT_STREQ("USD", small->GetCurrencyCode());
    EXPECT_FLOAT_EQ(4.99f, small->GetPrice());
    for (const char* id : GOLD)
        EXPECT_TRUE(store->GetProduct(id)->IsVerified()) << id;
}

TEST_F(LocalStore, RequestIsNotRepeatedWithin800Ms)
{
    Start();
    store->RequestOnlineProductList();
    Updates(1);
    clock.AdvanceMs(500);
    // Too soon: a repeat would have replaced the request and delayed the answer.
    store->RequestOnlineProductList();
    // This is the second frame of the first request, so state 2 proves that the repeat was
    // ignored.
    Updates(1);
    EXPECT_EQ(2, store->GetProductListState());

    Start();
    store->RequestOnlineProductList();
    Updates(1);
    // Just past the limit. The new request starts its own wait of two frames: the update that
    // would have answered the first one leaves the state at 1, and one more brings it to 2.
    clock.AdvanceMs(801);
    // Later the request is sent again and only its own answer counts.
    store->RequestOnlineProductList();
    Updates(1);
    EXPECT_EQ(1, store->GetProductListState());
    Updates(1);
    EXPECT_EQ(2, store->GetProductListState());
}

TEST_F(LocalStore, ProductTheStoreDoesNotSellKeepsTheListIncompleteButOthersSell)
{
    // Has to come before Start, which hands the definitions to the store.
    definitions.PushBack(SProductDefinition{"com.example.unsold", true});
    Start();
    store->RequestOnlineProductList();
    Updates(2);
    // Back to 0 and not 2: the request is over, but one of the six defined products has no entry
    // in the catalogue.
    EXPECT_EQ(0, store->GetProductListState());
    // An unverified product is refused at once and no listener hears of it, as the event list
    // below shows.
    EXPECT_FALSE(store->Purchase("com.example.unsold"));
    EXPECT_TRUE(store->Purchase(SMALL));
    Updates(2);
    EXPECT_EQ((std::vector<std::string>{"first start " + std::string(SMALL), "first completed " + std::string(SMALL)}),
              first.events);
}

TEST_F(LocalStore, ApprovedPurchaseDeliversASignedReceiptOnceSavedToBothFiles)
{
    StartLoaded();
    EXPECT_FALSE(store->Purchase("unknown"));
    ASSERT_TRUE(store->Purchase(SMALL));
    const std::string start = std::string("start ") + SMALL;
    // The start event is sent from within Purchase, before any Update.
    EXPECT_EQ((std::vector<std::string>{"first " + start}), first.events);
    EXPECT_EQ((std::vector<std::string>{"second " + start}), second.events);
    Updates(1);
    EXPECT_EQ(1u, first.events.size());
    Updates(1);
    const std::string completed = std::string("completed ") + SMALL;
    EXPECT_EQ((std::vector<std::string>{"first " + start, "first " + completed}), first.events);
    EXPECT_EQ((std::vector<std::string>{"second " + start, "second " + completed}), second.events);
    // Listeners hear each event in the order they were given.
    EXPECT_EQ(
        (std::vector<std::string>{"first " + start, "second " + start, "first " + completed, "second " + completed}),
        all);

    const std::string receipt = first.receipts[0];
    // Both listeners get the very same receipt; it is not signed anew for each.
    EXPECT_EQ(receipt, second.receipts[0]);
    CString product;
    CString transaction;
    ASSERT_TRUE(
        CLocalStoreReceipt::Check(receipt.c_str(), CLocalStoreSettings::DEFAULT_RECEIPT_KEY, product, transaction));
    EXPECT_STREQ(SMALL, product.Get());
    // The id passed to the listener is also inside the signed record, so whoever checks the
    // receipt finds the same transaction.
    EXPECT_EQ(first.transactionIds[0], transaction.Get());
    EXPECT_FALSE(CLocalStoreReceipt::Check(receipt.c_str(), "another key", product, transaction));
    std::string record;
    ASSERT_TRUE(CBase64::Decode(receipt.c_str(), record));
    EXPECT_EQ(record.size(), first.receiptLengths[0]);

    ASSERT_EQ(1, store->GetPurchases().GetCount());
    EXPECT_STREQ(receipt.c_str(), store->GetPurchases().GetPurchase(0).GetReceipt());
    const std::string saved = ReadAll(folder.Path() + "purchases.dat");
    // The receipt is stored as plain text in the binary file, so a search for it works.
    EXPECT_NE(std::string::npos, saved.find(receipt));
    EXPECT_EQ(saved, ReadAll(folder.Path() + "purchases.bak"));

    // Nothing further arrives.
    Updates(5);
    EXPECT_EQ(2u, first.events.size());
}

TEST_F(LocalStore, ReceiptKeyIsASetting)
{
    // Written before the store starts, so the key is in place for the whole run.
    Answer(R"({"receiptKey": "test backend key"})");
    StartLoaded();
    ASSERT_TRUE(store->Purchase(SMALL));
    Updates(2);
    ASSERT_EQ(1u, first.receipts.size());
    CString product;
    CString transaction;
    EXPECT_TRUE(CLocalStoreReceipt::Check(first.receipts[0].c_str(), "test backend key", product, transaction));
    EXPECT_FALSE(CLocalStoreReceipt::Check(first.receipts[0].c_str(), CLocalStoreSettings::DEFAULT_RECEIPT_KEY, product,
                                           transaction));
}

TEST_F(LocalStore, TwoPurchasesInARowGetTheirOwnTransactions)
{
    StartLoaded();
    ASSERT_TRUE(store->Purchase(SMALL));
    // One purchase at a time.
    EXPECT_FALSE(store->Purchase(LARGE));
    Updates(2);
    // The first purchase is complete, so another may begin, even of the same product.
    ASSERT_TRUE(store->Purchase(SMALL));
    Updates(2);
    ASSERT_TRUE(store->Purchase(LARGE));
    Updates(2);
    const std::string small(SMALL);
    const std::string large(LARGE);
    EXPECT_EQ(
        (std::vector<std::string>{"first start " + small, "first completed " + small, "first start " + small,
                                  "first completed " + small, "first start " + large, "first completed " + large}),
        first.events);
    ASSERT_EQ(3u, first.transactionIds.size());
    EXPECT_NE(first.transactionIds[0], first.transactionIds[1]);
    EXPECT_NE(first.transactionIds[1], first.transactionIds[2]);
    EXPECT_NE(first.receipts[0], first.receipts[1]);
    // The repeated product counts again because its receipt differs; only an identical pair of
    // product and receipt would be kept once.
    EXPECT_EQ(3, store->GetPurchases().GetCount());
}

TEST_F(LocalStore, SettingAnswersEachPurchase)
{
    struct
    {
        const char* settings;
        const char* event;
    } const cases[] = {
        {R"({"purchaseAnswer": "approve"})", "completed"},
        {R"({"purchaseAnswer": "decline"})", "cancelled"},
        {R"({"purchaseAnswer": "fail", "failureCode": 5})", "failed 5"},
        {R"({"purchaseAnswer": "fail"})", "failed 1"},
        // The platform's own code for a cancelled payment.
        {R"({"purchaseAnswer": "fail", "failureCode": 2})", "cancelled"},
        // Malformed settings read as absent: approve.
        {R"({"purchaseAnswer": )", "completed"},
        {R"(["decline"])", "completed"},
        {R"({"purchaseAnswer": "maybe", "failureCode": "x"})", "completed"},
    };
    // One store serves all the cases, so each answer must come from the settings as they stand at
    // that purchase.
    StartLoaded();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.settings);
        // Only the first listener is compared here, so only its events are cleared.
        first.events.clear();
        Answer(c.settings);
        LogCapture log(CLog::LEVEL_ERROR);
        ASSERT_TRUE(store->Purchase(SMALL));
        Updates(2);
        EXPECT_EQ((std::vector<std::string>{"first start " + std::string(SMALL),
                                            "first " + std::string(c.event) + " " + SMALL}),
                  first.events);
        // Picks the three malformed settings, which complete without asking for approval. Each
        // must be logged by file name. Together with the plain approval they make the four
        // purchases counted at the end.
        if (std::string(c.event) == "completed" && std::string(c.settings).find("approve") == std::string::npos)
        {
            EXPECT_TRUE(log.Contains(CLocalStoreSettings::FILENAME));
        }
    }
    // Only approved purchases leave a receipt.
    EXPECT_EQ(4, store->GetPurchases().GetCount());
}

TEST_F(LocalStore, PurchaseCutShortByTheEndOfTheProcessIsDeliveredOnceAfterARestart)
{
    StartLoaded();
    ASSERT_TRUE(store->Purchase(SMALL));
    // The process ends before the store answers.
    Start();
    EXPECT_EQ(0, store->GetProductListState());
    // The open payment completes before the products are verified: kept on disk, heard by nobody.
    Updates(2);
    // Events are not cleared across restarts, so the single one is the start from the first run.
    EXPECT_EQ(1u, first.events.size());
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + CIosStore::KEPT_FILENAME));

    // And it ends again.
    Start();
    // Verified products are what the kept purchase was waiting for. It is delivered with no second
    // start event, since nobody called Purchase again.
    store->RequestOnlineProductList();
    Updates(2);
    EXPECT_EQ((std::vector<std::string>{"first start " + std::string(SMALL), "first completed " + std::string(SMALL)}),
              first.events);
    EXPECT_EQ(1, store->GetPurchases().GetCount());

    Start();
    store->RequestOnlineProductList();
    // Twice the usual number of frames, to show that neither the payment nor the kept purchase is
    // left to be delivered again.
    Updates(4);
    EXPECT_EQ(2u, first.events.size());
}

TEST_F(LocalStore, ReceiptDeliveredBeforeFailsWithCodeZero)
{
    StartLoaded();
    ASSERT_TRUE(store->Purchase(SMALL));
    Updates(2);
    ASSERT_EQ(1u, first.receipts.size());
    // The saved list already holds the receipt that is about to come back.
    const std::string delivered = ReadAll(folder.Path() + "purchases.dat");

    // The same transaction reaches a new run (say, the last run ended before it was finished).
    std::string bytes("\x01\0\0\0\x01\0\0\0", 8);
    // Appends a text as the kept file stores it: a four-byte size that counts the terminator, the
    // characters, then a zero byte. "ab" becomes size 3 and three bytes, seven in all.
    auto appendText = [&bytes](const std::string& text)
    {
        const unsigned int size = static_cast<unsigned int>(text.size()) + 1;
        bytes += std::string(reinterpret_cast<const char*>(&size), 4) + text + std::string(1, '\0');
    };
    appendText(SMALL);
    appendText(first.receipts[0]);
    // The receipt length is a bare number of four bytes, with no size in front.
    bytes += std::string(reinterpret_cast<const char*>(&first.receiptLengths[0]), 4);
    appendText(first.transactionIds[0]);
    folder.Write(CIosStore::KEPT_FILENAME, bytes);
    first.events.clear();
    Start();
    store->RequestOnlineProductList();
    Updates(2);
    // The receipt is found in the saved list, so the purchase ends as failed with code 0 instead
    // of completing twice, and the list on disk stays as it was.
    EXPECT_EQ((std::vector<std::string>{"first failed 0 " + std::string(SMALL)}), first.events);
    EXPECT_EQ(delivered, ReadAll(folder.Path() + "purchases.dat"));
}

TEST_F(LocalStore, MalformedStateFilesAreLoggedAndDeleted)
{
    for (const char* name : {CIosStore::KEPT_FILENAME, CLocalStoreHandler::PAYMENTS_FILENAME})
    {
        SCOPED_TRACE(name);
        // Version 1, a count of 5, then a text size of 9 with nothing behind it. Records of both
        // files begin with a text, so the same bytes are cut short for either.
        folder.Write(name, std::string("\x01\0\0\0\x05\0\0\0\x09\0\0\0", 12));
        LogCapture log(CLog::LEVEL_ERROR);
        StartLoaded();
        EXPECT_TRUE(log.Contains(name));
        EXPECT_FALSE(std::filesystem::exists(folder.Path() + name));
        // A bad state file must not stop the start, as StartLoaded shows, nor produce any purchase
        // event.
        EXPECT_TRUE(first.events.empty());
    }
}

TEST_F(LocalStore, TransactionAnsweredAgainAfterACrashIsDeliveredOnce)
{
    StartLoaded();
    ASSERT_TRUE(store->Purchase(SMALL));
    Start();
    // The product list is not requested, so the answered payment stays in the kept file, where the
    // test can read its receipt and transaction id.
    Updates(2);
    // Kept: version, count, then product id, receipt, receipt length, transaction id.
    const std::string kept = ReadAll(folder.Path() + CIosStore::KEPT_FILENAME);
    // Skips the version and the count, four bytes each.
    size_t at = 8;
    // Reads the text at the current position and moves past it, so the calls must follow the order
    // of the fields. A size of 3 yields two characters and moves on by seven bytes.
    auto text = [&kept, &at]()
    {
        unsigned int size = 0;
        // Copied rather than read through a cast pointer, as the position need not be aligned for
        // an integer.
        std::memcpy(&size, kept.data() + at, 4);
        const std::string value = kept.substr(at + 4, size - 1);
        at += 4 + size;
        return value;
    };
    const std::string productId = text();
    const std::string receipt = text();
    // Carried over as raw bytes, because the payments file stores the number in the same form.
    const std::string length = kept.substr(at, 4);
    at += 4;
    const std::string transactionId = text();
    // Confirms that the layout was read correctly before a second file is built from these parts.
    ASSERT_EQ(SMALL, productId);

    // The process died after keeping the purchase and before the payment was finished, so the
    // payment is answered again with the same transaction.
    store.reset();
    auto stored = [](const std::string& value)
    {
        const unsigned int size = static_cast<unsigned int>(value.size()) + 1;
        return std::string(reinterpret_cast<const char*>(&size), 4) + value + std::string(1, '\0');
    };
    // A payment holds the same four fields as a kept purchase in another order: here the
    // transaction id comes before the receipt.
    folder.Write(CLocalStoreHandler::PAYMENTS_FILENAME, std::string("\x01\0\0\0\x01\0\0\0", 8) + stored(productId) +
                                                            stored(transactionId) + stored(receipt) + length);
    Start();
    store->RequestOnlineProductList();
    // Enough frames for both the kept purchase and the repeated payment to come through; only one
    // of them may reach the listener.
    Updates(4);
    EXPECT_EQ((std::vector<std::string>{"first start " + std::string(SMALL), "first completed " + std::string(SMALL)}),
              first.events);
    EXPECT_EQ(transactionId, first.transactionIds.at(0));
}
