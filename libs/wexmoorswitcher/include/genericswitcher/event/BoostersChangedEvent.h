#pragma once
// The boosters offered in the level, or their counts, changed.

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class BoostersChangedEvent : public Flash::Event
{
public:
    static constexpr CStringId CHANGED{"GenericSwitcher::BoostersChangedEvent::CHANGED"};

    explicit BoostersChangedEvent(const CStringId& type) : Flash::Event(type) {}
};
} // namespace GenericSwitcher
