#pragma once
// Marks a cell share that raises the bonus of the crops standing in its cell.

#include "genericswitcher/entity/AbstractComponent.h"
#include "switcher/model/component/BonusQuantityModifierComponentDescription.h"

class BonusQuantityModifierComponent : public GenericSwitcher::AbstractComponent
{
public:
    explicit BonusQuantityModifierComponent(const SP<BonusQuantityModifierComponentDescription>& description);

    const SP<BonusQuantityModifierComponentDescription>& GetDescription() const { return description; }

private:
    SP<BonusQuantityModifierComponentDescription> description;
};
