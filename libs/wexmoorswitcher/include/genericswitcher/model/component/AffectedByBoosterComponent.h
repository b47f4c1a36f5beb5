#pragma once
// Marks an object that boosters act on; which boosters its description says.

#include "genericswitcher/entity/AbstractComponent.h"
#include "genericswitcher/model/component/AffectedByBoosterComponentDescription.h"

namespace GenericSwitcher
{
class AffectedByBoosterComponent : public AbstractComponent
{
public:
    explicit AffectedByBoosterComponent(const SP<AffectedByBoosterComponentDescription>& description);

    const SP<AffectedByBoosterComponentDescription>& GetDescription() const { return description; }

private:
    SP<AffectedByBoosterComponentDescription> description;
};
} // namespace GenericSwitcher
