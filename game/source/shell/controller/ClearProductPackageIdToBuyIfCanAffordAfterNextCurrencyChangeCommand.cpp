/*
 * Forgets the pending purchase once an event for that same product package arrives.
 */
#include "shell/controller/ClearProductPackageIdToBuyIfCanAffordAfterNextCurrencyChangeCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/ProductModel.h"
#include "shell/service/DerarServiceProductPackageEvent.h"

// The checked cast leaves a null pointer when the event is of another type, and Execute then does
// nothing.
ClearProductPackageIdToBuyIfCanAffordAfterNextCurrencyChangeCommand::
    ClearProductPackageIdToBuyIfCanAffordAfterNextCurrencyChangeCommand(Robotlegs::ServiceLocator& locator,
                                                                        const Flash::Event& event)
    : Robotlegs::Command(locator)
    , products(locator.Resolve<ProductModel>())
    , event(dynamic_cast<const DerarServiceProductPackageEvent*>(&event))
{
}

// The placement stays: the next pending purchase brings its own.
void ClearProductPackageIdToBuyIfCanAffordAfterNextCurrencyChangeCommand::Execute()
{
    if (products == nullptr || event == nullptr)
        return;
    const Vedozorari::ProductPackageType pending = products->GetProductPackageIdToBuyWhenAffordable();
    // Only a match clears the id: with 5 pending, an event for 5 sets it to 0 and an event for 7
    // leaves it.
    if (pending >= 1 && pending == event->GetProductPackageType())
        products->SetProductPackageIdToBuyWhenAffordable(0);
}
