#pragma once
// A purchase asked for: bought at once when the balances cover it, else kept as the pending
// purchase while the payment dialog sells the missing currency.

#include "robotlegs/Command.h"

class BuyProductPackageEvent;
class ProductHelper;
class ProductModel;

namespace Flash
{
class Event;
}

class TryBuyProductPackageCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs; one of another class does nothing.
    TryBuyProductPackageCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    ProductHelper* helper;
    ProductModel* products;
    const BuyProductPackageEvent* event;
};
