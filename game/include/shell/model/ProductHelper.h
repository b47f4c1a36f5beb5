#pragma once
// Whether the player's balances cover a price, and the payment dialog that sells the missing
// currency. Prices in real money are left to the store: they always count as affordable here.

#include "core/base/SP.h"
#include "robotlegs/Actor.h"
#include "vedozorari-common/items/ProductPackageType.h"

class CurrencyModel;
class IDerarService;
class ProductPlacement;

namespace Vedozorari
{
class Money;
}

class ProductHelper : public Robotlegs::Actor
{
public:
    explicit ProductHelper(Robotlegs::ServiceLocator& locator);

    // At the package's price as the game services give it.
    bool CanAfford(Vedozorari::ProductPackageType package) const;
    // The balance of the currency the package is priced in; 0 for no price or real money.
    unsigned int GetBalanceToPayFor(Vedozorari::ProductPackageType package) const;
    void ShowPaymentViewToBuyCurrencyToAffordProductPackage(Vedozorari::ProductPackageType package,
                                                            const SP<ProductPlacement>& placement);

    // No price is affordable; a soft or hard currency price needs its whole units in the balance.
    bool CanAffordPrice(const SP<Vedozorari::Money>& price) const;
    // Asks for the soft or hard currency payment dialog that sells what the price is in;
    // nothing for no price or real money.
    void ShowPaymentViewToBuyCurrencyForPrice(const SP<Vedozorari::Money>& price,
                                              Vedozorari::ProductPackageType package,
                                              const SP<ProductPlacement>& placement);

private:
    SP<Vedozorari::Money> PriceOf(Vedozorari::ProductPackageType package) const;

    CurrencyModel* currencies;
    IDerarService* derar;
};
