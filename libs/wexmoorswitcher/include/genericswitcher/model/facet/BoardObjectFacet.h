#pragma once
// Anything that stands on the board: an entity with an instance id and a cell. Every facet
// kind of a board object builds on it.

#include "genericswitcher/entity/TileCoordinates.h"
#include "genericswitcher/model/component/InstanceIdComponent.h"
#include "genericswitcher/model/component/TileCoordinatesComponent.h"
#include "genericswitcher/model/facet/Facet.h"

namespace GenericSwitcher
{
class BoardObjectFacet : public Facet
{
public:
    // Takes the components without testing for them. Every facet kind of a new piece starts
    // here: inline.
    explicit BoardObjectFacet(const SP<Entity>& entity) : Facet(entity)
    {
        if (entity.IsNull())
            return;
        instanceIdComponent = entity->PeekInterface<InstanceIdComponent>();
        tileCoordinatesComponent = entity->PeekInterface<TileCoordinatesComponent>();
    }

    // The entity has both an instance id and a cell; an empty entity does not conform.
    static bool EntityConformsToFacet(const SP<Entity>& entity);

    unsigned int GetInstanceId() const;
    // Asked for every piece many times a frame: inline, and not virtual, as nothing overrides it.
    TileCoordinates GetTileCoordinates() const { return tileCoordinatesComponent->GetTileCoordinates(); }
    void SetTileCoordinates(const TileCoordinates& coordinates);
    bool HasTileCoordinatesColumnAndRow(unsigned int column, unsigned int row) const
    {
        const TileCoordinates& coordinates = tileCoordinatesComponent->GetTileCoordinates();
        return coordinates.GetColumn() == column && coordinates.GetRow() == row;
    }
    bool HasSameTileCoordinatesAs(const SP<BoardObjectFacet>& other) const;

protected:
    InstanceIdComponent* instanceIdComponent = nullptr;
    TileCoordinatesComponent* tileCoordinatesComponent = nullptr;
};
} // namespace GenericSwitcher
