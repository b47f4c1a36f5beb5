// Every package the game offers, bought online against the loopback backend through the service
// facade as the game buys it: the level dialog's boosters, every booster of the level's panel,
// the out-of-moves offer, the gold packs of the local store, the magic-bean packs, full lives, the
// boss level's paid difficulties and the map's locks. Each is charged once, its outcome says it
// arrived, and it arrives once in the amount its dialog shows, as the screen that sold it reads it.
#include "derar/booster/CBoosterManager.h"
#include "gametest/ServiceRig.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/LevelInfoDialogViewMediator.h"
#include "shell/controller/SynchroniseBoostersCommand.h"
#include "shell/model/Booster.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/Clock.h"
#include "shell/service/ManagerInitializationService.h"
#include "store/GrellProductPackageCategories.h"
#include "switcher/GrellSwitcherCommunication.h"
#include "switcher/view/BoostersPanelView.h"
#include "switcher/view/EndGameSwipeViewMediator.h"
#include "vedozorari/connection/CVornConnectionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// The kind decides three things in the test: how the amount on show is read, which balance is
// expected after the purchase, and which delivery check runs. GOLD alone is bought through the
// store call. BOSS_DIFFICULTY has no delivery check of its own beyond the amount shown and the
// charge.
enum EKind
{
    BOOSTER,
    GOLD,
    BEANS,
    LIVES,
    BOSS_DIFFICULTY,
    LOCK,
};

// One place that sells and the package it sells. Two places may sell the same package, and it is
// then bought again for each of them; the place's name goes into the trace so that a failure tells
// them apart.
struct SOffer
{
    std::string where;
    Vedozorari::ProductPackageType package;
    EKind kind;
    // The lock a lock package opens.
    int lock = 0;
};

// Both amounts start at -1, so an account or field that could not be read is never taken for a
// balance of 0, which many purchases are expected to leave.
struct SBalance
{
    long long soft = -1;
    long long hard = -1;
};

// Counts by moving one character past each match, so overlapping matches would count too. The test
// uses it on the backend's record of calls, where each "method" key stands for one request.
int Count(const std::string& text, const std::string& what)
{
    int found = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++found;
    return found;
}

