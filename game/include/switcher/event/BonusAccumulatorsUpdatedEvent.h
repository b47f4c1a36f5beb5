#pragma once
// The bonus counters of some crops changed; the list holds each changed crop once per change.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "wexmoorcommon/flash/Event.h"

class BonusAccumulatorFacet;

class BonusAccumulatorsUpdatedEvent : public Flash::Event
{
public:
    static constexpr CStringId BONUS_QUANTITY_CHANGED{"BonusAccumulatorsUpdatedEvent::BONUS_QUANTITY_CHANGED"};

    BonusAccumulatorsUpdatedEvent(const CStringId& type, const CVector<SP<BonusAccumulatorFacet>>& accumulators)
        : Flash::Event(type), accumulators(accumulators)
    {
    }

    CVector<SP<BonusAccumulatorFacet>> accumulators;
};
