#pragma once
// The shared description of the "collectionScore" kind: the score awarded per collected item.

#include "genericswitcher/model/component/CollectionScoreSettings.h"
#include "genericswitcher/model/component/IComponentDescription.h"

namespace GenericSwitcher
{
class CollectionScoreComponentDescription : public IComponentDescription, public CollectionScoreSettings
{
public:
    CollectionScoreComponentDescription();

    void Init(const SP<IComponentDescriptionDTO>& dto) override;
    SP<AbstractComponent> CreateComponent(const SP<IComponentDescription>& self) override;
};
} // namespace GenericSwitcher
