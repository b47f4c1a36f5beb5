#pragma once
// Plays the tweens of the level's scene objects one after another per object, once per frame.
// A headless level has no scene objects and so no timelines: an update has nothing to do.

class CTimer;

namespace Robotlegs
{
class ServiceLocator;
}

namespace GenericSwitcher
{
class TimelineManager
{
public:
    explicit TimelineManager(Robotlegs::ServiceLocator& locator);
    ~TimelineManager();
    TimelineManager(const TimelineManager&) = delete;
    TimelineManager& operator=(const TimelineManager&) = delete;

    bool HasTimeline(unsigned int id) const;
    // Once per frame, after the playback queue.
    void Update(const CTimer& timer);
};
} // namespace GenericSwitcher
