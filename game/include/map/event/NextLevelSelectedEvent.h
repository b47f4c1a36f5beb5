#pragma once
// The player's portrait has arrived at a newly reached level.

#include "wexmoorcommon/flash/Event.h"

class NextLevelSelectedEvent : public Flash::Event
{
public:
    static constexpr CStringId NEXT_LEVEL_SELECTED_BY_PROGRESSION{
        "NextLevelSelectedEvent::NEXT_LEVEL_SELECTED_BY_PROGRESSION"};

    NextLevelSelectedEvent(const CStringId& type, unsigned int levelId) : Flash::Event(type), levelId(levelId) {}

    unsigned int GetLevelId() const { return levelId; }

private:
    unsigned int levelId;
};
