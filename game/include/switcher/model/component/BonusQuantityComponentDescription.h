#pragma once
// The shared description of the "bonusQuantity" kind. It keeps the settings' own field, so it
// is built on the settings class, privately.

#include "genericswitcher/model/component/IComponentDescription.h"
#include "switcher/model/component/BonusQuantityComponentDescriptionDTO.h"

class BonusQuantityComponentDescription : public GenericSwitcher::IComponentDescription,
                                          private BonusQuantityComponentDescriptionDTO
{
public:
    void Init(const SP<GenericSwitcher::IComponentDescriptionDTO>& dto) override;
    SP<GenericSwitcher::AbstractComponent>
    CreateComponent(const SP<GenericSwitcher::IComponentDescription>& self) override;

    using BonusQuantityComponentDescriptionDTO::GetMaxQuantity;
};
