/*
 * Gives access to the gravity part of an entity on the board.
 */
#include "genericswitcher/model/facet/GravityFacet.h"

namespace GenericSwitcher
{
GravityFacet::GravityFacet(const SP<Entity>& entity) : BoardObjectFacet(entity)
{
    if (!entity.IsNull())
        gravityComponent = entity->PeekInterface<GravityComponent>();
}

// An entity with gravity but no cell is turned down by the base test.
bool GravityFacet::EntityConformsToFacet(const SP<Entity>& entity)
{
    return !entity.IsNull() && entity->HasInterface<GravityComponent>() &&
           BoardObjectFacet::EntityConformsToFacet(entity);
}
} // namespace GenericSwitcher
