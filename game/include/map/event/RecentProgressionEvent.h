#pragma once
// Progress made while the map was away, to play back now; valid while the event is dispatched.

#include "core/base/SP.h"
#include "wexmoorcommon/flash/Event.h"

class RecentProgression;

class RecentProgressionEvent : public Flash::Event
{
public:
    static constexpr CStringId RECENT_PROGRESSION{"RecentProgressionEvent::RECENT_PROGRESSION"};

    explicit RecentProgressionEvent(const SP<RecentProgression>& recentProgression)
        : Flash::Event(RECENT_PROGRESSION), recentProgression(recentProgression)
    {
    }

    const SP<RecentProgression>& GetRecentProgression() const { return recentProgression; }

private:
    const SP<RecentProgression>& recentProgression;
};
