/*
 * Keeps entity descriptions in the order they were added and finds them by a linear search on the
 * entity id.
 */
#include "genericswitcher/model/EntityDescriptionsModel.h"

namespace GenericSwitcher
{
void EntityDescriptionsModel::AddEntityDescription(const SP<EntityDescription>& description)
{
    entityDescriptions.PushBack(description);
}

SP<EntityDescription> EntityDescriptionsModel::GetEntityDescriptionByEntityId(unsigned int entityId) const
{
    for (const SP<EntityDescription>& description : entityDescriptions)
    {
        // Null entries are skipped, and if two descriptions share an id the one added first is
        // returned.
        if (!description.IsNull() && description->GetEntityId() == entityId)
            return description;
    }
    return SP<EntityDescription>();
}

// GameStatesModel passes over models that answer false here, so the empty JSON methods lose
// nothing on recovery.
bool EntityDescriptionsModel::HasGameState() const { return false; }

void EntityDescriptionsModel::FromJsonObject(const Json::CJsonNode&) {}

void EntityDescriptionsModel::ToJsonObject(Json::CJsonNode&) const {}

const char* EntityDescriptionsModel::GetModelId() const { return "EntityDescriptionsModel"; }
} // namespace GenericSwitcher
