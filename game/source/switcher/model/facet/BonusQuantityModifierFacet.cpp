/*
 * Exposes an entity's BonusQuantityModifierComponent as a board object facet.
 */
#include "switcher/model/facet/BonusQuantityModifierFacet.h"

BonusQuantityModifierFacet::BonusQuantityModifierFacet(const SP<GenericSwitcher::Entity>& entity)
    : GenericSwitcher::BoardObjectFacet(entity)
{
    if (!entity.IsNull())
        bonusQuantityModifierComponent = entity->GetInterface<BonusQuantityModifierComponent>();
}

// The null test comes first because the later tests call into the entity. The base facet's own
// conditions must hold as well.
bool BonusQuantityModifierFacet::EntityConformsToFacet(const SP<GenericSwitcher::Entity>& entity)
{
    return !entity.IsNull() && entity->HasInterface<BonusQuantityModifierComponent>() &&
           GenericSwitcher::BoardObjectFacet::EntityConformsToFacet(entity);
}
