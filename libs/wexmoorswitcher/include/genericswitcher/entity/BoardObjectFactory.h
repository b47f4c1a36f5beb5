#pragma once
// Builds entities from the shared entity descriptions: one component per component
// description, in the description's order, each entity with a fresh instance id.

#include "genericswitcher/entity/Entity.h"
#include "genericswitcher/entity/IBoardObjectFactory.h"

namespace Robotlegs
{
class ServiceLocator;
}

namespace GenericSwitcher
{
class EntityDescriptionsModel;

class BoardObjectFactory : public IBoardObjectFactory
{
public:
    // The context's descriptions, resolved from its locator.
    explicit BoardObjectFactory(Robotlegs::ServiceLocator& locator);
    explicit BoardObjectFactory(EntityDescriptionsModel& entityDescriptionsModel);

    // Empty, and logged, for an id that has no description.
    SP<Entity> CreateEntity(unsigned int entityId);

    // An object of the type at the cell. Empty, and logged, when the type has no description
    // or its description lacks an instance id or a cell.
    SP<BoardObjectFacet> CreateBoardObject(unsigned int entityId, const TileCoordinates& coordinates) override;
    // An object rebuilt from the state a facet wrote: its type from "id" (0 unless an integer),
    // its component states from the same node. Empty, and logged, as CreateBoardObject.
    SP<BoardObjectFacet> CreateBoardObjectFromFacetJsonObject(const Json::CJsonNode& node) override;

private:
    SP<BoardObjectFacet> CreateBoardObjectFacet(unsigned int entityId);

    EntityDescriptionsModel* entityDescriptionsModel;
};
} // namespace GenericSwitcher
