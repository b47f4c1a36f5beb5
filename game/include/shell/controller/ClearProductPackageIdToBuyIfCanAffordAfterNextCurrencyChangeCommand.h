#pragma once
// A failed purchase of the pending package ends the wait for it; other failures leave it.

#include "robotlegs/Command.h"

class DerarServiceProductPackageEvent;
class ProductModel;

namespace Flash
{
class Event;
}

class ClearProductPackageIdToBuyIfCanAffordAfterNextCurrencyChangeCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs; one of another class does nothing.
    ClearProductPackageIdToBuyIfCanAffordAfterNextCurrencyChangeCommand(Robotlegs::ServiceLocator& locator,
                                                                        const Flash::Event& event);

    void Execute() override;

private:
    ProductModel* products;
    const DerarServiceProductPackageEvent* event;
};
