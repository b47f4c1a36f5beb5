#pragma once
// Settings of the "bonusQuantityModifier" component kind (a cell share that raises the bonus of
// the crops in its cell); it has none.

#include "genericswitcher/model/component/IComponentDescriptionDTO.h"

class BonusQuantityModifierComponentDescriptionDTO : public GenericSwitcher::IComponentDescriptionDTO
{
public:
    bool FromJson(const Json::CJsonNode& node) override;
};
