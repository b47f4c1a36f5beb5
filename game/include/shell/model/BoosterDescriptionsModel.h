#pragma once
// The booster descriptions of the bundle, by booster id, filled once at start-up.

#include "core/base/SP.h"
#include "core/containers/CHashMap.h"
#include "robotlegs/Actor.h"
#include "shell/model/BoosterDescription.h"
#include "vedozorari-common/items/ProductPackageType.h"

class BoosterDescriptionsModel : public Robotlegs::Actor
{
public:
    explicit BoosterDescriptionsModel(Robotlegs::ServiceLocator& locator);

    // A second description of an id replaces the first.
    void AddDescription(const SP<BoosterDescription>& description);
    // Empty when none has the id.
    SP<BoosterDescription> GetDescription(unsigned int boosterId) const;
    // The first description, in the order added, that names the package for either currency;
    // empty when none does.
    SP<BoosterDescription> GetDescriptionByProductPackageId(Vedozorari::ProductPackageType productPackageType) const;
    // The first description, in the order added, of the item type; empty when none has it.
    SP<BoosterDescription> GetDescriptionByItemTypeId(long long itemTypeId) const;
    const CHashMap<unsigned int, SP<BoosterDescription>>& GetDescriptions() const { return descriptions; }

private:
    CHashMap<unsigned int, SP<BoosterDescription>> descriptions;
};
