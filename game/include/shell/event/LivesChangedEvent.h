/*
 * Hands listeners the life count as a copy taken at construction, so later changes do not show in
 * it.
 */
#pragma once
// The player's number of lives changed.

#include "wexmoorcommon/flash/Event.h"

class LivesChangedEvent : public Flash::Event
{
public:
    static constexpr CStringId LIVES_UPDATED{"LivesChangedEvent::LIVES_UPDATED"};

    LivesChangedEvent(const CStringId& type, unsigned int lives) : Flash::Event(type), lives(lives) {}

    unsigned int lives;
};
