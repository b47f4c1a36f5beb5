#pragma once
// One entity description file as read: the entity id and one settings object per component
// entry whose key is registered, in file order.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/model/component/IComponentDescriptionDTO.h"

namespace GenericSwitcher
{
class StringToComponentDescriptionDTOClassMapping;

class EntityDescriptionDTO
{
public:
    EntityDescriptionDTO(unsigned int entityId, const CVector<SP<IComponentDescriptionDTO>>& componentDescriptionDTOs);

    // Empty when there is no text, when the text is not one complete JSON value, or when "id"
    // (an integer) or "components" (an object) is unusable; each such file is logged under
    // sourceName. Component keys without a registered kind are logged and skipped.
    static SP<EntityDescriptionDTO> MakeFromJSON(const char* text, unsigned int length,
                                                 const StringToComponentDescriptionDTOClassMapping& mapping,
                                                 const char* sourceName = nullptr);
    // The whole file at path through MakeFromJSON; a file that cannot be read gives nothing
    // (the file layer logs it).
    static SP<EntityDescriptionDTO> MakeFromFile(const char* path,
                                                 const StringToComponentDescriptionDTOClassMapping& mapping);

    unsigned int GetEntityId() const { return entityId; }
    const CVector<SP<IComponentDescriptionDTO>>& GetComponentDescriptionDTOs() const
    {
        return componentDescriptionDTOs;
    }

private:
    unsigned int entityId;
    CVector<SP<IComponentDescriptionDTO>> componentDescriptionDTOs;
};
} // namespace GenericSwitcher
