#pragma once
// The shared description of the "multiplier" kind: nothing to hold.

#include "genericswitcher/model/component/IComponentDescription.h"

class MultiplierComponentDescription : public GenericSwitcher::IComponentDescription
{
public:
    void Init(const SP<GenericSwitcher::IComponentDescriptionDTO>& dto) override;
    SP<GenericSwitcher::AbstractComponent>
    CreateComponent(const SP<GenericSwitcher::IComponentDescription>& self) override;
};
