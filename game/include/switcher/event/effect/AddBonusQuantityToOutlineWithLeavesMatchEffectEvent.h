#pragma once
// A four in a row raised the crops around it by two.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "wexmoorcommon/flash/Event.h"

class BonusAccumulatorFacet;

namespace GenericSwitcher
{
class Match;
}

class AddBonusQuantityToOutlineWithLeavesMatchEffectEvent : public Flash::Event
{
public:
    static constexpr CStringId ADD_BONUS_QUANTITY_TO_OUTLINE_WITH_LEAVES_MATCH_EFFECT{
        "AddBonusQuantityToOutlineWithLeavesMatchEffectEvent::ADD_BONUS_QUANTITY_TO_OUTLINE_WITH_LEAVES_MATCH_EFFECT"};

    AddBonusQuantityToOutlineWithLeavesMatchEffectEvent(const CStringId& type, const GenericSwitcher::Match& match,
                                                        const CVector<SP<BonusAccumulatorFacet>>& accumulators)
        : Flash::Event(type), match(match), accumulators(accumulators)
    {
    }

    // The effect's match, valid during the dispatch.
    const GenericSwitcher::Match& match;
    // The raised crops.
    CVector<SP<BonusAccumulatorFacet>> accumulators;
};
