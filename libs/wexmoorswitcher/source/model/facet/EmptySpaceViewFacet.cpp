/*
 * Gives access to the empty space view part of an entity on the board.
 */
#include "genericswitcher/model/facet/EmptySpaceViewFacet.h"

namespace GenericSwitcher
{
EmptySpaceViewFacet::EmptySpaceViewFacet(const SP<Entity>& entity) : BoardObjectFacet(entity)
{
    if (!entity.IsNull())
        emptySpaceViewComponent = entity->PeekInterface<EmptySpaceViewComponent>();
}

// Being an empty space is not enough: without an instance id or a cell the entity does not
// conform.
bool EmptySpaceViewFacet::EntityConformsToFacet(const SP<Entity>& entity)
{
    return !entity.IsNull() && entity->HasInterface<EmptySpaceViewComponent>() &&
           BoardObjectFacet::EntityConformsToFacet(entity);
}
} // namespace GenericSwitcher
