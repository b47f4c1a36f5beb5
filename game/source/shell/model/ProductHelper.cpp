/*
 * Compares the player's currency balances with the price of a product package, and dispatches the
 * event that asks for the payment view of the right currency. PriceOf feeds the other public
 * queries: the price comes from the IDerarService, and its currency code then selects the soft or
 * the hard balance. A missing price, or one in neither currency, counts as affordable and asks for
 * no payment view.
 */
#include "shell/model/ProductHelper.h"

#include "robotlegs/ServiceLocator.h"
#include "shared/event/PaymentViewEvent.h"
#include "shell/model/CurrencyModel.h"
#include "shell/service/IDerarService.h"
#include "store/GrellCurrencyUtil.h"
#include "vedozorari-common/money/Money.h"

namespace
{
// Whole units, toward zero; a quotient no 32-bit balance reaches stays out of reach.
bool Covers(unsigned int balance, long long cents) { return static_cast<long long>(balance) >= cents / 100; }
} // namespace

ProductHelper::ProductHelper(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator), currencies(locator.Resolve<CurrencyModel>()), derar(locator.Resolve<IDerarService>())
{
}

SP<Vedozorari::Money> ProductHelper::PriceOf(Vedozorari::ProductPackageType package) const
{
    return derar != nullptr ? derar->GetPriceToUseForPackage(package) : SP<Vedozorari::Money>();
}

bool ProductHelper::CanAfford(Vedozorari::ProductPackageType package) const { return CanAffordPrice(PriceOf(package)); }

unsigned int ProductHelper::GetBalanceToPayFor(Vedozorari::ProductPackageType package) const
{
    const SP<Vedozorari::Money> price = PriceOf(package);
    if (!price || currencies == nullptr)
        return 0;
    if (GrellCurrencyUtil::IsSoftCurrency(price->GetCurrency()))
        return currencies->GetSoftCurrencyBalance();
    if (GrellCurrencyUtil::IsHardCurrency(price->GetCurrency()))
        return currencies->GetHardCurrencyBalance();
    // A price in another currency has no balance here, so this 0 does not mean the package is out
    // of reach: CanAffordPrice returns true for it.
    return 0;
}

void ProductHelper::ShowPaymentViewToBuyCurrencyToAffordProductPackage(Vedozorari::ProductPackageType package,
                                                                       const SP<ProductPlacement>& placement)
{
    ShowPaymentViewToBuyCurrencyForPrice(PriceOf(package), package, placement);
}

bool ProductHelper::CanAffordPrice(const SP<Vedozorari::Money>& price) const
{
    if (!price)
        return true;
    const char* code = price->GetCurrency();
    // The price is in hundredths and Covers drops the fraction: 1050 cents asks for 10 units, so a
    // balance of 10 passes and 9 fails. Without a CurrencyModel both currencies give false.
    if (GrellCurrencyUtil::IsSoftCurrency(code))
        return currencies != nullptr && Covers(currencies->GetSoftCurrencyBalance(), price->GetCents());
    if (GrellCurrencyUtil::IsHardCurrency(code))
        return currencies != nullptr && Covers(currencies->GetHardCurrencyBalance(), price->GetCents());
    return true;
}

// The balance is not compared here: the event goes out even when the price is already covered, so
// that test is up to the caller.
void ProductHelper::ShowPaymentViewToBuyCurrencyForPrice(const SP<Vedozorari::Money>& price,
                                                         Vedozorari::ProductPackageType package,
                                                         const SP<ProductPlacement>& placement)
{
    if (!price)
        return;
    const char* code = price->GetCurrency();
    if (GrellCurrencyUtil::IsSoftCurrency(code))
        Dispatch(PaymentViewEvent(PaymentViewEvent::SHOW_PAYMENT_VIEW_SOFT_CURRENCY, package, placement, 0));
    else if (GrellCurrencyUtil::IsHardCurrency(code))
        Dispatch(PaymentViewEvent(PaymentViewEvent::SHOW_PAYMENT_VIEW_HARD_CURRENCY, package, placement, 0));
}
