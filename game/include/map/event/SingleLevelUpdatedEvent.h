/*
 * Names the level by id only, so a listener has to look up the level's new data elsewhere.
 */
#pragma once
// The shell sent new data for one level.

#include "wexmoorcommon/flash/Event.h"

class SingleLevelUpdatedEvent : public Flash::Event
{
public:
    static constexpr CStringId SINGLE_LEVEL_UPDATED{"SingleLevelUpdatedEvent::SINGLE_LEVEL_UPDATED"};

    // The caller passes the event type; SINGLE_LEVEL_UPDATED is not filled in here.
    SingleLevelUpdatedEvent(const CStringId& type, unsigned int levelId) : Flash::Event(type), levelId(levelId) {}

    unsigned int GetLevelId() const { return levelId; }

private:
    unsigned int levelId;
};