// Holds one online service for the whole run through the offers. The player's id is known only
// once SetUp has finished, and Backend and SetBackend both need it to address the account.
class PackagesSoldOnline : public ::testing::Test
{
protected:
    // The locator gets the service as an unmanaged pointer, so the rig stays its owner. The models
    // must be registered before the test resolves the boosters or runs the synchronising command.
    PackagesSoldOnline() : rig(GRELL_RES_DIR)
    {
        rig.locator.RegisterUnmanagedSingleton<IDerarService, IDerarService>(rig.service.get());
        rig.locator.RegisterSingleton<BoostersModel, BoostersModel>();
        rig.locator.RegisterSingleton<Clock, Clock>();
    }

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so each wait below is a
        // precondition of the purchases.
        ASSERT_NE(nullptr, rig.backend);
        rig.service->Initialise();
        rig.service->AddPostInitEventListeners();
        ASSERT_TRUE(rig.FramesUntil([&] { return rig.service->IsConnectedToServer(); }));
        ASSERT_TRUE(rig.FramesUntil([&] { return rig.Heard("BALANCE_SYNCHRONISATION_COMPLETE"); }));
        // Package 5020 is the probe for the price data: the offers' prices are read without a
        // further wait, so one must already be there.
        ASSERT_TRUE(rig.FramesUntil([&] { return bool(rig.service->GetPriceToUseForPackage(5020)); }));
        ASSERT_TRUE(rig.FramesUntil([&] { return rig.service->AreStoreProductsReady(); }));
        player = rig.service->GetManagers()->GetConnectionManager().GetCoreUserId();
        ASSERT_NE(0, player);
    }

    const BoosterDescriptionsModel& Descriptions() { return *rig.locator.Resolve<BoosterDescriptionsModel>(); }

    // An unknown booster gives package 0, like one without a package. The test refuses 0, so a
    // place selling such a booster fails under its own name instead of being skipped.
    Vedozorari::ProductPackageType BoosterPackage(unsigned int boosterId)
    {
        const SP<BoosterDescription> description = Descriptions().GetDescription(boosterId);
        return description ? static_cast<Vedozorari::ProductPackageType>(description->GetHardCurrencyProductPackageId())
                           : 0;
    }

    // Every place that sells something, with what it sells.
    std::vector<SOffer> Offers()
    {
        std::vector<SOffer> offers;
        for (unsigned int id : LevelInfoDialogViewMediator::OFFERED_BOOSTERS)
            offers.push_back({"level dialog, booster " + std::to_string(id), BoosterPackage(id), BOOSTER});
        // The panel's fixed slots, and every other booster a level's own slot or suggestion sells.
        std::set<unsigned int> panel(std::begin(BoostersPanelView::SLOT_BOOSTER_IDS),
                                     std::end(BoostersPanelView::SLOT_BOOSTER_IDS));
        // The set keeps a booster that has a fixed slot and is also described here from being
        // listed twice. Described boosters without a package are left out, while the fixed slots
        // stay in whatever their package is.
        for (const auto& entry : Descriptions().GetDescriptions().GetEntries())
        {
            if (entry.value->GetHardCurrencyProductPackageId() != 0)
                panel.insert(entry.value->GetId());
        }
        for (unsigned int id : panel)
            offers.push_back({"boosters panel, booster " + std::to_string(id), BoosterPackage(id), BOOSTER});
        offers.push_back({"out of moves", BoosterPackage(EndGameSwipeViewMediator::EXTRA_MOVES_BOOSTER_ID), BOOSTER});
        for (Vedozorari::ProductPackageType package : GrellProductPackageCategories::mHardCurrencyProductTypes)
            offers.push_back({"gold shop", package, GOLD});
        for (Vedozorari::ProductPackageType package : GrellProductPackageCategories::mSoftCurrencyProductTypes)
            offers.push_back({"beans shop", package, BEANS});
        offers.push_back({"lives", GrellSwitcherCommunication::FULL_LIVES_PACKAGE, LIVES});
        // The map's one boss level: its two paid difficulties.
        for (int n = 0; n < 2; ++n)
            offers.push_back({"boss difficulty", GrellProductPackageCategories::mBossProductTypes[n], BOSS_DIFFICULTY});
        // The locks come from the service rather than a list in the test, so a lock added to the
        // data is bought too.
        for (const Derar::CCollaborationContainer& lock : rig.service->GetCollaborationContainers())
        {
            const Vedozorari::ProductPackageType package =
                rig.service->GetProductPackageIdForCollaboration(static_cast<unsigned int>(lock.id));
            offers.push_back({"lock " + std::to_string(lock.id), package, LOCK, lock.id});
        }
        return offers;
    }

    // Reads what the backend itself keeps, not what the game believes. It searches the text
    // instead of parsing it, so it depends on the exact spacing: for player 1001 it looks for
    // "1001": {"soft": and reads the number that follows.
    SBalance Backend()
    {
        bool ok = false;
        const std::string store = TestBackend::Exchange(rig.backend->Port(), "GET", "/_control/store", "", ok);
        const std::string key = "\"" + std::to_string(player) + "\": {\"soft\": ";
        const size_t at = store.find(key);
        SBalance balance;
        if (at == std::string::npos)
            return balance;
        balance.soft = std::atoll(store.c_str() + at + key.size());
        // Searching on from the player's own entry skips the hard balances of accounts listed
        // before it. The 8 added below is the length of the key with its quotes, colon and space.
        const size_t hard = store.find("\"hard\": ", at);
        balance.hard = hard == std::string::npos ? -1 : std::atoll(store.c_str() + hard + 8);
        return balance;
    }

    // Sets both balances in one request. The game is not told of it here, so the caller has to
    // refresh until the service shows the new amounts.
    void SetBackend(long long soft, long long hard)
    {
        bool ok = false;
        TestBackend::Exchange(rig.backend->Port(), "POST", "/_control/balance",
                              "{\"user\": " + std::to_string(player) + ", \"soft\": " + std::to_string(soft) +
                                  ", \"hard\": " + std::to_string(hard) + "}",
                              ok);
        ASSERT_TRUE(ok);
    }

    // A booster the manager does not know counts as 0, so the first purchase of a type can be
    // compared with the amount before it like any later one.
    long long BoosterAmount(Vedozorari::ItemType type)
    {
        const Derar::AppBoosterDto* booster = rig.service->GetManagers()->GetBoosterManager().GetBooster(type);
        return booster != nullptr ? booster->GetAmount() : 0;
    }

    ServiceRig rig;
    long long player = 0;
};
} // namespace

