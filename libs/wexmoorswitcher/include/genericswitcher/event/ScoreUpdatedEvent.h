/*
 * Carries the score itself, copied as a signed int, so a listener need not look it up elsewhere.
 */
#pragma once
// The level's score changed.

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class ScoreUpdatedEvent : public Flash::Event
{
public:
    static constexpr CStringId UPDATED{"GenericSwitcher::ScoreUpdatedEvent::UPDATED"};

    ScoreUpdatedEvent(const CStringId& type, int score) : Flash::Event(type), score(score) {}

    int score;
};
} // namespace GenericSwitcher
