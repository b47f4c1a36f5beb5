#pragma once
// The bonus a crop has grown during the current move: collected, the crop counts its bonus
// plus one towards its item target.

#include "genericswitcher/entity/AbstractComponent.h"
#include "switcher/model/component/BonusQuantityComponentDescription.h"

class BonusQuantityComponent : public GenericSwitcher::AbstractComponent
{
public:
    explicit BonusQuantityComponent(const SP<BonusQuantityComponentDescription>& description);

    const SP<BonusQuantityComponentDescription>& GetDescription() const { return description; }
    unsigned int GetBonusQuantity() const { return bonusQuantity; }
    // Never past the description's maximum.
    void IncreaseBonusQuantity(unsigned int amount);
    void ClearBonusQuantity() { bonusQuantity = 0; }
    unsigned int GetItemValue() const { return bonusQuantity + 1; }

private:
    SP<BonusQuantityComponentDescription> description;
    unsigned int bonusQuantity;
};
