/*
 * Gives access to the collection point part of an entity on the board.
 */
#include "genericswitcher/model/facet/CollectionPointFacet.h"

namespace GenericSwitcher
{
// The component is looked up once here and kept; with a null entity it stays null.
CollectionPointFacet::CollectionPointFacet(const SP<Entity>& entity) : BoardObjectFacet(entity)
{
    if (!entity.IsNull())
        collectionPointComponent = entity->PeekInterface<CollectionPointComponent>();
}

bool CollectionPointFacet::EntityConformsToFacet(const SP<Entity>& entity)
{
    return !entity.IsNull() && entity->HasInterface<CollectionPointComponent>() &&
           BoardObjectFacet::EntityConformsToFacet(entity);
}
} // namespace GenericSwitcher
