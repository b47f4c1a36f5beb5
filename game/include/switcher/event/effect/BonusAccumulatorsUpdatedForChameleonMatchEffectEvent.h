/*
 * Gives listeners three lists to be read in parallel and the piece behind the change, all held by
 * value, so the event does not depend on the sender's own lists once it is built.
 */
#pragma once
// A swapped chameleon raised the crops around it, before clearing them.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "wexmoorcommon/flash/Event.h"

class BonusAccumulatorFacet;

namespace GenericSwitcher
{
class SwappableFacet;
}

class BonusAccumulatorsUpdatedForChameleonMatchEffectEvent : public Flash::Event
{
public:
    static constexpr CStringId BONUS_QUANTITY_CHANGED{
        "BonusAccumulatorsUpdatedForChameleonMatchEffectEvent::BONUS_QUANTITY_CHANGED"};

    BonusAccumulatorsUpdatedForChameleonMatchEffectEvent(const CStringId& type,
                                                         const CVector<SP<BonusAccumulatorFacet>>& accumulators,
                                                         const CVector<unsigned int>& before,
                                                         const CVector<unsigned int>& after,
                                                         const SP<GenericSwitcher::SwappableFacet>& chameleon)
        : Flash::Event(type), accumulators(accumulators), before(before), after(after), chameleon(chameleon)
    {
    }

    // Entry i belongs with before[i] and after[i], so the three lists must be passed with equal
    // lengths: before[i] = 2 and after[i] = 3 mean that accumulators[i] rose by 1.
    CVector<SP<BonusAccumulatorFacet>> accumulators;
    // The bonus of each raised crop before and after, in the same order.
    CVector<unsigned int> before;
    CVector<unsigned int> after;
    SP<GenericSwitcher::SwappableFacet> chameleon;
};
