#include "shell/controller/BuyProductPackageIfCanAffordAfterCurrenciesChangedCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shell/model/ProductHelper.h"
#include "shell/model/ProductModel.h"
#include "shell/service/IDerarService.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

BuyProductPackageIfCanAffordAfterCurrenciesChangedCommand::BuyProductPackageIfCanAffordAfterCurrenciesChangedCommand(
    Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , helper(locator.Resolve<ProductHelper>())
    , products(locator.Resolve<ProductModel>())
    , derar(locator.Resolve<IDerarService>())
{
}

void BuyProductPackageIfCanAffordAfterCurrenciesChangedCommand::Execute()
{
    if (helper == nullptr || products == nullptr)
        return;
    const Vedozorari::ProductPackageType package = products->GetProductPackageIdToBuyWhenAffordable();
    if (package <= 0)
        return;
    // One purchase runs at a time: started now it would be refused and the wait lost. The
    // balance that arrives while the gold bars bought for it are still being validated is
    // asked again once that purchase ends, and that answer buys it.
    if (derar != nullptr && derar->IsPurchaseRunning())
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