TEST_F(PackagesSoldOnline, EveryPackageOfferedIsChargedOnceAndDeliversOnceWhatItsDialogShows)
{
    // All offers run against the same player, so each starts from what the earlier ones left. That
    // is why balances are set anew and amounts, calls and events are measured afresh for each
    // offer.
    const std::vector<SOffer> offers = Offers();
    // Every booster the bundle sells, the three kinds of currency and lives, and the locks.
    ASSERT_GE(offers.size(), 25u);
    for (const SOffer& offer : offers)
    {
        SCOPED_TRACE(offer.where + ", package " + std::to_string(offer.package));
        ASSERT_NE(0, offer.package) << "sold without a package";
        const bool store = offer.kind == GOLD;
        const SP<Vedozorari::Money> price = rig.service->GetPriceToUseForPackage(offer.package);
        ASSERT_TRUE(price) << "no price to show";
        const CVector<Vedozorari::ItemType> items = rig.service->GetItemTypeIdsInProductPackage(offer.package);
        // What the dialog shows it delivers, in the game's own reading of the package.
        int shown = 0;
        if (store || offer.kind == BEANS)
        {
            // Money is kept in cents: 1000 cents are shown as 10 coins or beans.
            const SP<Vedozorari::Money> money = rig.service->GetMoneyDeliverDataForPackage(offer.package);
            ASSERT_TRUE(money);
            shown = static_cast<int>(money->GetCents() / 100);
        }
        else if (offer.kind == LIVES)
        {
            // A player with one life spent.
            rig.service->MarkOneLifeAsInUse();
            // Discarding the life in use spends it. The package is expected to show just the
            // missing lives, so with 4 of 5 left it shows 1; a player with full lives would give 0
            // and fail the check on the amount below.
            rig.service->DiscardLifeInUse();
            ASSERT_GT(items.GetSize(), 0);
            shown = rig.service->GetAmountOfItemTypeInProductPackage(items[0], offer.package);
            EXPECT_EQ(rig.service->GetMaxLives() - rig.service->GetLives(), shown);
        }
        else if (items.GetSize() > 0)
            shown = rig.service->GetAmountOfItemTypeInProductPackage(items[0], offer.package);
        // Without this, a package that shows 0 and delivers nothing would pass the comparisons of
        // before and after.
        EXPECT_GT(shown, 0);

        // Just the price, in one currency or the other, and 7 magic beans to tell them apart.
        const long long cost = store ? 0 : price->GetCents() / 100;
        // The currency code VSC marks a price in beans; other prices outside the store are paid
        // from the hard balance. Gold packs cost 0 here because the store takes the payment, not
        // either balance.
        const bool inBeans = std::string(price->GetCurrency()) == "VSC";
        // A hard price of 900 cents sets 7 beans and 9 gold, and 7 and 0 must remain. A price of
        // 5000 cents in beans sets 57 beans and no gold, and again 7 and 0 must remain. A second
        // charge could not be paid from what is left unless it cost 7 beans or fewer.
        SetBackend(inBeans ? cost + 7 : 7, inBeans ? 0 : cost);
        // Asked again now and then: an answer already on its way may still carry the old balance.
        int frames = 0;
        ASSERT_TRUE(rig.FramesUntil(
            [&]
            {
                // The first try asks at once, then every twentieth one does.
                if (frames++ % 20 == 0)
                    rig.service->RefreshCurrencyBalance();
                return rig.service->GetSoftCurrencyBalance() == (inBeans ? cost + 7 : 7) &&
                       rig.service->GetHardCurrencyBalance() == (inBeans ? 0 : cost);
            }));
        // Offers of other kinds use type 0, whose amount is read but not compared.
        const Vedozorari::ItemType booster = offer.kind == BOOSTER && items.GetSize() > 0 ? items[0] : 0;
        const long long boostersBefore = BoosterAmount(booster);
        const std::string method = store ? "AppProductApi.purchasedInStore" : "AppProductApi.purchaseFromVorn";
        // Earlier offers went through the same method, so only the increase belongs to this
        // purchase.
        const int callsBefore = Count(rig.backend->Calls(method), "\"method\"");
        // The same package may have been sold by an earlier place. Its old completion line would
        // end the wait below at once and be counted a second time.
        rig.lines.clear();

        if (store)
            rig.service->BuyStoreProductPackage(offer.package, "test");
        else
            rig.service->BuyProductPackage(offer.package, "test");
        const std::string complete = "PRODUCT_PACKAGE_BUY_COMPLETE " + std::to_string(offer.package);
        ASSERT_TRUE(rig.FramesUntil([&] { return rig.Heard(complete); })) << ::testing::PrintToString(rig.lines);
        // Read as soon as the completion is heard, so the charge and any delivered currency must
        // be on the backend by the time the game announces the purchase.
        const SBalance after = Backend();
        // The game comes to show the balances the backend keeps.
        EXPECT_TRUE(rig.FramesUntil(
            [&]
            {
                return rig.service->GetPurchaseInProgress() == 0 &&
                       rig.service->GetHardCurrencyBalance() == after.hard &&
                       rig.service->GetSoftCurrencyBalance() == after.soft;
            }));
        // A few more frames give a repeated completion or a second request time to appear before
        // they are counted.
        for (int i = 0; i < 5; ++i)
            rig.Frame();

        EXPECT_EQ(1, std::count(rig.lines.begin(), rig.lines.end(), complete));
        EXPECT_FALSE(rig.Heard("PRODUCT_PACKAGE_BUY_FAILED " + std::to_string(offer.package)));
        EXPECT_EQ(callsBefore + 1, Count(rig.backend->Calls(method), "\"method\""));
        switch (offer.kind)
        {
        // The hard balance was set to 0, so the whole of it must be what the dialog showed, and
        // the 7 beans must be untouched.
        case GOLD:
            EXPECT_EQ(shown, after.hard);
            EXPECT_EQ(7, after.soft);
            break;
        // The gold was exactly the price and is gone, and the beans come on top of the 7.
        case BEANS:
            EXPECT_EQ(0, after.hard);
            EXPECT_EQ(7 + shown, after.soft);
            break;
        default:
            // Charged once, in its currency.
            EXPECT_EQ(0, after.hard);
            EXPECT_EQ(7, after.soft);
            break;
        }

        switch (offer.kind)
        {
        case BOOSTER:
        {
            // The manager's amount is checked first. The shell's model is filled by the command
            // below, so its count is a separate check of the path to the level.
            EXPECT_EQ(boostersBefore + shown, BoosterAmount(booster));
            EXPECT_TRUE(rig.Heard("BOOSTERS_UPDATED"));
            // The level's boosters, as the shell hands them to the level, count it.
            SynchroniseBoostersCommand(rig.locator).Execute();
            // Looks the booster up from the package back to its description, the reverse of how
            // the offer was built, so both directions of the mapping have to agree.
            const SP<BoosterDescription> sold = Descriptions().GetDescriptionByProductPackageId(offer.package);
            ASSERT_TRUE(sold);
            const CVector<SP<Booster>>& held = rig.locator.Resolve<BoostersModel>()->GetBoosters();
            const auto found = std::find_if(held.begin(), held.end(),
                                            [&](const SP<Booster>& candidate)
                                            { return candidate->GetDescription()->GetId() == sold->GetId(); });
            // Must be fatal, since the next line reads through the iterator.
            ASSERT_NE(found, held.end());
            EXPECT_EQ(boostersBefore + shown, static_cast<long long>((*found)->GetAmount()));
            break;
        }
        case LIVES:
            EXPECT_EQ(rig.service->GetMaxLives(), rig.service->GetLives());
            break;
        case LOCK:
            // Whole lines are compared and the list was cleared before buying, so a lock announced
            // twice gives 2 and fails.
            EXPECT_EQ(1, std::count(rig.lines.begin(), rig.lines.end(), "COLLABORATION_PURCHASED"));
            break;
        // Gold and beans were already checked through the balances above.
        default:
            break;
        }
    }
}
