#pragma once
// The star-level manager updated one level outside a level synchronisation.

#include "wexmoorcommon/flash/Event.h"

class DerarServiceLevelUpdatedEvent : public Flash::Event
{
public:
    static constexpr CStringId LEVEL_UPDATED{"DerarServiceLevelUpdatedEvent::LEVEL_UPDATED"};

    DerarServiceLevelUpdatedEvent(const CStringId& type, unsigned int levelId) : Flash::Event(type), levelId(levelId) {}
    unsigned int GetLevelId() const { return levelId; }

private:
    unsigned int levelId;
};
