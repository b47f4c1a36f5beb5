// Real-money purchases from the local store to the loopback backend's validation, with the
// service facade's part (validate each completed purchase, clear it once the backend says ok)
// played by the test.
#include "gametest/StoreRig.h"
#include "vedozorari/currency/IVirtualCurrencyOfflineTransactionHandler.h"
#include "vedozorari/product/CProductManager.h"
#include "vedozorari/product/IProductListRefreshListener.h"
#include "vedozorari/product/IPurchaseListener.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Each completed purchase goes from the store's event to Validate, which sends its receipt to the
// backend; the answer comes back through OnPurchaseComplete, which clears the pending purchase on
// success only. The event callback captures this, so the object has to live for as long as the rig
// runs frames.
class Validation : public Vedozorari::IPurchaseListener,
                   public Vedozorari::IProductListRefreshListener,
                   public Vedozorari::IVirtualCurrencyOfflineTransactionHandler
{
public:
    explicit Validation(StoreRig& rig)
        : rig(rig)
        , products(*this, *this, *this, CVector<Vedozorari::CProductPackage>(), rig.api, rig.stubs.rpcData,
                   rig.persistence, rig.providers, rig.providers, rig.providers, rig.providers, true)
    {
        rig.events.onCompleted = [this](SP<SPendingPurchaseData> purchase) { Validate(purchase); };
    }

    void Validate(const SP<SPendingPurchaseData>& purchase)
    {
        // One request at a time: a purchase offered meanwhile is dropped here, not queued. Nothing
        // is cleared for it, so it stays pending for a later offer.
        if (products.IsPurchaseRunning())
            return;
        // Set before the request, because OnPurchaseComplete needs it to know which transaction to
        // clear, however soon the answer comes.
        validating = purchase;
        products.PurchaseWithAppleAppStoreReceipt(purchase->packageType, purchase->productId.Get(), purchase->cents,
                                                  purchase->currency.Get(), purchase->receipt.Get(),
                                                  purchase->transactionId.Get(), purchase->placement.Get());
    }

    void OnPurchaseComplete(const SPurchaseResult& result) override
    {
        statuses.push_back(result.status);
        if (result.status == PURCHASE_STATUS_SUCCESS && validating)
            rig.manager->ClearPendingProductReceipt(validating->transactionId.Get());
        validating = SP<SPendingPurchaseData>();
    }
    void OnProductListRefreshComplete(bool) override {}
    void AddSoftCurrencyOfflineDelta(int, const char*, Vedozorari::TransactionType, int) override {}

    StoreRig& rig;
    Vedozorari::CProductManager products;
    SP<SPendingPurchaseData> validating;
    // In order of arrival, one per answer: the tests see 0 for an accepted receipt, 3 for one
    // validated before and 2 for a forged one.
    std::vector<int> statuses;
};

// Returns the backend's record as raw text. The tests search it for pieces of JSON with the spaces
// written out, so a change in its formatting fails them too.
std::string BackendStore(StubBackend& stubs)
{
    bool ok = false;
    return TestBackend::Exchange(stubs.backend.Port(), "GET", "/_control/store", "", ok);
}

class StorePurchase : public ::testing::Test, public StoreRig
{
protected:
    // The backend validates a receipt only for a signed-in player.
    void SetUp() override { ASSERT_GT(stubs.SignIn(), 0); }

    void StartLoaded()
    {
        Start();
        ASSERT_TRUE(FramesUntil([&] { return manager->GetProductListState() == 2; }));
    }
};
} // namespace

