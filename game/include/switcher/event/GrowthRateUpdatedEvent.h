#pragma once
// The level's growth rate, the share of all target amounts collected in percent, was recomputed.

#include "wexmoorcommon/flash/Event.h"

class GrowthRateUpdatedEvent : public Flash::Event
{
public:
    static constexpr CStringId UPDATED{"GrowthRateUpdatedEvent::UPDATED"};

    GrowthRateUpdatedEvent(const CStringId& type, unsigned int growthRate) : Flash::Event(type), growthRate(growthRate)
    {
    }

    unsigned int growthRate;
};
