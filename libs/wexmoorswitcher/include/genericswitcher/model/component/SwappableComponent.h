#pragma once
// Marks an object the player can swap; its swap effects are in its description.

#include "genericswitcher/entity/AbstractComponent.h"
#include "genericswitcher/model/component/SwappableComponentDescription.h"

namespace GenericSwitcher
{
class SwappableComponent : public AbstractComponent
{
public:
    explicit SwappableComponent(const SP<SwappableComponentDescription>& description);

    const SP<SwappableComponentDescription>& GetDescription() const { return description; }

private:
    SP<SwappableComponentDescription> description;
};
} // namespace GenericSwitcher
