/*
 * Gives access to the spawner part of an entity on the board.
 */
#include "genericswitcher/model/facet/SpawnerFacet.h"

namespace GenericSwitcher
{
SpawnerFacet::SpawnerFacet(const SP<Entity>& entity) : BoardObjectFacet(entity)
{
    if (!entity.IsNull())
        spawnerComponent = entity->PeekInterface<SpawnerComponent>();
}

// A spawner also needs an instance id and a cell; a null entity never conforms.
bool SpawnerFacet::EntityConformsToFacet(const SP<Entity>& entity)
{
    return !entity.IsNull() && entity->HasInterface<SpawnerComponent>() &&
           BoardObjectFacet::EntityConformsToFacet(entity);
}
} // namespace GenericSwitcher
