#pragma once
// Keeps one timeline per object id, so that a tween added by a later step goes behind the
// tweens earlier steps left on the same object. Ids are board objects' instance ids, or fresh
// ids steps take for scene objects of their own. A timeline that runs empty is dropped in the
// update in which it finished.

#include "core/base/SP.h"
#include "core/containers/CHashMap.h"
#include "core/containers/CVector.h"

class CTimer;

namespace Robotlegs
{
class ServiceLocator;
}

namespace GenericSwitcher
{
class Timeline;

class TimelineManager
{
public:
    explicit TimelineManager(Robotlegs::ServiceLocator& locator);
    ~TimelineManager();
    TimelineManager(const TimelineManager&) = delete;
    TimelineManager& operator=(const TimelineManager&) = delete;

    bool HasTimeline(unsigned int id) const;
    // Empty when the id has none.
    SP<Timeline> GetTimeline(unsigned int id) const;
    void SetTimeline(unsigned int id, SP<Timeline>& timeline);
    // Once per frame, after the playback queue.
    void Update(const CTimer& timer);
    // Drops every timeline without completing its tweens (no callback runs): for a level going
    // away, while the scene objects they move are still there.
    void Clear();

    int GetTimelineCount() const { return timelines.GetSize(); }

private:
    static unsigned long PassThruHashFunction(unsigned int key) { return key; }

    CHashMap<unsigned int, SP<Timeline>> timelines;
    // Kept between updates so that an update allocates nothing.
    CVector<unsigned int> finishedIds;
    CVector<SP<Timeline>> updating;
};
} // namespace GenericSwitcher
