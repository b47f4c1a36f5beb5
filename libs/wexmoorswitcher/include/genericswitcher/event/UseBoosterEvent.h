#pragma once
// Asks the level to use a booster now.

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class UseBoosterEvent : public Flash::Event
{
public:
    static constexpr CStringId USE_BOOSTER{"GenericSwitcher::UseBoosterEvent::USE_BOOSTER"};

    UseBoosterEvent(const CStringId& type, unsigned int boosterId) : Flash::Event(type), boosterId(boosterId) {}

    unsigned int boosterId;
};
} // namespace GenericSwitcher
