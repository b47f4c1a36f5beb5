#pragma once
// The shared description of one board-object type: its entity id and the descriptions of its
// components, in the order of its file. Every entity of the type is built from it.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/model/component/IComponentDescription.h"

namespace GenericSwitcher
{
class ComponentDescriptionDTOComponentDescriptionClassMapping;
class EntityDescriptionDTO;

class EntityDescription
{
public:
    EntityDescription(unsigned int entityId, const CVector<SP<IComponentDescription>>& componentDescriptions);

    // One description per data object, made by the mapping for the data object's class and
    // initialised from it. A data object whose class has no description is logged and left out.
    static SP<EntityDescription> MakeFromDTO(const EntityDescriptionDTO& dto,
                                             const ComponentDescriptionDTOComponentDescriptionClassMapping& mapping);

    unsigned int GetEntityId() const { return entityId; }
    const CVector<SP<IComponentDescription>>& GetComponentDescriptions() const { return componentDescriptions; }

private:
    unsigned int entityId;
    CVector<SP<IComponentDescription>> componentDescriptions;
};
} // namespace GenericSwitcher
