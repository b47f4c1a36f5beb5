/*
 * Turns an entity's parsed settings into the descriptions its components are later made from.
 * MakeFromDTO asks the mapping for a description that fits each settings object and keeps the
 * results in the order of the DTO, the order in which BoardObjectFactory creates the components.
 */
#include "genericswitcher/entity/EntityDescription.h"

#include "core/base/CLog.h"
#include "genericswitcher/entity/EntityDescriptionDTO.h"
#include "genericswitcher/model/component/ComponentDescriptionDTOComponentDescriptionClassMapping.h"

#include <typeinfo>

namespace GenericSwitcher
{
EntityDescription::EntityDescription(unsigned int entityId,
                                     const CVector<SP<IComponentDescription>>& componentDescriptions)
    : entityId(entityId), componentDescriptions(componentDescriptions)
{
}

SP<EntityDescription>
EntityDescription::MakeFromDTO(const EntityDescriptionDTO& dto,
                               const ComponentDescriptionDTOComponentDescriptionClassMapping& mapping)
{
    CVector<SP<IComponentDescription>> descriptions;
    for (const SP<IComponentDescriptionDTO>& componentDTO : dto.GetComponentDescriptionDTOs())
    {
        if (componentDTO.IsNull())
            continue;
        SP<IComponentDescription> description = mapping.CreateMappedTypeForDTO(*componentDTO);
        // An unregistered class costs the entity that one component, not the whole description: of
        // three settings objects, one null and one unregistered, a single description remains.
        if (description.IsNull())
        {
            CLog::Error(
                "Entity %u: no component description is registered for the settings class %s; component left out",
                dto.GetEntityId(), typeid(*componentDTO).name());
            continue;
        }
        description->Init(componentDTO);
        descriptions.PushBack(description);
    }
    return SP<EntityDescription>(new EntityDescription(dto.GetEntityId(), descriptions));
}
} // namespace GenericSwitcher
