#pragma once
// Asks the level to use a booster now, saying whether the player asked (a tap, a confirm) or the
// game did on its own (the boosters bought before the level, one delivered by a purchase).

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class UseBoosterEvent : public Flash::Event
{
public:
    static constexpr CStringId USE_BOOSTER{"GenericSwitcher::UseBoosterEvent::USE_BOOSTER"};

    UseBoosterEvent(const CStringId& type, unsigned int boosterId, bool byPlayer)
        : Flash::Event(type), boosterId(boosterId), byPlayer(byPlayer)
    {
    }

    unsigned int boosterId;
    bool byPlayer;
};
} // namespace GenericSwitcher
