#pragma once
// How a collected piece flies to its item target on the level screen.

#include "genericswitcher/entity/AbstractComponent.h"

class ItemTargetViewComponentDescription;

class ItemTargetViewComponent : public GenericSwitcher::AbstractComponent
{
public:
    // Borrowed: the entity description keeps the description alive for the whole run.
    explicit ItemTargetViewComponent(const ItemTargetViewComponentDescription* description);

    const ItemTargetViewComponentDescription* GetDescription() const { return description; }

private:
    const ItemTargetViewComponentDescription* description;
};
