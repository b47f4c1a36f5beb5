#pragma once
// The second step from an entity file to a component: the class of a data object picks the
// class of the shared description made from it. Holds the library's kinds; the game adds its own.

#include "genericswitcher/model/component/IComponentDescription.h"
#include "genericswitcher/util/ClassIdentity.h"
#include "wexmoorcommon/utils/TypeMapping.h"

namespace GenericSwitcher
{
class ComponentDescriptionDTOComponentDescriptionClassMapping
    : public WexmoorCommon::TypeMapping<IComponentDescription, ClassIdentity>
{
public:
    ComponentDescriptionDTOComponentDescriptionClassMapping();

    // The description for the data object's own class.
    SP<IComponentDescription> CreateMappedTypeForDTO(const IComponentDescriptionDTO& dto) const
    {
        return CreateMappedType(DynamicClassIdentityOf(dto));
    }
};
} // namespace GenericSwitcher
