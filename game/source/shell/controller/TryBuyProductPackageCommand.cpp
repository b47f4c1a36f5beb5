/*
 * Goes ahead with buying a product package if the player can afford it, by dispatching a BUY
 * event. Otherwise it notes the wanted package in the product model and opens the payment view for
 * buying the currency.
 */
#include "shell/controller/TryBuyProductPackageCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shell/model/ProductHelper.h"
#include "shell/model/ProductModel.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

// An event of another type makes the cast give null, and Execute then does nothing. The pointer
// refers to the caller's event, which must still exist when Execute runs.
TryBuyProductPackageCommand::TryBuyProductPackageCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , helper(locator.Resolve<ProductHelper>())
    , products(locator.Resolve<ProductModel>())
    , event(dynamic_cast<const BuyProductPackageEvent*>(&event))
{
}

void TryBuyProductPackageCommand::Execute()
{
    if (helper == nullptr || products == nullptr || event == nullptr)
        return;
    const Vedozorari::ProductPackageType package = event->productPackageType;
    if (helper->CanAfford(package))
    {
        if (dispatcher != nullptr)
            dispatcher->DispatchEvent(
                BuyProductPackageEvent(BuyProductPackageEvent::BUY, package, event->productPlacement));
        return;
    }
    // Kept before the dialog opens: the dialog's offers start with what covers this package.
    products->SetProductPackageIdToBuyWhenAffordable(package);
    products->SetProductPlacement(event->productPlacement);
    products->SetBalanceWhenPending(helper->GetBalanceToPayFor(package));
    helper->ShowPaymentViewToBuyCurrencyToAffordProductPackage(package, event->productPlacement);
}
