#pragma once
// A five in a row takes every other unlocked piece of its kind off the board; not a match of
// eggs or grumpy crops.

#include "genericswitcher/effect/IMatchEffect.h"
#include "switcher/model/effect/RemoveAllItemsWithSameIdEffectBase.h"

namespace GenericSwitcher
{
class Match;
}

class RemoveAllItemsWithSameIdMatchEffect : public RemoveAllItemsWithSameIdEffectBase,
                                            public GenericSwitcher::IMatchEffect
{
public:
    explicit RemoveAllItemsWithSameIdMatchEffect(Robotlegs::ServiceLocator& locator);

    void Apply(const GenericSwitcher::Match& match) override;

    static bool IsMatchValidForMatch5Effect(const GenericSwitcher::Match& match);

private:
    // Eggs and hatchlings: 702, 703, 712, 713, 714, and 0.
    static bool DoesMatchContainGrumpyTuberkins(const GenericSwitcher::Match& match);
    // The grumpy crops 7 to 12.
    static bool DoesMatchContainEggs(const GenericSwitcher::Match& match);
};
