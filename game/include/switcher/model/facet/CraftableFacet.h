#pragma once
// A piece that counts for crafting; the craftable id comes from its description.

#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "switcher/model/component/CraftableComponent.h"

class CraftableFacet : public GenericSwitcher::BoardObjectFacet
{
public:
    // Takes the components without testing for them.
    explicit CraftableFacet(const SP<GenericSwitcher::Entity>& entity);

    // A board object with a CraftableComponent.
    static bool EntityConformsToFacet(const SP<GenericSwitcher::Entity>& entity);

    int GetCraftableId() const;

private:
    SP<CraftableComponent> craftableComponent;
};
