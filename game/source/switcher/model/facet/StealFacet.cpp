/*
 * Exposes an entity's StealComponent as a board object facet; the entity must have that component
 * and meet the base facet's conditions.
 */
#include "switcher/model/facet/StealFacet.h"

StealFacet::StealFacet(const SP<GenericSwitcher::Entity>& entity) : GenericSwitcher::BoardObjectFacet(entity)
{
    if (!entity.IsNull())
        stealComponent = entity->GetInterface<StealComponent>();
}

bool StealFacet::EntityConformsToFacet(const SP<GenericSwitcher::Entity>& entity)
{
    return !entity.IsNull() && entity->HasInterface<StealComponent>() &&
           GenericSwitcher::BoardObjectFacet::EntityConformsToFacet(entity);
}
