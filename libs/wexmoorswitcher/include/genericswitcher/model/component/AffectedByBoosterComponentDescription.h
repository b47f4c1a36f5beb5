#pragma once
// The shared description of the "affectedByBoosters" kind: the ids of the boosters that act on objects of the type.

#include "core/containers/CVector.h"
#include "genericswitcher/model/component/IComponentDescription.h"

namespace GenericSwitcher
{
class AffectedByBoosterComponentDescription : public IComponentDescription
{
public:
    AffectedByBoosterComponentDescription();

    void Init(const SP<IComponentDescriptionDTO>& dto) override;
    SP<AbstractComponent> CreateComponent(const SP<IComponentDescription>& self) override;

    const CVector<unsigned int>& GetBoosterIds() const { return boosterIds; }

private:
    CVector<unsigned int> boosterIds;
};
} // namespace GenericSwitcher