TEST_F(StorePurchase, ApprovedPurchaseIsValidatedOnceAndCleared)
{
    // Made before the store starts, since the constructor installs the completion callback.
    Validation validation(*this);
    StartLoaded();
    manager->PurchaseFromStore(5125, "shop");
    ASSERT_TRUE(FramesUntil([&] { return !validation.statuses.empty(); }));
    EXPECT_EQ(std::vector<int>{0}, validation.statuses);
    EXPECT_EQ(0, manager->GetPendingPurchaseCount());
    EXPECT_EQ("[]", PendingFile());
    const std::string store = BackendStore(stubs);
    EXPECT_NE(std::string::npos, store.find("\"validated\": [\"local-")) << store;
    EXPECT_NE(std::string::npos, store.find("\"hard\": 52")) << store;
    // The tracker reported the transaction's beginning and end.
    ASSERT_EQ(2u, stubs.tracker.calls.size());
    EXPECT_NE(std::string::npos, stubs.tracker.calls[0].body.find("trackStoreTransactionBegin"));
    EXPECT_NE(std::string::npos, stubs.tracker.calls[1].body.find("trackStoreTransactionDone"));

    // The same receipt again is refused as validated before, and a forged one as a failure.
    const SP<SPendingPurchaseData> done = events.completed[0];
    // Called directly, because the purchase has been cleared and the store has nothing left to
    // offer.
    validation.Validate(done);
    ASSERT_TRUE(FramesUntil([&] { return validation.statuses.size() == 2; }));
    SP<SPendingPurchaseData> forged(new SPendingPurchaseData(*done));
    forged->receipt.Set("eyJwcm9kdWN0IjoiY29tIn0=");
    validation.Validate(forged);
    ASSERT_TRUE(FramesUntil([&] { return validation.statuses.size() == 3; }));
    EXPECT_EQ((std::vector<int>{0, 3, 2}), validation.statuses);
    EXPECT_NE(std::string::npos, BackendStore(stubs).find("\"refused\": [\"already_validated\", \"invalid_receipt\"]"));
}

TEST_F(StorePurchase, PurchaseKilledBeforeValidationIsValidatedOnceAfterTheNextStart)
{
    // A real second process is killed, so what it held in memory is lost; SIGKILL runs no handlers
    // or destructors, and the purchase has to be on disk before the completion event. The parent
    // has not called Start yet: its own Start below plays the next launch.
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0)
    {
        // The purchase completes and is kept; the process dies before anything validates it.
        events.onCompleted = [](SP<SPendingPurchaseData>) { raise(SIGKILL); };
        Start();
        FramesUntil([&] { return manager->GetProductListState() == 2; });
        manager->PurchaseFromStore(5127, "shop");
        // Until the completed purchase kills it: the bound only ends a purchase that never completes.
        FramesUntil([] { return false; });
        // Reached only if the kill never came. The child leaves without running destructors or
        // exit handlers, and the parent sees a normal exit, which fails the WIFSIGNALED check.
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(SIGKILL, WTERMSIG(status));
    EXPECT_NE(std::string::npos, PendingFile().find("\"ProductPackageId\":5127"));

    Validation validation(*this);
    Start();
    // Offered 5 s after start, then every offer after it is cleared is nothing.
    ASSERT_TRUE(FramesUntil([&] { return !validation.statuses.empty(); }));
    // Runs on well past the first answer, so that a repeated offer of the same purchase would add
    // a second status.
    while (timer.GetTime() < 40.0)
        Frame(0.2f);
    EXPECT_EQ(std::vector<int>{0}, validation.statuses);
    EXPECT_EQ(0, manager->GetPendingPurchaseCount());
    const std::string store = BackendStore(stubs);
    EXPECT_NE(std::string::npos, store.find("\"hard\": 556")) << store;
    EXPECT_NE(std::string::npos, store.find("\"refused\": []")) << store;
}

TEST_F(StorePurchase, DeclinedAndFailedPurchasesReachNoValidation)
{
    Validation validation(*this);
    Answer("{\"purchaseAnswer\": \"decline\"}");
    StartLoaded();
    manager->PurchaseFromStore(5124, "shop");
    // The first outcome has to be in before the answer is changed, or the purchase of 5124 could
    // meet the answer meant for 5128.
    ASSERT_TRUE(FramesUntil([&] { return !events.lines.empty(); }));
    Answer("{\"purchaseAnswer\": \"fail\"}");
    manager->PurchaseFromStore(5128, "shop");
    ASSERT_TRUE(FramesUntil([&] { return events.lines.size() == 2; }));
    EXPECT_EQ((std::vector<std::string>{"cancelled 5124", "failed 5128"}), events.lines);
    // Some more frames, so that a validation started by mistake has time to show.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_TRUE(validation.statuses.empty());
    EXPECT_EQ(0, manager->GetPendingPurchaseCount());
    EXPECT_NE(std::string::npos, BackendStore(stubs).find("\"validated\": []"));
}
