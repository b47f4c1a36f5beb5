#pragma once
// The shared description of the "swappable" kind: the swap effects of the type.

#include "genericswitcher/model/component/IComponentDescription.h"
#include "genericswitcher/model/component/SwappableSettings.h"

namespace GenericSwitcher
{
class SwappableComponentDescription : public IComponentDescription, public SwappableSettings
{
public:
    SwappableComponentDescription();

    void Init(const SP<IComponentDescriptionDTO>& dto) override;
    SP<AbstractComponent> CreateComponent(const SP<IComponentDescription>& self) override;
};
} // namespace GenericSwitcher
