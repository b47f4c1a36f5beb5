#pragma once
// Marks an object that takes part in matches; its colour is in its description.

#include "genericswitcher/entity/AbstractComponent.h"
#include "genericswitcher/model/component/MatchableComponentDescription.h"

namespace GenericSwitcher
{
class MatchableComponent : public AbstractComponent
{
public:
    explicit MatchableComponent(const SP<MatchableComponentDescription>& description);

    const SP<MatchableComponentDescription>& GetDescription() const { return description; }

private:
    SP<MatchableComponentDescription> description;
};
} // namespace GenericSwitcher
