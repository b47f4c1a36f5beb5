#pragma once
// A booster has been used up.

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class BoosterUsedEvent : public Flash::Event
{
public:
    static constexpr CStringId BOOSTER_USED{"GenericSwitcher::BoosterUsedEvent::BOOSTER_USED"};

    BoosterUsedEvent(const CStringId& type, unsigned int boosterId) : Flash::Event(type), boosterId(boosterId) {}

    unsigned int boosterId;
};
} // namespace GenericSwitcher
