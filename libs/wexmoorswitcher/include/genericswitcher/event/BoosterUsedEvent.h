#pragma once
// A booster has been used up, or refused and kept because it had nothing to act on; by the
// player's asking or by the game's own (see UseBoosterEvent).

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class BoosterUsedEvent : public Flash::Event
{
public:
    static constexpr CStringId BOOSTER_USED{"GenericSwitcher::BoosterUsedEvent::BOOSTER_USED"};
    static constexpr CStringId BOOSTER_REFUSED{"GenericSwitcher::BoosterUsedEvent::BOOSTER_REFUSED"};

    BoosterUsedEvent(const CStringId& type, unsigned int boosterId, bool byPlayer)
        : Flash::Event(type), boosterId(boosterId), byPlayer(byPlayer)
    {
    }

    unsigned int boosterId;
    bool byPlayer;
};
} // namespace GenericSwitcher
