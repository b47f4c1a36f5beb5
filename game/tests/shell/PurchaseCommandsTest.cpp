/*
 * Follows a purchase through the started shell, from the wish to buy up to the call on the
 * purchase service. A TRY_BUY event leads either to a BUY event, when the balance covers the
 * price, or to the gold shop with the package kept as pending in the product model. Each report of
 * new balances gives the shell a chance to finish that pending purchase, drop it or let it wait.
 * The fixture writes the events to heard and the fake service writes its calls to purchases, so a
 * test can check both ends of the path.
 */
#include "BuyingFakes.h"
#include "core/platform/CReachability.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shared/event/PaymentViewEvent.h"
#include "shared/model/ProductPlacement.h"
#include "shell/GrellContext.h"
#include "shell/model/CurrencyModel.h"
#include "shell/model/ICollaborationModel.h"
#include "shell/model/ProductModel.h"
#include "shell/service/DerarServiceEvent.h"
#include "shell/service/DerarServiceProductPackageEvent.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TimerManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
const int BOOSTER_PACKAGE = 5020;
const int GOLD_PACK = 5124;
const int COLLABORATION_UNLOCK = 5256;

// The started shell with the purchase fake, online (the shop opens); gold bars are "VHC", magic
// beans "VSC".
class PurchaseCommands : public ::testing::Test
{
protected:
    PurchaseCommands()
    {
        // The dispatcher, timers and services must be registered, and the fake set to connected
        // and ready, before the context starts and takes them from the locator.
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&rootDispatcher);
        locator.RegisterUnmanagedSingleton<Flash::TimerManager, Flash::TimerManager>(&timers);
        locator.RegisterUnmanagedSingleton<IDerarService, BuyingFakeDerarService>(&derar);
        Network::SetReachabilitySetting(true);
        derar.connected = true;
        derar.storeReady = true;
        context = std::make_unique<GrellContext>(locator, nullptr);
        context->Startup();
        // These listeners record and do nothing else; the purchase itself is made by the shell's
        // own handling of BUY.
        rootDispatcher.AddEventListener(BuyProductPackageEvent::BUY,
                                        [this](const Flash::Event& event)
                                        {
                                            const auto& buy = static_cast<const BuyProductPackageEvent&>(event);
                                            heard.push_back("BUY " + std::to_string(buy.productPackageType) + " " +
                                                            Placement(buy.productPlacement));
                                        });
        rootDispatcher.AddEventListener(PaymentViewEvent::SHOW_PAYMENT_VIEW_HARD_CURRENCY,
                                        [this](const Flash::Event& event)
                                        {
                                            const auto& show = static_cast<const PaymentViewEvent&>(event);
                                            heard.push_back("gold shop " + Placement(show.productPlacement));
                                        });
    }
    ~PurchaseCommands() override
    {
        // The context was built on the locator, so it goes first. The locator is then emptied
        // while the dispatcher, timers and services registered in it still exist.
        context.reset();
        locator.Reset();
    }

    static std::string Placement(const SP<ProductPlacement>& placement)
    {
        return placement ? placement->GetText().Get() : "none";
    }

    // Sends the wish to buy, which is checked against the balance. A BUY event sent directly skips
    // that check.
    void TryBuy(int package, const SP<ProductPlacement>& placement)
    {
        rootDispatcher.DispatchEvent(BuyProductPackageEvent(BuyProductPackageEvent::TRY_BUY, package, placement));
    }

    // The services report new balances; the shell reads them before it looks at the pending
    // purchase.
    void CurrenciesChange(int hardBalance, int softBalance = 0)
    {
        // The balances must be set before the event goes out, because the shell reads them while
        // it is being dispatched.
        derar.hardCurrency = hardBalance;
        derar.softCurrency = softBalance;
        rootDispatcher.DispatchEvent(DerarServiceEvent(DerarServiceEvent::CURRENCIES_UPDATED));
    }

    ProductModel& Products() { return *locator.Resolve<ProductModel>(); }

    Flash::EventDispatcher rootDispatcher;
    Flash::TimerManager timers;
    BuyingFakeDerarService derar;
    Robotlegs::ServiceLocator locator;
    std::unique_ptr<GrellContext> context;
    std::vector<std::string> heard;
};

TEST_F(PurchaseCommands, AffordablePackageIsBoughtAtOnceAndNothingIsPending)
{
    // 500 cents are 5 gold bars, exactly the balance reported next, so an equal balance is enough.
    derar.SetPrice(BOOSTER_PACKAGE, 500, "VHC");
    CurrenciesChange(5);
    const SP<ProductPlacement> placement(new ProductPlacement(ProductPlacement::INGAME, 12));

    TryBuy(BOOSTER_PACKAGE, placement);

    EXPECT_EQ(heard, (std::vector<std::string>{"BUY 5020 " + Placement(placement)}));
    EXPECT_EQ(derar.purchases, (std::vector<std::string>{"virtual 5020 " + Placement(placement)}));
    EXPECT_EQ(Products().GetProductPackageIdToBuyWhenAffordable(), 0);
}

