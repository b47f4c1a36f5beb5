#pragma once
// The first step from an entity file to a component: the JSON key of a component entry picks
// the class of the data object that reads it. Holds the library's kinds; the game adds its own.

#include "genericswitcher/model/component/IComponentDescriptionDTO.h"
#include "wexmoorcommon/utils/TypeMapping.h"

#include <string>

namespace GenericSwitcher
{
class StringToComponentDescriptionDTOClassMapping
    : public WexmoorCommon::TypeMapping<IComponentDescriptionDTO, std::string>
{
public:
    StringToComponentDescriptionDTOClassMapping();
};
} // namespace GenericSwitcher
