#pragma once
// Asks the shell's toplist service for a level's toplist, optionally dropping its cache first.

#include "wexmoorcommon/flash/Event.h"

class UpdateToplistEvent : public Flash::Event
{
public:
    static constexpr CStringId UPDATE_TOPLIST{"UpdateToplistEvent::UPDATE_TOPLIST"};

    UpdateToplistEvent(unsigned int levelId, bool invalidateCache)
        : Flash::Event(UPDATE_TOPLIST), levelId(levelId), invalidateCache(invalidateCache)
    {
    }

    unsigned int GetLevelId() const { return levelId; }
    bool GetInvalidateCache() const { return invalidateCache; }

    unsigned int levelId;
    bool invalidateCache;
};
