#pragma once
// One animation of the level screen: started by the playback queue, it later tells the queue
// on its own dispatcher that it has finished (PlaybackStepEvent): COMPLETE_AND_DESTROY, or
// COMPLETE while it still animates and DESTROY when it is done. A blocking step runs alone.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <functional>

namespace Flash
{
class Timer;
class TimerManager;
} // namespace Flash

namespace GenericSwitcher
{
class PlaybackQueue;

class PlaybackStep : public Flash::EventDispatcher
{
public:
    explicit PlaybackStep(bool blocking = false);
    // Stops the delays the step still waits for: they would call into a freed step.
    ~PlaybackStep() override;

    bool IsBlocking() const { return blocking; }
    // Called once by the queue when the step's turn comes.
    virtual void Start() {}

    // While set, the step waits for the player (a touch, a choice), and the queue does not
    // count the time towards giving up on it.
    bool IsWaitingForPlayer() const { return waitingForPlayer; }
    // The step's class, for logs.
    const char* GetStepName() const;

protected:
    // Dispatches a PlaybackStepEvent of that type on the step.
    void DispatchStepEvent(const CStringId& type);
    void SetWaitingForPlayer(bool waiting) { waitingForPlayer = waiting; }
    // A one-shot delay on the process-wide timer manager that dies with the step.
    void CreateDelayedExecution(float seconds, const std::function<void()>& action);

private:
    friend class PlaybackQueue;

    bool blocking;
    bool waitingForPlayer;
    // Kept by the queue: the frame time the step has held it, whether the queue gave up
    // waiting for it, and the ids of the queue's three listeners.
    float heldSeconds;
    bool releasedByQueue;
    unsigned long queueListenerIds[3];
    // The timers of the queue's screen, set as the queue starts the step; null: the process's.
    Flash::TimerManager* timers = nullptr;
    CVector<SP<Flash::Timer>> delays;
};
} // namespace GenericSwitcher
