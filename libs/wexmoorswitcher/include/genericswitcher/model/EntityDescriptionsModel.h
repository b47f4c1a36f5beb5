#pragma once
// The descriptions of every board-object type, by entity id. Filled once by the loader and
// shared by the shell and every level; it has no game state of its own.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/entity/EntityDescription.h"
#include "genericswitcher/model/IModel.h"

namespace GenericSwitcher
{
class EntityDescriptionsModel : public IModel
{
public:
    // A second description with an id already present is kept too; lookups find the first.
    void AddEntityDescription(const SP<EntityDescription>& description);
    // The first description with the id in adding order, else empty.
    SP<EntityDescription> GetEntityDescriptionByEntityId(unsigned int entityId) const;
    const CVector<SP<EntityDescription>>& GetEntityDescriptions() const { return entityDescriptions; }

    bool HasGameState() const override;
    void FromJsonObject(const Json::CJsonNode& node) override;
    void ToJsonObject(Json::CJsonNode& node) const override;
    const char* GetModelId() const override;

private:
    CVector<SP<EntityDescription>> entityDescriptions;
};
} // namespace GenericSwitcher
