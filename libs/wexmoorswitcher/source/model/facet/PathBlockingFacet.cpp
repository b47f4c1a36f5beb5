/*
 * Gives access to the path blocking part of an entity on the board.
 */
#include "genericswitcher/model/facet/PathBlockingFacet.h"

namespace GenericSwitcher
{
// A null entity is allowed and leaves the component null, so nothing is looked up.
PathBlockingFacet::PathBlockingFacet(const SP<Entity>& entity) : BoardObjectFacet(entity)
{
    if (!entity.IsNull())
        pathBlockingComponent = entity->PeekInterface<PathBlockingComponent>();
}

bool PathBlockingFacet::EntityConformsToFacet(const SP<Entity>& entity)
{
    return !entity.IsNull() && entity->HasInterface<PathBlockingComponent>() &&
           BoardObjectFacet::EntityConformsToFacet(entity);
}
} // namespace GenericSwitcher
