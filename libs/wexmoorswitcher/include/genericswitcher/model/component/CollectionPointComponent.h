#pragma once
// Marks a cell where collectibles are taken off the board; keeps its type's description alive.

#include "genericswitcher/entity/AbstractComponent.h"
#include "genericswitcher/model/component/CollectionPointComponentDescription.h"

namespace GenericSwitcher
{
class CollectionPointComponent : public AbstractComponent
{
public:
    explicit CollectionPointComponent(const SP<CollectionPointComponentDescription>& description);

private:
    SP<CollectionPointComponentDescription> description;
};
} // namespace GenericSwitcher
