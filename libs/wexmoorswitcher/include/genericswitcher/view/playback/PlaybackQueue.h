#pragma once
// The level's queue of animation steps, which lets the picture catch up with the models in
// the order they changed. Steps start in queue order: consecutive non-blocking steps together,
// a blocking step alone once everything before it has completed, and nothing after a blocking
// step until it completes. PLAYBACK_STARTED and PLAYBACK_ENDED go to the context's dispatcher.
//
// Nothing hangs the level: a running step that has held the queue for MAX_HOLD_SECONDS of
// frame time is logged and treated as completed (it stays alive until it ends or the queue
// goes). Time a step spends waiting for the player, or behind an open dialog, does not count.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "robotlegs/Actor.h"

namespace Flash
{
class Event;
class TimerManager;
} // namespace Flash

namespace GenericSwitcher
{
class PlaybackStep;

class PlaybackQueue : public Robotlegs::Actor
{
public:
    // The number of steps a level queues at most at one time, as a size hint.
    static constexpr int LEVEL_CAPACITY = 100;
    static constexpr float MAX_HOLD_SECONDS = 20.0f;

    // Hears each step of every queue as it starts and as it ends (its destroy, or its complete and
    // destroy), for runs that trace what plays; null hears nothing.
    typedef void (*FStepObserver)(const PlaybackStep& step, bool started);
    static void SetStepObserver(FStepObserver observer);

    explicit PlaybackQueue(Robotlegs::ServiceLocator& locator, int capacity = LEVEL_CAPACITY);
    // Lets go of the steps left as Clear does.
    ~PlaybackQueue() override;
    PlaybackQueue(const PlaybackQueue&) = delete;
    PlaybackQueue& operator=(const PlaybackQueue&) = delete;

    // Appends the step and checks at once, so it may start (and even end) inside this call.
    // An empty step is ignored.
    void QueuePlaybackStep(const SP<PlaybackStep>& step);
    // Once per frame, before the timelines, with the frame time in seconds.
    void Update(float frameSeconds = 0.0f);
    void CheckPlaybackSteps();
    // Lets go of every step, started or not, without ending it and without a queue event: for
    // a level going away, while the views its steps point at are still there.
    void Clear();

    bool IsPlaying() const { return playing; }
    bool IsBlocked() const { return blocking; }
    int GetPendingCount() const { return pending.GetSize(); }
    int GetRunningCount() const { return running.GetSize(); }
    int GetCompletedCount() const { return completed.GetSize(); }

private:
    typedef CVector<SP<PlaybackStep>> StepList;

    void OnPlaybackStepCompleteAndDestroy(const Flash::Event& event);
    void OnPlaybackStepComplete(const Flash::Event& event);
    void OnPlaybackStepDestroy(const Flash::Event& event);
    void ClearBlockingIfIdle();
    // Counts the frame time of the running steps and lets go of those that held too long.
    void CountHeldTime(float frameSeconds);
    void ReleaseToDestroy();
    void RemoveListeners(PlaybackStep& step);

    // Moves the first entry holding this very step to the end of target; false when absent.
    static bool RemovePlaybackStepFromListAndAddToAnother(PlaybackStep& step, StepList& source, StepList& target);
    static void RemoveAt(StepList& list, int index);

    // The screen's timers, which the steps' delays run on; null: the process's.
    Flash::TimerManager* timers;
    bool blocking;
    bool playing;
    // Checks running now: nested checks (a step queued from a Start or a callback) leave the
    // to-destroy list alone, so a step stays alive through the dispatch that ends it.
    int checkDepth;
    StepList pending;
    StepList running;
    StepList completed;
    StepList toDestroy;
};
} // namespace GenericSwitcher
