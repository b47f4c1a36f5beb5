#pragma once
// The product questions the screens ask: what a package holds and costs, which package sells a
// booster or unlocks a collaboration, and whether the player can afford a package.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "vedozorari-common/items/ItemType.h"
#include "vedozorari-common/items/ProductPackageType.h"

namespace Vedozorari
{
class Money;
}

class IProductAndItemTypeHandler
{
public:
    virtual ~IProductAndItemTypeHandler() {}

    virtual CVector<Vedozorari::ItemType>
    GetItemTypeIdsInProductPackage(Vedozorari::ProductPackageType package) const = 0;
    virtual Vedozorari::ProductPackageType GetProductPackageIdForCollaboration(unsigned int collaborationId) const = 0;
    // Empty when the package has no price.
    virtual SP<Vedozorari::Money> GetPriceToUseForPackage(Vedozorari::ProductPackageType package) const = 0;
    virtual int GetAmountOfItemTypeInProductPackage(Vedozorari::ItemType itemType,
                                                    Vedozorari::ProductPackageType package) const = 0;
    // The hard-currency package of the booster; 0 for an unknown booster.
    virtual Vedozorari::ProductPackageType GetProductPackageForBoosterId(unsigned int boosterId) const = 0;
    virtual bool CanAfford(Vedozorari::ProductPackageType package) const = 0;
    // Packages sold for the game's currencies can be bought now: the network reaches the backend
    // and the game is connected to it. Prices kept from an earlier run say nothing of that.
    virtual bool IsOnline() const = 0;
};
