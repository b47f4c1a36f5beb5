#pragma once
// The whirlwind, bought before a level and used as it starts: takes every unlocked crop of the
// kind the board holds most of, counted for the item targets as the hunter's are. Nothing is
// tapped, so the kind is the board's to choose; on a tie the lower kind goes.

#include "genericswitcher/effect/IInstantBoosterEffect.h"
#include "switcher/model/effect/RemoveAllItemsWithSameIdEffectBase.h"

class WhirlwindBoosterEffect : public RemoveAllItemsWithSameIdEffectBase, public GenericSwitcher::IInstantBoosterEffect
{
public:
    explicit WhirlwindBoosterEffect(Robotlegs::ServiceLocator& locator);

    // Announces the removed crops as the hunter does; a board without a free crop: nothing.
    void Apply(unsigned int boosterId) override;

    // The plain crop kind (1 to 6, sprouts folded in) with the most unlocked pieces; 0 for none.
    unsigned int MostCommonKind() const;
};
