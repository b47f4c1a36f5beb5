/*
 * Checks how prices, balances and packages fit together, and how numbers, times and placements
 * become text. The fixture supplies a dispatcher and a currency model through the locator; the
 * product helper and the package handler judge prices against the balances held there, and a
 * payment dialog is asked for by an event, which the tests record. The boss power-up mapping, the
 * placement text and the formatting helper need no fixture and are tested by themselves.
 */
#include "boss/model/BossDifficultySelectionEnum.h"
#include "gametest/FakeShellModule.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/PaymentViewEvent.h"
#include "shared/model/ProductPlacement.h"
#include "shared/util/FormattingHelper.h"
#include "shell/event/CurrencyBalanceChangedEvent.h"
#include "shell/model/BoosterDescription.h"
#include "shell/model/BoosterDescriptionsModel.h"
#include "shell/model/BossPowerUpProductMappingModel.h"
#include "shell/model/CurrencyModel.h"
#include "shell/model/ProductHelper.h"
#include "shell/model/ProductModel.h"
#include "shell/service/ProductAndItemTypeHandler.h"
#include "vedozorari-common/money/Money.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
class ProductsTest : public ::testing::Test
{
protected:
    ProductsTest()
    {
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterSingleton<CurrencyModel, CurrencyModel>();
    }

    CurrencyModel& Currencies() { return *locator.Resolve<CurrencyModel>(); }

    // Amounts are in hundredths of a unit, so 2500 with "VSC" is a price of 25 units of soft
    // currency.
    static SP<Vedozorari::Money> Price(long long cents, const char* currency)
    {
        return SP<Vedozorari::Money>(new Vedozorari::Money(cents, currency));
    }

    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
};

TEST_F(ProductsTest, EveryBalanceSetAnnouncesBothBalances)
{
    std::vector<std::pair<unsigned int, unsigned int>> heard;
    dispatcher.AddEventListener(CurrencyBalanceChangedEvent::CHANGED,
                                [&heard](const Flash::Event& event)
                                {
                                    const CurrencyBalanceChangedEvent& changed =
                                        static_cast<const CurrencyBalanceChangedEvent&>(event);
                                    heard.emplace_back(changed.softCurrencyBalance, changed.hardCurrencyBalance);
                                });
    Currencies().SetHardCurrencyBalance(3);
    Currencies().SetSoftCurrencyBalance(10);
    Currencies().SetSoftCurrencyBalance(10);
    // The hard balance is set first, while the soft one is still 0, which gives {0, 3}. Setting
    // the soft balance to 10 a second time is announced again although nothing changed.
    EXPECT_EQ(heard, (std::vector<std::pair<unsigned int, unsigned int>>{{0, 3}, {10, 3}, {10, 3}}));

    Currencies().SetCurrencySymbol(CStringId("GBP"), "\xC2\xA3");
    ASSERT_NE(Currencies().GetCurrencySymbol(CStringId("GBP")), nullptr);
    EXPECT_STREQ(Currencies().GetCurrencySymbol(CStringId("GBP"))->Get(), "\xC2\xA3");
    // An unknown currency gives a null pointer, so callers must check before reading the symbol.
    EXPECT_EQ(Currencies().GetCurrencySymbol(CStringId("USD")), nullptr);
}

