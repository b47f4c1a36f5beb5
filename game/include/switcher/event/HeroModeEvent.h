#pragma once
// Hero mode began: every target was reached with moves left.

#include "wexmoorcommon/flash/Event.h"

class HeroModeEvent : public Flash::Event
{
public:
    static constexpr CStringId HERO_MODE_STARTED{"HeroModeEvent::HERO_MODE_STARTED"};

    explicit HeroModeEvent(const CStringId& type) : Flash::Event(type) {}
};
