#pragma once
// Marks an object that shares its cell with another; its flags are in its description.

#include "genericswitcher/entity/AbstractComponent.h"
#include "genericswitcher/model/component/TileShareComponentDescription.h"

namespace GenericSwitcher
{
class TileShareComponent : public AbstractComponent
{
public:
    explicit TileShareComponent(const SP<TileShareComponentDescription>& description);

    const SP<TileShareComponentDescription>& GetDescription() const { return description; }

private:
    SP<TileShareComponentDescription> description;
};
} // namespace GenericSwitcher
