#pragma once
// Settings of the "gravity" component kind (an object that falls); it has none.

#include "genericswitcher/model/component/IComponentDescriptionDTO.h"

namespace GenericSwitcher
{
class GravityComponentDescriptionDTO : public IComponentDescriptionDTO
{
public:
    bool FromJson(const Json::CJsonNode& node) override;
};
} // namespace GenericSwitcher
