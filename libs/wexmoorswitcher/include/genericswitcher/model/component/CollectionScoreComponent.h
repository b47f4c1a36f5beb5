#pragma once
// Marks an object that scores when collected; the score is in its description.

#include "genericswitcher/entity/AbstractComponent.h"
#include "genericswitcher/model/component/CollectionScoreComponentDescription.h"

namespace GenericSwitcher
{
class CollectionScoreComponent : public AbstractComponent
{
public:
    explicit CollectionScoreComponent(const SP<CollectionScoreComponentDescription>& description);

    const SP<CollectionScoreComponentDescription>& GetDescription() const { return description; }

private:
    SP<CollectionScoreComponentDescription> description;
};
} // namespace GenericSwitcher
