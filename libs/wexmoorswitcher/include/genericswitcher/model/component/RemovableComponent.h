#pragma once
// Marks an object with effects on removal; the effects are in its description.

#include "genericswitcher/entity/AbstractComponent.h"
#include "genericswitcher/model/component/RemovableComponentDescription.h"

namespace GenericSwitcher
{
class RemovableComponent : public AbstractComponent
{
public:
    explicit RemovableComponent(const SP<RemovableComponentDescription>& description);

    const SP<RemovableComponentDescription>& GetDescription() const { return description; }

private:
    SP<RemovableComponentDescription> description;
};
} // namespace GenericSwitcher
