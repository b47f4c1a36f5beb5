/*
 * Starts the purchase named by a BuyProductPackageEvent. Execute settles the placement text, then
 * uses IsStorePackage to choose between the service's store purchase and its ordinary one.
 */
#include "shell/controller/BuyProductPackageCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shared/model/ProductPlacement.h"
#include "shell/service/IDerarService.h"
#include "store/GrellStoreConstants.h"

const char* const BuyProductPackageCommand::UNKNOWN_PLACEMENT = "unknown";

// The checked cast gives null for an event of another class, and Execute then does nothing.
BuyProductPackageCommand::BuyProductPackageCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , event(dynamic_cast<const BuyProductPackageEvent*>(&event))
{
}

// A package counts as a store package when the store's product definitions list its type.
bool BuyProductPackageCommand::IsStorePackage(Vedozorari::ProductPackageType package)
{
    for (const Vedozorari::SProductDefinition& definition : GrellStoreConstants::vedozorariProductDefinitions)
    {
        if (definition.packageType == package)
            return true;
    }
    return false;
}

void BuyProductPackageCommand::Execute()
{
    if (derar == nullptr || event == nullptr)
        return;
    const char* placement = event->productPlacement ? event->productPlacement->GetText().Get() : UNKNOWN_PLACEMENT;
    // A placement can exist and still have no text, so null is tested a second time.
    if (placement == nullptr)
        placement = UNKNOWN_PLACEMENT;
    if (IsStorePackage(event->productPackageType))
        derar->BuyStoreProductPackage(event->productPackageType, placement);
    else
        derar->BuyProductPackage(event->productPackageType, placement);
}
