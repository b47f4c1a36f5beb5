#pragma once
// A level was to start but the player has no life left.

#include "wexmoorcommon/flash/Event.h"

class NotEnoughLivesEvent : public Flash::Event
{
public:
    static constexpr CStringId NOT_ENOUGH_LIVES{"NotEnoughLivesEvent::NOT_ENOUGH_LIVES"};

    explicit NotEnoughLivesEvent(unsigned int levelId) : Flash::Event(NOT_ENOUGH_LIVES), levelId(levelId) {}

    unsigned int levelId;
};
