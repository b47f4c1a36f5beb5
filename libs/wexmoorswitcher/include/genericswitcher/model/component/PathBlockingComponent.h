#pragma once
// Marks an object that occupies its cell for falling objects; keeps its type's description alive.

#include "genericswitcher/entity/AbstractComponent.h"
#include "genericswitcher/model/component/PathBlockingComponentDescription.h"

namespace GenericSwitcher
{
class PathBlockingComponent : public AbstractComponent
{
public:
    explicit PathBlockingComponent(const SP<PathBlockingComponentDescription>& description);

private:
    SP<PathBlockingComponentDescription> description;
};
} // namespace GenericSwitcher
