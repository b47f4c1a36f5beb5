#pragma once
// A match of every piece of one kind raised the crops of random item targets.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "wexmoorcommon/flash/Event.h"

class BonusAccumulatorFacet;

namespace GenericSwitcher
{
class Match;
}

class AddBonusQuantityToRandomItemTargetMatchEffectEvent : public Flash::Event
{
public:
    static constexpr CStringId ADD_BONUS_QUANTITY_TO_RANDOM_ITEMTARGET_MATCH_EFFECT{
        "AddBonusQuantityToRandomItemTargetMatchEffectEvent::ADD_BONUS_QUANTITY_TO_RANDOM_ITEMTARGET_MATCH_EFFECT"};

    AddBonusQuantityToRandomItemTargetMatchEffectEvent(const GenericSwitcher::Match& match,
                                                       const CVector<SP<BonusAccumulatorFacet>>& accumulators)
        : Flash::Event(ADD_BONUS_QUANTITY_TO_RANDOM_ITEMTARGET_MATCH_EFFECT), match(match), accumulators(accumulators)
    {
    }

    // The effect's match, valid during the dispatch.
    const GenericSwitcher::Match& match;
    // The raised crops.
    CVector<SP<BonusAccumulatorFacet>> accumulators;
};
