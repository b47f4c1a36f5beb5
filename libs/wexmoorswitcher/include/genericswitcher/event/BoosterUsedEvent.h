#pragma once
// A booster has been used up, or refused and kept because it had nothing to act on.

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class BoosterUsedEvent : public Flash::Event
{
public:
    static constexpr CStringId BOOSTER_USED{"GenericSwitcher::BoosterUsedEvent::BOOSTER_USED"};
    static constexpr CStringId BOOSTER_REFUSED{"GenericSwitcher::BoosterUsedEvent::BOOSTER_REFUSED"};

    BoosterUsedEvent(const CStringId& type, unsigned int boosterId) : Flash::Event(type), boosterId(boosterId) {}

    unsigned int boosterId;
};
} // namespace GenericSwitcher
