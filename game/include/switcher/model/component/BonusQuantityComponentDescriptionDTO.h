#pragma once
// Settings of the "bonusQuantity" component kind: the highest bonus a crop can hold.

#include "genericswitcher/model/component/IComponentDescriptionDTO.h"

class BonusQuantityComponentDescriptionDTO : public GenericSwitcher::IComponentDescriptionDTO
{
public:
    BonusQuantityComponentDescriptionDTO();

    // "maxQuantity" is optional; absent or mistyped it stays 0.
    bool FromJson(const Json::CJsonNode& node) override;

    unsigned int GetMaxQuantity() const { return maxQuantity; }

protected:
    unsigned int maxQuantity;
};
