/*
 * Exposes the craftable id of an entity that carries a CraftableComponent.
 */
#include "switcher/model/facet/CraftableFacet.h"

CraftableFacet::CraftableFacet(const SP<GenericSwitcher::Entity>& entity) : GenericSwitcher::BoardObjectFacet(entity)
{
    if (!entity.IsNull())
        craftableComponent = entity->GetInterface<CraftableComponent>();
}

bool CraftableFacet::EntityConformsToFacet(const SP<GenericSwitcher::Entity>& entity)
{
    return !entity.IsNull() && entity->HasInterface<CraftableComponent>() &&
           GenericSwitcher::BoardObjectFacet::EntityConformsToFacet(entity);
}

// The id comes from the component's description, so both must be present; check
// EntityConformsToFacet before building the facet.
int CraftableFacet::GetCraftableId() const { return craftableComponent->GetDescription()->GetCraftableId(); }
