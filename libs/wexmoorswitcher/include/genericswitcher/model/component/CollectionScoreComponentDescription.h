#pragma once
// The shared description of the "collectionScore" kind: the score awarded per collected item.

#include "genericswitcher/model/component/IComponentDescription.h"

namespace GenericSwitcher
{
class CollectionScoreComponentDescription : public IComponentDescription
{
public:
    CollectionScoreComponentDescription();

    void Init(const SP<IComponentDescriptionDTO>& dto) override;
    SP<AbstractComponent> CreateComponent(const SP<IComponentDescription>& self) override;

    int GetScorePerItem() const { return scorePerItem; }
    bool GetOnlyAwardScoreIfItemTarget() const { return onlyAwardScoreIfItemTarget; }

private:
    int scorePerItem;
    bool onlyAwardScoreIfItemTarget;
};
} // namespace GenericSwitcher
