/*
 * Answers questions about product packages, prices and affordability by passing them to the game
 * service, the product helper or the booster descriptions. Any of these may be absent, and a query
 * then returns a neutral value instead of failing: an empty list, an empty pointer or zero.
 * Affordability is the exception, since it answers yes without a helper.
 */
#include "shell/service/ProductAndItemTypeHandler.h"

#include "core/platform/CReachability.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/BoosterDescription.h"
#include "shell/model/BoosterDescriptionsModel.h"
#include "shell/model/ProductHelper.h"
#include "shell/service/IDerarService.h"
#include "vedozorari-common/money/Money.h"

ProductAndItemTypeHandler::ProductAndItemTypeHandler(Robotlegs::ServiceLocator& locator)
    : derar(locator.Resolve<IDerarService>())
    , productHelper(locator.Resolve<ProductHelper>())
    , boosterDescriptions(locator.Resolve<BoosterDescriptionsModel>())
{
}

CVector<Vedozorari::ItemType>
ProductAndItemTypeHandler::GetItemTypeIdsInProductPackage(Vedozorari::ProductPackageType package) const
{
    return derar != nullptr ? derar->GetItemTypeIdsInProductPackage(package) : CVector<Vedozorari::ItemType>();
}

Vedozorari::ProductPackageType
ProductAndItemTypeHandler::GetProductPackageIdForCollaboration(unsigned int collaborationId) const
{
    // Zero stands for no package here, so callers should test for it before using the id.
    return derar != nullptr ? derar->GetProductPackageIdForCollaboration(collaborationId) : 0;
}

SP<Vedozorari::Money> ProductAndItemTypeHandler::GetPriceToUseForPackage(Vedozorari::ProductPackageType package) const
{
    return derar != nullptr ? derar->GetPriceToUseForPackage(package) : SP<Vedozorari::Money>();
}

int ProductAndItemTypeHandler::GetAmountOfItemTypeInProductPackage(Vedozorari::ItemType itemType,
                                                                   Vedozorari::ProductPackageType package) const
{
    return derar != nullptr ? derar->GetAmountOfItemTypeInProductPackage(itemType, package) : 0;
}

// Zero comes back both when the descriptions model is absent and when it has no entry for the
// booster; the caller cannot tell the two apart.
Vedozorari::ProductPackageType ProductAndItemTypeHandler::GetProductPackageForBoosterId(unsigned int boosterId) const
{
    const SP<BoosterDescription> description =
        boosterDescriptions != nullptr ? boosterDescriptions->GetDescription(boosterId) : SP<BoosterDescription>();
    return description ? static_cast<Vedozorari::ProductPackageType>(description->GetHardCurrencyProductPackageId())
                       : 0;
}

bool ProductAndItemTypeHandler::CanAfford(Vedozorari::ProductPackageType package) const
{
    // With no helper to ask, the purchase is not held back at this point.
    return productHelper == nullptr || productHelper->CanAfford(package);
}

bool ProductAndItemTypeHandler::IsOnline() const
{
    // Both conditions are needed: a device with a network but no server session counts as offline.
    // The service is asked only after reachability and the null test have passed.
    return Network::CReachability::IsInternetReachable() && derar != nullptr && derar->IsConnectedToServer();
}
