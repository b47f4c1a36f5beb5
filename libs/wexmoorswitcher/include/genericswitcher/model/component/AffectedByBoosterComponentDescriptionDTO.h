#pragma once
// Settings of the "affectedByBoosters" component kind as its entity file gives them. The ids of the boosters that act
// on the object.

#include "core/containers/CVector.h"
#include "genericswitcher/model/component/IComponentDescriptionDTO.h"

namespace GenericSwitcher
{
class AffectedByBoosterComponentDescriptionDTO : public IComponentDescriptionDTO
{
public:
    AffectedByBoosterComponentDescriptionDTO();

    bool FromJson(const Json::CJsonNode& node) override;

    const CVector<unsigned int>& GetBoosterIds() const { return boosterIds; }

private:
    CVector<unsigned int> boosterIds;
};
} // namespace GenericSwitcher
