#pragma once
// A level was chosen without a life left to play it.

#include "wexmoorcommon/flash/Event.h"

class NotEnoughLivesEvent : public Flash::Event
{
public:
    static constexpr CStringId NOT_ENOUGH_LIVES{"NotEnoughLivesEvent::NOT_ENOUGH_LIVES"};

    NotEnoughLivesEvent(const CStringId& type, unsigned int levelId) : Flash::Event(type), levelId(levelId) {}

    unsigned int levelId;
};
