#pragma once
// A four in a row raises the crops next to it by two instead of one.

#include "switcher/model/effect/AddBonusQuantityToOutlineMatchEffect.h"

class AddBonusQuantityToOutlineWithLeavesMatchEffect : public AddBonusQuantityToOutlineMatchEffect
{
public:
    explicit AddBonusQuantityToOutlineWithLeavesMatchEffect(Robotlegs::ServiceLocator& locator);

    void Apply(const GenericSwitcher::Match& match) override;
};
