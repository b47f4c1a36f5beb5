#pragma once
// Extra moves were bought: one more attempt on the same life.

#include "wexmoorcommon/flash/Event.h"

class IncreaseAttemptsOnSameLifeEvent : public Flash::Event
{
public:
    static constexpr CStringId INCREASE{"IncreaseAttemptsOnSameLifeEvent::INCREASE"};

    explicit IncreaseAttemptsOnSameLifeEvent(const CStringId& type) : Flash::Event(type) {}
};
