/*
 * Reports a pending purchase as failed once the payment dialog is closed. The product model
 * remembers the package to buy when affordable; Execute takes it, clears it and passes it to the
 * listening purchase communicators.
 */
#include "shell/controller/NotifyCommunicatorsOfBuyFailedDueToClosingPaymentDialogCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/IPurchaseCommunicator.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/ProductModel.h"

NotifyCommunicatorsOfBuyFailedDueToClosingPaymentDialogCommand::
    NotifyCommunicatorsOfBuyFailedDueToClosingPaymentDialogCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , communicators(locator.Resolve<CommunicatorsModel>())
    , products(locator.Resolve<ProductModel>())
{
}

void NotifyCommunicatorsOfBuyFailedDueToClosingPaymentDialogCommand::Execute()
{
    if (communicators == nullptr || products == nullptr)
        return;
    const Vedozorari::ProductPackageType package = products->GetProductPackageIdToBuyWhenAffordable();
    // Zero or less means that no purchase is pending, so nobody is notified.
    if (package <= 0)
        return;
    // Cleared before notifying, so a package that a communicator sets in response is not wiped
    // afterwards.
    products->SetProductPackageIdToBuyWhenAffordable(0);
    const CVector<IPurchaseCommunicator*> listening =
        communicators->GetListeningCommunicatorsImplementingInterface<IPurchaseCommunicator>();
    for (IPurchaseCommunicator* communicator : listening)
        communicator->NotifyBuyFailed(package);
}
