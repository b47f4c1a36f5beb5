#pragma once
// Settings of the "instanceId" component kind (an object that carries a process-wide instance id); it has none.

#include "genericswitcher/model/component/IComponentDescriptionDTO.h"

namespace GenericSwitcher
{
class InstanceIdComponentDescriptionDTO : public IComponentDescriptionDTO
{
public:
    bool FromJson(const Json::CJsonNode& node) override;
};
} // namespace GenericSwitcher
