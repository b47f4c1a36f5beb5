#pragma once
// The seed of the level's random numbers for the coming turn.

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class SetSeedEvent : public Flash::Event
{
public:
    static constexpr CStringId SET_SEED{"GenericSwitcher::SetSeedEvent::SET_SEED"};

    SetSeedEvent(const CStringId& type, unsigned int seed) : Flash::Event(type), seed(seed) {}

    unsigned int seed;
};
} // namespace GenericSwitcher
