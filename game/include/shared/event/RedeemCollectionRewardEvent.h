#pragma once
// Asks the shell to redeem a completed collection's reward.

#include "wexmoorcommon/flash/Event.h"

class RedeemCollectionRewardEvent : public Flash::Event
{
public:
    static constexpr CStringId REDEEM{"RedeemCollectionRewardEvent::REDEEM"};

    RedeemCollectionRewardEvent(const CStringId& type, unsigned int collectionId)
        : Flash::Event(type), collectionId(collectionId)
    {
    }

    unsigned int collectionId;
};
