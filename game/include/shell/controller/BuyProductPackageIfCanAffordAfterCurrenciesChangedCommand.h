#pragma once
// After the balances change, the pending purchase is used up: bought when it has become
// affordable, dropped otherwise (the player asks again).

#include "robotlegs/Command.h"

class ProductHelper;
class ProductModel;

class BuyProductPackageIfCanAffordAfterCurrenciesChangedCommand : public Robotlegs::Command
{
public:
    explicit BuyProductPackageIfCanAffordAfterCurrenciesChangedCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    ProductHelper* helper;
    ProductModel* products;
};
