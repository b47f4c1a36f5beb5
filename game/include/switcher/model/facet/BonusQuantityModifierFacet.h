#pragma once
// A cell share that raises the bonus of the crops standing in its cell.

#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "switcher/model/component/BonusQuantityModifierComponent.h"

class BonusQuantityModifierFacet : public GenericSwitcher::BoardObjectFacet
{
public:
    // Takes the components without testing for them.
    explicit BonusQuantityModifierFacet(const SP<GenericSwitcher::Entity>& entity);

    // A board object with a BonusQuantityModifierComponent.
    static bool EntityConformsToFacet(const SP<GenericSwitcher::Entity>& entity);

private:
    SP<BonusQuantityModifierComponent> bonusQuantityModifierComponent;
};
