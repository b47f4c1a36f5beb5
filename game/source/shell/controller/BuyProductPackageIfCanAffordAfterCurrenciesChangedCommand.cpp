#include "shell/controller/BuyProductPackageIfCanAffordAfterCurrenciesChangedCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shell/model/ProductHelper.h"
#include "shell/model/ProductModel.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

BuyProductPackageIfCanAffordAfterCurrenciesChangedCommand::BuyProductPackageIfCanAffordAfterCurrenciesChangedCommand(
    Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), helper(locator.Resolve<ProductHelper>()), products(locator.Resolve<ProductModel>())
{
}

void BuyProductPackageIfCanAffordAfterCurrenciesChangedCommand::Execute()
{
    if (helper == nullptr || products == nullptr)
        return;
    const Vedozorari::ProductPackageType package = products->GetProductPackageIdToBuyWhenAffordable();
    if (package <= 0)
        return;
    const bool affordable = helper->CanAfford(package);
    // A change that brings none of its currency (a payout in the other one, a balance asked
    // before the bought currency was booked) leaves it waiting: what was bought for it is still
    // on its way.
    if (!affordable && helper->GetBalanceToPayFor(package) <= products->GetBalanceWhenPending())
        return;
    // Cleared before the purchase starts, so that its own outcome finds nothing pending.
    const SP<ProductPlacement> placement = products->GetProductPlacement();
    products->SetProductPackageIdToBuyWhenAffordable(0);
    products->SetProductPlacement(SP<ProductPlacement>());
    if (affordable && dispatcher != nullptr)
        dispatcher->DispatchEvent(BuyProductPackageEvent(BuyProductPackageEvent::BUY, package, placement));
}