TEST_F(ProductsTest, AffordabilityNeedsWholeUnitsOfThePricesCurrency)
{
    Currencies().SetSoftCurrencyBalance(25);
    Currencies().SetHardCurrencyBalance(2);
    ProductHelper helper(locator);
    // Balances are 25 soft and 2 hard. The price is cut to whole units before it is compared: 299
    // hard cents count as 2 and are affordable, 300 count as 3 and are not. Real money and
    // negative prices pass whatever the balance. The last case is 2^40 units, whose low 32 bits
    // are all zero, so cutting the price to 32 bits before comparing would make it look free.
    const struct
    {
        long long cents;
        const char* currency;
        bool affordable;
    } cases[] = {
        {2500, "VSC", true}, {2600, "VSC", false},  {250, "VHC", true},  {300, "VHC", false},
        {299, "VHC", true},  {999999, "USD", true}, {-100, "VSC", true}, {100LL << 40, "VSC", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(helper.CanAffordPrice(Price(c.cents, c.currency)), c.affordable) << c.cents << " " << c.currency;
    // A missing price counts as affordable.
    EXPECT_TRUE(helper.CanAffordPrice(SP<Vedozorari::Money>()));

    // The 25 units that passed above are now one more than the balance.
    Currencies().SetSoftCurrencyBalance(24);
    EXPECT_FALSE(helper.CanAffordPrice(Price(2500, "VSC")));
}

TEST_F(ProductsTest, TheMissingCurrencysPaymentDialogIsAskedForWithPackageAndPlacement)
{
    std::vector<std::string> heard;
    // One listener is added for each dialog. Each captures its own type pointer by value, and
    // comparing that pointer later tells which dialog was asked for.
    for (const CStringId* type :
         {&PaymentViewEvent::SHOW_PAYMENT_VIEW_SOFT_CURRENCY, &PaymentViewEvent::SHOW_PAYMENT_VIEW_HARD_CURRENCY})
    {
        dispatcher.AddEventListener(
            *type,
            [&heard, type](const Flash::Event& event)
            {
                const PaymentViewEvent& payment = static_cast<const PaymentViewEvent&>(event);
                heard.push_back(
                    std::string(type == &PaymentViewEvent::SHOW_PAYMENT_VIEW_SOFT_CURRENCY ? "soft " : "hard ") +
                    std::to_string(payment.productPackageType) + " " + payment.productPlacement->GetText().Get());
            });
    }
    ProductHelper helper(locator);
    const SP<ProductPlacement> placement(new ProductPlacement(ProductPlacement::PRE, 3));
    helper.ShowPaymentViewToBuyCurrencyForPrice(Price(2500, "VSC"), 5021, placement);
    helper.ShowPaymentViewToBuyCurrencyForPrice(Price(250, "VHC"), 5022, placement);
    // A real money price and a missing price lead to neither dialog, so the list below holds two
    // entries for four calls.
    helper.ShowPaymentViewToBuyCurrencyForPrice(Price(499, "USD"), 5124, placement);
    helper.ShowPaymentViewToBuyCurrencyForPrice(SP<Vedozorari::Money>(), 5023, placement);
    EXPECT_EQ(heard, (std::vector<std::string>{"soft 5021 Pre,,3", "hard 5022 Pre,,3"}));
}

// The handler answers from the game services' prices and the booster descriptions.
TEST_F(ProductsTest, TheHandlerAffordsAtTheServicesPriceAndSellsBoostersByTheirHardPackage)
{
    FakeDerarService derar;
    derar.prices[5021] = Price(2500, "VSC");
    derar.prices[5022] = Price(250, "VHC");
    derar.prices[5124] = Price(499, "USD");
    locator.RegisterUnmanagedSingleton<IDerarService, FakeDerarService>(&derar);
    locator.RegisterSingleton<ProductHelper, ProductHelper>();
    locator.RegisterSingleton<BoosterDescriptionsModel, BoosterDescriptionsModel>();
    // Of the package ids given here, 5021 is the one the handler must return for booster 3, not
    // 5031.
    locator.Resolve<BoosterDescriptionsModel>()->AddDescription(
        SP<BoosterDescription>(new BoosterDescription(3, "Hunter", 6101, 5021, 5031)));
    Currencies().SetSoftCurrencyBalance(24);
    Currencies().SetHardCurrencyBalance(2);
    ProductAndItemTypeHandler handler(locator);

    EXPECT_FALSE(handler.CanAfford(5021));
    EXPECT_TRUE(handler.CanAfford(5022));
    EXPECT_TRUE(handler.CanAfford(5124));
    // No price was set for 5999, and a package without a price counts as affordable.
    EXPECT_TRUE(handler.CanAfford(5999));
    // The same handler changes its answer for 5021 once the balance goes from 24 to 25, so it must
    // read the balance at each question and not keep an old result.
    Currencies().SetSoftCurrencyBalance(25);
    EXPECT_TRUE(handler.CanAfford(5021));
    ASSERT_TRUE(handler.GetPriceToUseForPackage(5022));
    EXPECT_EQ(handler.GetPriceToUseForPackage(5022)->GetCents(), 250);
    EXPECT_EQ(handler.GetProductPackageForBoosterId(3), 5021);
    // An unknown booster has no package, which is reported as 0.
    EXPECT_EQ(handler.GetProductPackageForBoosterId(4), 0);

    std::vector<Vedozorari::ProductPackageType> asked;
    dispatcher.AddEventListener(PaymentViewEvent::SHOW_PAYMENT_VIEW_HARD_CURRENCY, [&asked](const Flash::Event& event)
                                { asked.push_back(static_cast<const PaymentViewEvent&>(event).productPackageType); });
    locator.Resolve<ProductHelper>()->ShowPaymentViewToBuyCurrencyToAffordProductPackage(5022, SP<ProductPlacement>());
    // Package 5124 is priced in real money, so it asks for no dialog and 5022 stays the single
    // entry. A null placement is accepted in both calls.
    locator.Resolve<ProductHelper>()->ShowPaymentViewToBuyCurrencyToAffordProductPackage(5124, SP<ProductPlacement>());
    EXPECT_EQ(asked, std::vector<Vedozorari::ProductPackageType>{5022});
}

TEST_F(ProductsTest, TheProductModelStartsEmptyAndShowsPurchaseOutcomes)
{
    ProductModel model(locator);
    EXPECT_EQ(model.GetProductPackageIdToBuyWhenAffordable(), 0);
    EXPECT_FALSE(model.GetProductPlacement());
    EXPECT_EQ(model.GetSoftCurrencyProductPackages().GetSize(), 0);
    EXPECT_TRUE(model.GetShowPurchaseOutcome());
}

// The position in the mapped list decides the difficulty: index 0 is medium and index 1 is easy.
// Hard has no package however long the list is here, and 0 stands for none.
TEST(BossPowerUpProductMapping, MediumIsTheFirstPackageEasyTheSecondAndHardNone)
{
    BossPowerUpProductMappingModel model;
    CVector<Vedozorari::ProductPackageType> packages;
    packages.PushBack(5301);
    packages.PushBack(5302);
    model.AddMapping(40, packages);
    EXPECT_EQ(model.GetProductPackageId(40, BossDifficultySelectionEnum::MEDIUM), 5301);
    EXPECT_EQ(model.GetProductPackageId(40, BossDifficultySelectionEnum::EASY), 5302);
    EXPECT_EQ(model.GetProductPackageId(40, BossDifficultySelectionEnum::HARD), 0);
    // Level 12 was never mapped, so every difficulty gives 0.
    for (const BossDifficultySelectionEnum* difficulty :
         {&BossDifficultySelectionEnum::MEDIUM, &BossDifficultySelectionEnum::EASY, &BossDifficultySelectionEnum::HARD})
        EXPECT_EQ(model.GetProductPackageId(12, *difficulty), 0);
    EXPECT_TRUE(model.IsProductPackageTypeABossPowerUp(5302));
    EXPECT_FALSE(model.IsProductPackageTypeABossPowerUp(5303));

    // A level mapped again keeps only its new list; a short list has no easy package.
    CVector<Vedozorari::ProductPackageType> single;
    single.PushBack(5303);
    model.AddMapping(40, single);
    EXPECT_EQ(model.GetProductPackageId(40, BossDifficultySelectionEnum::MEDIUM), 5303);
    EXPECT_EQ(model.GetProductPackageId(40, BossDifficultySelectionEnum::EASY), 0);
    // The reverse question follows the new list as well: 5301 left with the old one.
    EXPECT_FALSE(model.IsProductPackageTypeABossPowerUp(5301));
}

TEST(ProductPlacement, TheTextJoinsNameAndLevelWithTwoCommas)
{
    EXPECT_STREQ(ProductPlacement(ProductPlacement::MAP, 12).GetText().Get(), "Map,,12");
    // A negative level id is written out with its sign.
    EXPECT_STREQ(ProductPlacement(ProductPlacement::COLLUNLCK, -1).GetText().Get(), "CollUnlck,,-1");
    // A name from outside is joined as it stands, never read as a format.
    const ProductPlacement odd("%s%n", 3);
    EXPECT_STREQ(odd.GetText().Get(), "%s%n,,3");
    EXPECT_STREQ(odd.GetName().Get(), "%s%n");
    EXPECT_EQ(odd.GetLevelId(), 3);
}

TEST(FormattingHelper, NumbersArePlainDecimalsCutToTheBuffer)
{
    // The size includes the closing zero, so a size of 4 leaves room for three characters and
    // 1234567 becomes "123"; a size of 1 leaves an empty text. The smallest int is written as a
    // subtraction because 2147483648 does not fit an int literal.
    const struct
    {
        int value;
        int size;
        const char* text;
    } cases[] = {
        {1234567, 32, "1234567"},
        {1234567, 4, "123"},
        {-42, 8, "-42"},
        {0, 2, "0"},
        {-2147483647 - 1, 64, "-2147483648"},
        {99, 1, ""},
    };
    for (const auto& c : cases)
    {
        char buffer[80];
        // The filler makes a write past the given size visible: the byte at that index must still
        // be 'x'. The largest size tested is 64, so the index stays inside the 80 bytes.
        std::fill(buffer, buffer + sizeof(buffer), 'x');
        FormattingHelper::ConvertNumberToCharBuffer(buffer, c.size, c.value);
        EXPECT_STREQ(buffer, c.text) << c.value << " into " << c.size;
        EXPECT_EQ(buffer[c.size], 'x') << "wrote past the buffer";
    }
}

TEST(FormattingHelper, ClockTextsShowHoursOnlyFromAnHourOn)
{
    // Hours are not wrapped into days: 90061 is 25 * 3600 + 60 + 1 and gives "25:01:01". A
    // negative time is read as unsigned, so -1 becomes 4294967295 seconds, which is 1193046 hours,
    // 28 minutes and 15 seconds.
    const struct
    {
        int seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"}, {59, "00:59"}, {3599, "59:59"}, {3600, "01:00:00"}, {90061, "25:01:01"}, {-1, "1193046:28:15"},
    };
    for (const auto& c : cases)
    {
        char buffer[32];
        FormattingHelper::ConvertToHHMMSS(buffer, c.seconds);
        EXPECT_STREQ(buffer, c.text) << c.seconds;
    }
}
} // namespace
