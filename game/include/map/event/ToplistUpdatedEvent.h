#pragma once
// A level's toplist arrived; the toplist is valid while the event is dispatched.

#include "core/base/SP.h"
#include "wexmoorcommon/flash/Event.h"

class MapToplist;

class ToplistUpdatedEvent : public Flash::Event
{
public:
    static constexpr CStringId TOPLIST_UPDATED{"ToplistUpdatedEvent::TOPLIST_UPDATED"};

    ToplistUpdatedEvent(unsigned int levelId, const SP<MapToplist>& toplist)
        : Flash::Event(TOPLIST_UPDATED), levelId(levelId), toplist(toplist)
    {
    }

    unsigned int GetLevelId() const { return levelId; }
    const SP<MapToplist>& GetToplist() const { return toplist; }

private:
    unsigned int levelId;
    const SP<MapToplist>& toplist;
};