TEST_F(PurchaseCommands, UnaffordablePackageWaitsAndIsBoughtWithItsFirstPlacementOnceCurrenciesChange)
{
    // The price is 12 gold bars. A balance of 3 sends the player to the shop, and the later 12
    // just covers it.
    derar.SetPrice(BOOSTER_PACKAGE, 1200, "VHC");
    CurrenciesChange(3);
    const SP<ProductPlacement> first(new ProductPlacement(ProductPlacement::PRE, 7));

    TryBuy(BOOSTER_PACKAGE, first);
    EXPECT_EQ(heard, (std::vector<std::string>{"gold shop " + Placement(first)}));
    EXPECT_EQ(Products().GetProductPackageIdToBuyWhenAffordable(), BOOSTER_PACKAGE);
    EXPECT_TRUE(derar.purchases.empty());

    heard.clear();
    CurrenciesChange(12);
    EXPECT_EQ(heard, (std::vector<std::string>{"BUY 5020 " + Placement(first)}));
    EXPECT_EQ(derar.purchases, (std::vector<std::string>{"virtual 5020 " + Placement(first)}));
    EXPECT_EQ(Products().GetProductPackageIdToBuyWhenAffordable(), 0);
    // Buying the pending package clears its placement too, unlike a failed purchase, which leaves
    // it in the model.
    EXPECT_FALSE(Products().GetProductPlacement());
}

TEST_F(PurchaseCommands, PendingPackageStillUnaffordableAfterTheChangeIsDropped)
{
    derar.SetPrice(BOOSTER_PACKAGE, 1200, "VHC");
    TryBuy(BOOSTER_PACKAGE, SP<ProductPlacement>());
    heard.clear();

    // 11 bars are one short of the 12 needed. The pending package gets this one chance and is then
    // forgotten.
    CurrenciesChange(11);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Products().GetProductPackageIdToBuyWhenAffordable(), 0);

    // Used up: a later rise buys nothing by itself.
    CurrenciesChange(20);
    EXPECT_TRUE(derar.purchases.empty());
}

// The lock's dialog finds too few gold bars and opens the shop, where a pack is bought; other
// changes of the balances come before the bars are booked.
TEST_F(PurchaseCommands, PendingPackageWaitsThroughChangesThatBringNoneOfItsCurrency)
{
    struct SCase
    {
        const char* name;
        // (gold bars, magic beans) of each change before the bought bars arrive
        std::vector<std::pair<int, int>> between;
        // The gold bars after the pack of ten is booked: 3 + 10 = 13, or 1 + 10 = 11 where two
        // were spent before. Either covers the price of 9.
        int afterPack;
    };
    // In none of these cases do the changes in between raise the gold bars: they stay at 3 or fall
    // to 1. That is what separates them from a rise that is still too small, which drops the
    // pending package.
    const SCase cases[] = {
        {"nothing between", {}, 13},
        {"a payout in magic beans", {{3, 250}}, 13},
        {"balances asked before the bars were booked", {{3, 100}, {3, 100}}, 13},
        {"gold bars spent elsewhere", {{1, 100}}, 11},
    };
    derar.SetPrice(COLLABORATION_UNLOCK, 900, "VHC");
    const SP<ProductPlacement> placement(new ProductPlacement(ProductPlacement::MAP, 11));
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case starts again from 3 gold bars, since the one before ended with 13 or 11. The
        // lists are cleared after this report, so they hold the events of this case alone.
        CurrenciesChange(3, 100);
        heard.clear();
        derar.purchases.clear();

        TryBuy(COLLABORATION_UNLOCK, placement);
        // The pack goes straight to BUY. It must not take the place of the waiting unlock, whose
        // id is checked after the changes below.
        TryBuy(GOLD_PACK, SP<ProductPlacement>());
        EXPECT_EQ(heard, (std::vector<std::string>{"gold shop " + Placement(placement), "BUY 5124 none"}));
        for (const std::pair<int, int>& change : c.between)
            CurrenciesChange(change.first, change.second);
        EXPECT_EQ(Products().GetProductPackageIdToBuyWhenAffordable(), COLLABORATION_UNLOCK);

        heard.clear();
        CurrenciesChange(c.afterPack, 100);
        EXPECT_EQ(heard, (std::vector<std::string>{"BUY 5256 " + Placement(placement)}));
        // Unlike heard, the purchases were not cleared before the last change, so the pack's store
        // purchase comes first in the list.
        EXPECT_EQ(derar.purchases,
                  (std::vector<std::string>{"store 5124 unknown", "virtual 5256 " + Placement(placement)}));
        EXPECT_EQ(Products().GetProductPackageIdToBuyWhenAffordable(), 0);
    }
}

