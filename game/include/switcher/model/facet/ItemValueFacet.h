#pragma once
// What a collected crop counts towards its item target: its bonus plus one, times its multiplier.

#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "switcher/model/component/BonusQuantityComponent.h"
#include "switcher/model/component/MultiplierComponent.h"

class ItemValueFacet : public GenericSwitcher::BoardObjectFacet
{
public:
    // Takes the components without testing for them.
    explicit ItemValueFacet(const SP<GenericSwitcher::Entity>& entity);

    // A board object with a BonusQuantityComponent and a MultiplierComponent.
    static bool EntityConformsToFacet(const SP<GenericSwitcher::Entity>& entity);

    int GetItemValue() const;
    // The value of a conforming entity, else the fallback; asked once per collected piece,
    // so no facet is made for it.
    static int GetItemValueOf(const SP<GenericSwitcher::Entity>& entity, int fallback);

private:
    SP<BonusQuantityComponent> bonusQuantityComponent;
    SP<MultiplierComponent> multiplierComponent;
};
