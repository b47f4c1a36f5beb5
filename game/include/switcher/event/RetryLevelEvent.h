#pragma once
// The level is to be played again; the shell starts it as if it had been chosen on the map.

#include "wexmoorcommon/flash/Event.h"

class RetryLevelEvent : public Flash::Event
{
public:
    static constexpr CStringId RETRY_LEVEL{"RetryLevelEvent::RETRY_LEVEL"};

    RetryLevelEvent(const CStringId& type, unsigned int levelId) : Flash::Event(type), levelId(levelId) {}

    unsigned int levelId;
};
