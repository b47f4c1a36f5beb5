/*
 * Carries the accumulators of those crops to the listeners.
 */
#pragma once
// Hero mode raised the bonus counters of a few random crops.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "wexmoorcommon/flash/Event.h"

class BonusAccumulatorFacet;

class BonusAccumulatorsUpdatedForSuperGrowthEvent : public Flash::Event
{
public:
    // The text starts with the class name, which keeps it distinct from the constant of the same
    // name in BonusAccumulatorsUpdatedEvent.
    static constexpr CStringId BONUS_QUANTITY_CHANGED{
        "BonusAccumulatorsUpdatedForSuperGrowthEvent::BONUS_QUANTITY_CHANGED"};

    BonusAccumulatorsUpdatedForSuperGrowthEvent(const CStringId& type,
                                                const CVector<SP<BonusAccumulatorFacet>>& accumulators)
        : Flash::Event(type), accumulators(accumulators)
    {
    }

    // The event's own list, so the sender's may change or go afterwards.
    CVector<SP<BonusAccumulatorFacet>> accumulators;
};
