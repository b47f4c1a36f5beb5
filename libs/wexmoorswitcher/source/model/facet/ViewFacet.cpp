/*
 * Wraps an entity that has a ViewComponent; unlike the board object facets it asks for nothing
 * else of the entity.
 */
#include "genericswitcher/model/facet/ViewFacet.h"

namespace GenericSwitcher
{
ViewFacet::ViewFacet(const SP<Entity>& entity) : Facet(entity)
{
    if (!entity.IsNull())
        viewComponent = entity->GetInterface<ViewComponent>();
}

bool ViewFacet::EntityConformsToFacet(const SP<Entity>& entity)
{
    return !entity.IsNull() && entity->HasInterface<ViewComponent>();
}
} // namespace GenericSwitcher