// The backend books the gold bars bought for a waiting lock before the game hears that their
// receipt was validated, so a balance answered meanwhile (a level's payout) already shows them.
// The lock then waits for that purchase to end instead of being refused and forgotten.
TEST_F(PurchaseCommands, PendingPackageWaitsWhileAnotherPurchaseRuns)
{
    derar.SetPrice(COLLABORATION_UNLOCK, 900, "VHC");
    CurrenciesChange(0, 100);
    const SP<ProductPlacement> placement(new ProductPlacement(ProductPlacement::COLLUNLCK, 10));
    TryBuy(COLLABORATION_UNLOCK, placement);
    TryBuy(GOLD_PACK, SP<ProductPlacement>());
    derar.purchaseRunning = true;

    // 10 bars already cover the price of 9, yet nothing may be bought while the other purchase
    // runs.
    CurrenciesChange(10, 100);
    EXPECT_EQ(derar.purchases, (std::vector<std::string>{"store 5124 unknown"}));
    EXPECT_EQ(Products().GetProductPackageIdToBuyWhenAffordable(), COLLABORATION_UNLOCK);

    // The validation ends and the balance is asked again.
    derar.purchaseRunning = false;
    // The balances are the same as in the report before, so there is no further rise to see. The
    // unlock is bought all the same, which means the earlier report must not have used up its
    // chance.
    CurrenciesChange(10, 100);
    EXPECT_EQ(derar.purchases,
              (std::vector<std::string>{"store 5124 unknown", "virtual 5256 " + Placement(placement)}));
    EXPECT_EQ(Products().GetProductPackageIdToBuyWhenAffordable(), 0);
}

TEST_F(PurchaseCommands, OnlyAFailureOfThePendingPackageEndsTheWait)
{
    derar.SetPrice(BOOSTER_PACKAGE, 1200, "VHC");
    TryBuy(BOOSTER_PACKAGE, SP<ProductPlacement>(new ProductPlacement(ProductPlacement::MAP, 0)));

    // The failed package is compared with the pending one: a failed gold pack leaves the booster
    // waiting.
    rootDispatcher.DispatchEvent(
        DerarServiceProductPackageEvent(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED, GOLD_PACK));
    EXPECT_EQ(Products().GetProductPackageIdToBuyWhenAffordable(), BOOSTER_PACKAGE);

    rootDispatcher.DispatchEvent(
        DerarServiceProductPackageEvent(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_FAILED, BOOSTER_PACKAGE));
    EXPECT_EQ(Products().GetProductPackageIdToBuyWhenAffordable(), 0);
    // The placement stays until the next pending purchase brings its own.
    EXPECT_TRUE(Products().GetProductPlacement());
}

TEST_F(PurchaseCommands, BuyGoesToTheStoreOnlyForGoldBarPacksAndSaysUnknownWithoutPlacement)
{
    struct SCase
    {
        int package;
        const char* expected;
    };
    // The cases sit on both edges of the store range: 5124 and 5128 go to the store, while their
    // neighbours 5123 and 5129 are virtual purchases. A null placement reaches the service as the
    // text "unknown".
    const SCase cases[] = {
        {5124, "store 5124 unknown"},   {5128, "store 5128 unknown"},   {5123, "virtual 5123 unknown"},
        {5129, "virtual 5129 unknown"}, {5020, "virtual 5020 unknown"}, {5200, "virtual 5200 unknown"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.package);
        derar.purchases.clear();
        rootDispatcher.DispatchEvent(
            BuyProductPackageEvent(BuyProductPackageEvent::BUY, c.package, SP<ProductPlacement>()));
        EXPECT_EQ(derar.purchases, (std::vector<std::string>{c.expected}));
    }
}

TEST_F(PurchaseCommands, BoughtCollaborationUnlocksTheCurrentOneAndForgetsIt)
{
    ICollaborationModel& collaborations = *locator.Resolve<ICollaborationModel>();
    collaborations.SetCurrentCollaborationId(3);

    rootDispatcher.DispatchEvent(DerarServiceEvent(DerarServiceEvent::COLLABORATION_PURCHASED));

    // The unlock must use id 3 before the model forgets it; afterwards 0 stands for no current
    // collaboration.
    EXPECT_EQ(derar.purchases, (std::vector<std::string>{"unlock 3"}));
    EXPECT_EQ(collaborations.GetCurrentCollaborationId(), 0u);
}
} // namespace
