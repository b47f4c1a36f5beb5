#pragma once
// After the balances change, the pending purchase is bought when it has become affordable and
// dropped when more of its currency came and still falls short (the player asks again); a change
// that brings none of its currency, or one heard while another purchase runs, leaves it waiting.

#include "robotlegs/Command.h"

class IDerarService;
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
    IDerarService* derar;
};
