#pragma once
// Fetches the friends' toplist of one level from the star-level manager and announces it with
// ToplistRequestEvent::COMPLETE on its own dispatcher; it may answer at once, from the cache.

#include "derar/starlevel/CStarLevelManager.h"
#include "wexmoorcommon/flash/Event.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

class ToplistRequestEvent : public Flash::Event
{
public:
    static constexpr CStringId COMPLETE{"ToplistRequestEvent::COMPLETE"};

    // The toplist is valid only during the dispatch.
    ToplistRequestEvent(const CStringId& type, unsigned int levelId, const Derar::AppToplistDto& toplist)
        : Flash::Event(type), levelId(levelId), toplist(toplist)
    {
    }
    unsigned int GetLevelId() const { return levelId; }
    const Derar::AppToplistDto& GetToplist() const { return toplist; }

private:
    unsigned int levelId;
    const Derar::AppToplistDto& toplist;
};

class ToplistRequest : public Flash::EventDispatcher, public Derar::IGetLevelToplistListener
{
public:
    ToplistRequest(Derar::CStarLevelManager& manager, unsigned int levelId, bool invalidate)
        : manager(manager), levelId(levelId), invalidate(invalidate)
    {
    }

    // With invalidate, the cached toplist is dropped first so that the backend is asked.
    void Perform();
    void OnGetLevelToplist(const Derar::AppToplistDto& toplist) override;

private:
    Derar::CStarLevelManager& manager;
    unsigned int levelId;
    bool invalidate;
};
