#pragma once
// A crop's view of its bonus counter: what it holds and the most it can hold.

#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "switcher/model/component/BonusQuantityComponent.h"

class BonusAccumulatorFacet : public GenericSwitcher::BoardObjectFacet
{
public:
    // Takes the components without testing for them.
    explicit BonusAccumulatorFacet(const SP<GenericSwitcher::Entity>& entity);

    // A board object with a BonusQuantityComponent.
    static bool EntityConformsToFacet(const SP<GenericSwitcher::Entity>& entity);

    virtual unsigned int GetBonusQuantity() const;
    virtual unsigned int GetMaxQuantity() const;
    // The component itself, for the commands and effects that raise or clear the counter.
    const SP<BonusQuantityComponent>& GetBonusQuantityComponent() const { return bonusQuantityComponent; }

private:
    SP<BonusQuantityComponent> bonusQuantityComponent;
};
