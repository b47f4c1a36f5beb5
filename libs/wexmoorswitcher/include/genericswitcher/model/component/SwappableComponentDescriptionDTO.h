#pragma once
// Settings of the "swappable" component kind as its entity file gives them. The swap effects and the ids of the effects
// a valid or a refused swap shows.

#include "genericswitcher/model/component/IComponentDescriptionDTO.h"
#include "genericswitcher/model/component/SwappableSettings.h"

namespace GenericSwitcher
{
class SwappableComponentDescriptionDTO : public IComponentDescriptionDTO, public SwappableSettings
{
public:
    SwappableComponentDescriptionDTO();

    bool FromJson(const Json::CJsonNode& node) override;
};
} // namespace GenericSwitcher
