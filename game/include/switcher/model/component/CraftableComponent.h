#pragma once
// Marks a piece that counts for crafting; its id is in the description.

#include "genericswitcher/entity/AbstractComponent.h"
#include "switcher/model/component/CraftableComponentDescription.h"

class CraftableComponent : public GenericSwitcher::AbstractComponent
{
public:
    explicit CraftableComponent(const SP<CraftableComponentDescription>& description);

    const SP<CraftableComponentDescription>& GetDescription() const { return description; }

private:
    SP<CraftableComponentDescription> description;
};
