#pragma once
// The shared description of the "destructible" kind: the hits objects of the type take (at
// least 1), how they are hit, and their stage animations and destruction sound.

#include "genericswitcher/model/component/DestructibleSettings.h"
#include "genericswitcher/model/component/IComponentDescription.h"

namespace GenericSwitcher
{
class DestructibleComponentDescription : public IComponentDescription, public DestructibleSettings
{
public:
    DestructibleComponentDescription();

    void Init(const SP<IComponentDescriptionDTO>& dto) override;
    SP<AbstractComponent> CreateComponent(const SP<IComponentDescription>& self) override;
};
} // namespace GenericSwitcher
