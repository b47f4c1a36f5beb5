/*
 * Gives access to the collectible part of an entity on the board.
 */
#include "genericswitcher/model/facet/CollectibleFacet.h"

namespace GenericSwitcher
{
CollectibleFacet::CollectibleFacet(const SP<Entity>& entity) : BoardObjectFacet(entity)
{
    if (!entity.IsNull())
        collectibleComponent = entity->PeekInterface<CollectibleComponent>();
}

// The null test comes first, as the calls after it dereference the entity; the base then asks for
// instance id and cell.
bool CollectibleFacet::EntityConformsToFacet(const SP<Entity>& entity)
{
    return !entity.IsNull() && entity->HasInterface<CollectibleComponent>() &&
           BoardObjectFacet::EntityConformsToFacet(entity);
}
} // namespace GenericSwitcher
