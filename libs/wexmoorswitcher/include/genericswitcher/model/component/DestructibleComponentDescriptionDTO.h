#pragma once
// Settings of the "destructible" component kind as its entity file gives them: the hits an
// object takes, how it is hit, and what it shows and plays on the way.

#include "genericswitcher/model/component/DestructibleSettings.h"
#include "genericswitcher/model/component/IComponentDescriptionDTO.h"

namespace GenericSwitcher
{
class DestructibleComponentDescriptionDTO : public IComponentDescriptionDTO, public DestructibleSettings
{
public:
    DestructibleComponentDescriptionDTO();

    bool FromJson(const Json::CJsonNode& node) override;
};
} // namespace GenericSwitcher
