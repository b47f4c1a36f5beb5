#pragma once
// Raises every crop that may grow by one, at once.

#include "genericswitcher/effect/IInstantBoosterEffect.h"
#include "switcher/model/effect/AddBonusQuantityBaseEffect.h"

class AddBonusQuantityToAllItemTargetsBoosterEffect : public AddBonusQuantityBaseEffect,
                                                      public GenericSwitcher::IInstantBoosterEffect
{
public:
    explicit AddBonusQuantityToAllItemTargetsBoosterEffect(Robotlegs::ServiceLocator& locator);

    void Apply(unsigned int boosterId) override;
};
