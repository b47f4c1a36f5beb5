#pragma once
// A T or L match raised the crops of the row and the column through its trigger by three.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "wexmoorcommon/flash/Event.h"

class BonusAccumulatorFacet;

namespace GenericSwitcher
{
class Match;
}

class AddBonusQuantityToHorizontalAndVerticalMatchEffectEvent : public Flash::Event
{
public:
    static constexpr CStringId ADD_BONUS_QUANTITY_TO_HORIZONTAL_AND_VERTICAL_MATCH_EFFECT{
        "AddBonusQuantityToHorizontalAndVerticalMatchEffectEvent::"
        "ADD_BONUS_QUANTITY_TO_HORIZONTAL_AND_VERTICAL_MATCH_EFFECT"};

    AddBonusQuantityToHorizontalAndVerticalMatchEffectEvent(const GenericSwitcher::Match& match,
                                                            const CVector<SP<BonusAccumulatorFacet>>& accumulators)
        : Flash::Event(ADD_BONUS_QUANTITY_TO_HORIZONTAL_AND_VERTICAL_MATCH_EFFECT)
        , match(match)
        , accumulators(accumulators)
    {
    }

    // The effect's match, valid during the dispatch.
    const GenericSwitcher::Match& match;
    // The raised crops.
    CVector<SP<BonusAccumulatorFacet>> accumulators;
};
