#pragma once
// Marks an object that turns objects into others; the map is in its description.

#include "genericswitcher/entity/AbstractComponent.h"
#include "genericswitcher/model/component/TransformerComponentDescription.h"

namespace GenericSwitcher
{
class TransformerComponent : public AbstractComponent
{
public:
    explicit TransformerComponent(const SP<TransformerComponentDescription>& description);

    const SP<TransformerComponentDescription>& GetDescription() const { return description; }

private:
    SP<TransformerComponentDescription> description;
};
} // namespace GenericSwitcher
