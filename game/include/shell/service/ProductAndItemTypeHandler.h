/*
 * Implements the product interface so that callers can ask about packages, prices, boosters and
 * affordability through one object. The questions are all const, and the object's only state is
 * three pointers to its collaborators.
 */
#pragma once
// The screens' product questions, answered by the game services, the booster descriptions and the
// affordability helper.

#include "shell/service/IProductAndItemTypeHandler.h"

class BoosterDescriptionsModel;
class IDerarService;
class ProductHelper;

namespace Robotlegs
{
class ServiceLocator;
}

class ProductAndItemTypeHandler : public IProductAndItemTypeHandler
{
public:
    // The locator is not kept as a member, so what the answers need must be fetched from it during
    // construction.
    explicit ProductAndItemTypeHandler(Robotlegs::ServiceLocator& locator);

    CVector<Vedozorari::ItemType> GetItemTypeIdsInProductPackage(Vedozorari::ProductPackageType package) const override;
    Vedozorari::ProductPackageType GetProductPackageIdForCollaboration(unsigned int collaborationId) const override;
    SP<Vedozorari::Money> GetPriceToUseForPackage(Vedozorari::ProductPackageType package) const override;
    int GetAmountOfItemTypeInProductPackage(Vedozorari::ItemType itemType,
                                            Vedozorari::ProductPackageType package) const override;
    Vedozorari::ProductPackageType GetProductPackageForBoosterId(unsigned int boosterId) const override;
    bool CanAfford(Vedozorari::ProductPackageType package) const override;
    bool IsOnline() const override;

private:
    // These three are raw pointers and no destructor is declared, so the handler deletes none of
    // them; they must outlive it.
    IDerarService* derar;
    ProductHelper* productHelper;
    BoosterDescriptionsModel* boosterDescriptions;
};
