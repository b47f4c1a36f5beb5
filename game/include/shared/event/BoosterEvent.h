#pragma once
// A booster the player wants: the shell uses it as soon as the player owns one.

#include "wexmoorcommon/flash/Event.h"

class BoosterEvent : public Flash::Event
{
public:
    static constexpr CStringId USE_AS_SOON_AS_AVAILABLE{"BoosterEvent::USE_AS_SOON_AS_AVAILABLE"};

    BoosterEvent(const CStringId& type, unsigned int boosterId) : Flash::Event(type), boosterId(boosterId) {}

    unsigned int boosterId;
};
