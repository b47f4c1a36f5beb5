#pragma once
// Settings of the "multiplier" component kind (a factor on what a collected crop counts); it
// has none.

#include "genericswitcher/model/component/IComponentDescriptionDTO.h"

class MultiplierComponentDescriptionDTO : public GenericSwitcher::IComponentDescriptionDTO
{
public:
    bool FromJson(const Json::CJsonNode& node) override;
};
