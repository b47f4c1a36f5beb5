#include "genericswitcher/view/playback/PlaybackQueue.h"

#include "genericswitcher/view/playback/PlaybackStep.h"

namespace GenericSwitcher
{
PlaybackQueue::PlaybackQueue(Robotlegs::ServiceLocator& locator, int) : Robotlegs::Actor(locator) {}

PlaybackQueue::~PlaybackQueue() {}

void PlaybackQueue::QueuePlaybackStep(const SP<PlaybackStep>& step)
{
    if (step.IsNull())
        return;
    // Held for the whole start: the step may announce its end from inside Start.
    const SP<PlaybackStep> started = step;
    started->Start();
}

void PlaybackQueue::Update() {}
} // namespace GenericSwitcher
