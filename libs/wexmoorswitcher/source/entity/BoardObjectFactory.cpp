/*
 * Builds entities from their registered descriptions and wraps them as board objects. The public
 * paths all go through CreateEntity, which makes one component for each description, and
 * CreateBoardObjectFacet, which accepts just entities that can stand on a board. The cell then
 * comes either from the caller or from saved state. A failure at any step gives a null pointer,
 * which the later steps pass on, so callers must check the result.
 */
#include "genericswitcher/entity/BoardObjectFactory.h"

#include "core/base/CLog.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "json/CJsonNode.h"
#include "robotlegs/ServiceLocator.h"

namespace GenericSwitcher
{
BoardObjectFactory::BoardObjectFactory(Robotlegs::ServiceLocator& locator)
    : entityDescriptionsModel(locator.Resolve<EntityDescriptionsModel>())
{
    // The factory stays usable without the model: each CreateEntity call then logs and returns
    // null.
    if (entityDescriptionsModel == nullptr)
        CLog::Error("BoardObjectFactory: no entity descriptions are registered; no board object can be made");
}

BoardObjectFactory::BoardObjectFactory(EntityDescriptionsModel& entityDescriptionsModel)
    : entityDescriptionsModel(&entityDescriptionsModel)
{
}

SP<Entity> BoardObjectFactory::CreateEntity(unsigned int entityId)
{
    SP<EntityDescription> description;
    if (entityDescriptionsModel != nullptr)
        description = entityDescriptionsModel->GetEntityDescriptionByEntityId(entityId);
    if (description.IsNull())
    {
        CLog::Error("BoardObjectFactory: entity %u has no description", entityId);
        return SP<Entity>();
    }
    SP<Entity> entity = MakeSP<Entity>(entityId);
    const CVector<SP<IComponentDescription>>& componentDescriptions = description->GetComponentDescriptions();
    // Room for all components is made at once, so adding them does not grow the storage step by
    // step. Null descriptions are counted too, which makes this an upper bound.
    entity->ReserveComponents(componentDescriptions.GetSize());
    for (const SP<IComponentDescription>& componentDescription : componentDescriptions)
    {
        if (!componentDescription.IsNull())
            entity->AddComponent(componentDescription->CreateComponent(componentDescription));
    }
    return entity;
}

SP<BoardObjectFacet> BoardObjectFactory::CreateBoardObjectFacet(unsigned int entityId)
{
    SP<Entity> entity = CreateEntity(entityId);
    if (entity.IsNull())
        return SP<BoardObjectFacet>();
    // Without both an instance id and a cell no facet of the board could use the object.
    if (!BoardObjectFacet::EntityConformsToFacet(entity))
    {
        CLog::Error("BoardObjectFactory: entity %u lacks \"instanceId\" or \"tileCoordinates\"; not a board object",
                    entityId);
        return SP<BoardObjectFacet>();
    }
    return FacetUtils::CreateFacet<BoardObjectFacet>(entity);
}

SP<BoardObjectFacet> BoardObjectFactory::CreateBoardObject(unsigned int entityId, const TileCoordinates& coordinates)
{
    SP<BoardObjectFacet> boardObject = CreateBoardObjectFacet(entityId);
    // Set after creation, so the given cell replaces whatever the component was made with.
    if (!boardObject.IsNull())
        boardObject->SetTileCoordinates(coordinates);
    return boardObject;
}

SP<BoardObjectFacet> BoardObjectFactory::CreateBoardObjectFromFacetJsonObject(const Json::CJsonNode& node)
{
    const Json::CJsonNode* id = node.GetObjectValue("id");
    // A missing or non-integer "id" becomes 0, which is looked up like any other id and gives null
    // when no description has it.
    const unsigned int entityId = id != nullptr && id->GetType() == Json::CJsonNode::JSON_INTEGER
                                      ? static_cast<unsigned int>(id->GetInteger())
                                      : 0;
    SP<BoardObjectFacet> boardObject = CreateBoardObjectFacet(entityId);
    // The components are first made from the description, then overwritten by the members found in
    // the node. A component the node does not mention keeps its described values, and the cell
    // comes from the node as well.
    if (!boardObject.IsNull())
        boardObject->GetEntity()->FromJsonObject(node);
    return boardObject;
}
} // namespace GenericSwitcher
