#pragma once
// The level's queue of animation steps, which lets the picture catch up with the models in
// the order they changed. Headless levels have nothing to show, so this queue starts every
// step the moment it is queued and lets it go at once: nothing ever waits on a step.

#include "core/base/SP.h"
#include "robotlegs/Actor.h"

namespace GenericSwitcher
{
class PlaybackStep;

class PlaybackQueue : public Robotlegs::Actor
{
public:
    // The number of steps a level queues at most at one time, as a size hint.
    static constexpr int LEVEL_CAPACITY = 100;

    explicit PlaybackQueue(Robotlegs::ServiceLocator& locator, int capacity = LEVEL_CAPACITY);
    ~PlaybackQueue() override;
    PlaybackQueue(const PlaybackQueue&) = delete;
    PlaybackQueue& operator=(const PlaybackQueue&) = delete;

    // Starts the step inside this call; an empty step is ignored.
    void QueuePlaybackStep(const SP<PlaybackStep>& step);
    // Once per frame, before the timelines.
    void Update();
};
} // namespace GenericSwitcher
