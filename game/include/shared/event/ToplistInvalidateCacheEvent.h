#pragma once
// The cached toplist of a level is out of date.

#include "wexmoorcommon/flash/Event.h"

class ToplistInvalidateCacheEvent : public Flash::Event
{
public:
    static constexpr CStringId TOPLIST_CACHE_INVALIDATED{"ToplistInvalidateCacheEvent::TOPLIST_CACHE_INVALIDATED"};

    explicit ToplistInvalidateCacheEvent(unsigned int levelId)
        : Flash::Event(TOPLIST_CACHE_INVALIDATED), levelId(levelId)
    {
    }

    unsigned int GetLevelId() const { return levelId; }

    unsigned int levelId;
};
