/*
 * Forms the base of the facets for things on the board, which need both an instance id and a cell.
 * Moves go through the cell component, so its listener hears of them.
 */
#include "genericswitcher/model/facet/BoardObjectFacet.h"

namespace GenericSwitcher
{
bool BoardObjectFacet::EntityConformsToFacet(const SP<Entity>& entity)
{
    return !entity.IsNull() && entity->HasInterface<InstanceIdComponent>() &&
           entity->HasInterface<TileCoordinatesComponent>();
}

unsigned int BoardObjectFacet::GetInstanceId() const { return instanceIdComponent->GetInstanceId(); }

void BoardObjectFacet::SetTileCoordinates(const TileCoordinates& coordinates)
{
    tileCoordinatesComponent->SetTileCoordinates(coordinates);
}

// False for a null other; two facets of the same entity compare equal, as they read one cell.
bool BoardObjectFacet::HasSameTileCoordinatesAs(const SP<BoardObjectFacet>& other) const
{
    return !other.IsNull() && GetTileCoordinates() == other->GetTileCoordinates();
}
} // namespace GenericSwitcher
