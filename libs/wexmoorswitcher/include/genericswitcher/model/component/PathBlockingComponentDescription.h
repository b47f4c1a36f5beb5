#pragma once
// The shared description of the "pathBlocking" kind: nothing to hold, it only makes the components.

#include "genericswitcher/model/component/IComponentDescription.h"

namespace GenericSwitcher
{
class PathBlockingComponentDescription : public IComponentDescription
{
public:
    void Init(const SP<IComponentDescriptionDTO>& dto) override;
    SP<AbstractComponent> CreateComponent(const SP<IComponentDescription>& self) override;
};
} // namespace GenericSwitcher
