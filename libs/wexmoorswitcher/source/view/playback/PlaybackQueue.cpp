/*
 * Runs queued steps in order: neighbouring non-blocking steps run side by side, while a blocking
 * step waits for the running ones and then runs alone. A check moves steps from pending to running
 * and starts them; their events move them on to completed or straight to toDestroy, which a later
 * Update releases. The event handlers start nothing themselves, so what follows a blocking step
 * begins at the next check, made on each Update and whenever a step is queued. Steps held for too
 * long are set aside so the queue can go on.
 */
#include "genericswitcher/view/playback/PlaybackQueue.h"

#include "core/base/CLog.h"
#include "genericswitcher/event/PlaybackQueueEvent.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "genericswitcher/input/SceneObjectInputManager.h"
#include "genericswitcher/view/playback/PlaybackStep.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"
#include "wexmoorcommon/flash/TimerManager.h"

#include <vector>

namespace GenericSwitcher
{
namespace
{
// An open dialog takes the input for its own subtree; the steps behind it wait for the player.
bool IsDialogOpen()
{
    const SceneObjectInputManager* input = SceneObjectInput::mSceneObjectInputManager;
    return input != nullptr && input->GetCurrentHierarchyRoot() != nullptr;
}

PlaybackQueue::FStepObserver stepObserver = nullptr;

void Observe(const PlaybackStep& step, bool started)
{
    if (stepObserver != nullptr)
        stepObserver(step, started);
}
} // namespace

// One observer serves all queues; null turns observation off.
void PlaybackQueue::SetStepObserver(FStepObserver observer) { stepObserver = observer; }

PlaybackQueue::PlaybackQueue(Robotlegs::ServiceLocator& locator, int capacity)
    : Robotlegs::Actor(locator)
    , timers(locator.Resolve<Flash::TimerManager>())
    , blocking(false)
    , playing(false)
    , checkDepth(0)
    , pending(capacity)
    , running(capacity)
{
}

PlaybackQueue::~PlaybackQueue() { Clear(); }

void PlaybackQueue::Clear()
{
    // Taken out of the lists first: a step's destructor finds the queue already empty.
    std::vector<SP<PlaybackStep>> released;
    // The local vector keeps the steps alive until the function returns, after the flags have been
    // reset. No ended event is sent.
    for (StepList* list : {&pending, &running, &completed, &toDestroy})
    {
        for (SP<PlaybackStep>& step : *list)
        {
            RemoveListeners(*step);
            released.push_back(step);
            step = SP<PlaybackStep>();
        }
        list->Clear();
    }
    blocking = false;
    playing = false;
}

void PlaybackQueue::RemoveListeners(PlaybackStep& step)
{
    const CStringId* types[3] = {&PlaybackStepEvent::COMPLETE_AND_DESTROY, &PlaybackStepEvent::COMPLETE,
                                 &PlaybackStepEvent::DESTROY};
    for (int i = 0; i < 3; ++i)
    {
        // An id of 0 means nothing is registered. Resetting it afterwards makes a second call on
        // the same step do nothing.
        if (step.queueListenerIds[i] != 0)
            step.RemoveEventListener(*types[i], step.queueListenerIds[i]);
        step.queueListenerIds[i] = 0;
    }
}

// Null steps are ignored. The step may already be started, and may even have completed, by the
// time this returns.
void PlaybackQueue::QueuePlaybackStep(const SP<PlaybackStep>& step)
{
    if (step.IsNull())
        return;
    pending.PushBack(step);
    CheckPlaybackSteps();
}

void PlaybackQueue::Update(float frameSeconds)
{
    // A nonzero depth means this Update was called from inside a check, possibly from a step's own
    // Start, and releasing could then destroy a step whose code is still on the stack.
    if (checkDepth == 0)
        ReleaseToDestroy();
    CountHeldTime(frameSeconds);
    CheckPlaybackSteps();
}

void PlaybackQueue::ReleaseToDestroy()
{
    for (SP<PlaybackStep>& step : toDestroy)
    {
        RemoveListeners(*step);
        step = SP<PlaybackStep>();
    }
    toDestroy.Clear();
}

void PlaybackQueue::CountHeldTime(float frameSeconds)
{
    // Written as a negated comparison so that NaN is rejected along with zero and negative times.
    // While a dialog is open, no step's time is counted.
    if (!(frameSeconds > 0.0f) || running.GetSize() == 0 || IsDialogOpen())
        return;
    for (int i = 0; i < running.GetSize();)
    {
        PlaybackStep& step = *running[i];
        // Time spent waiting for the player is left out, but what was counted before is kept, so
        // the limit applies to the sum.
        if (!step.IsWaitingForPlayer())
            step.heldSeconds += frameSeconds;
        if (step.heldSeconds < MAX_HOLD_SECONDS)
        {
            ++i;
            continue;
        }
        CLog::Error("PlaybackQueue: %s has not completed after %.0f s; the queue goes on without it",
                    step.GetStepName(), static_cast<double>(MAX_HOLD_SECONDS));
        // The step goes to completed and not to toDestroy, because it may still be working. The
        // flag lets a late COMPLETE_AND_DESTROY find it there.
        step.releasedByQueue = true;
        completed.PushBack(running[i]);
        RemoveAt(running, i);
    }
    ClearBlockingIfIdle();
}

void PlaybackQueue::CheckPlaybackSteps()
{
    // Checks can nest: a step's Start or an event listener may queue another step, which runs a
    // check of its own.
    ++checkDepth;
    if (pending.GetSize() == 0)
    {
        if (playing && running.GetSize() == 0)
        {
            // Cleared before the event, so a listener that queues a new step starts a new round of
            // playback.
            playing = false;
            dispatcher->DispatchEvent(PlaybackQueueEvent(PlaybackQueueEvent::PLAYBACK_ENDED));
        }
        --checkDepth;
        return;
    }
    if (blocking)
    {
        --checkDepth;
        return;
    }

    // The batch is this check's own: a nested check started by one of its steps sees only
    // the queue's lists.
    StepList batch;
    while (pending.GetSize() > 0)
    {
        PlaybackStep& next = *pending[0];
        if (next.IsBlocking())
        {
            // With A and B non-blocking and C blocking, A and B form one batch and C stays
            // pending; a later check takes C once both have left the running list.
            if (running.GetSize() > 0 || batch.GetSize() > 0)
                break;
            blocking = true;
            batch.PushBack(pending[0]);
            RemoveAt(pending, 0);
            break;
        }
        batch.PushBack(pending[0]);
        RemoveAt(pending, 0);
    }
    if (batch.GetSize() == 0)
    {
        --checkDepth;
        return;
    }
    // Sent whenever a batch starts with nothing running, so it is sent again between two blocking
    // steps that follow each other without an ended event.
    if (running.GetSize() == 0)
    {
        playing = true;
        dispatcher->DispatchEvent(PlaybackQueueEvent(PlaybackQueueEvent::PLAYBACK_STARTED));
    }
    for (SP<PlaybackStep>& step : batch)
    {
        // Listed and listened to before Start, so a step that completes inside Start is found in
        // the running list and moved on.
        running.PushBack(step);
        step->queueListenerIds[0] =
            step->AddEventListener(PlaybackStepEvent::COMPLETE_AND_DESTROY,
                                   [this](const Flash::Event& e) { OnPlaybackStepCompleteAndDestroy(e); });
        step->queueListenerIds[1] = step->AddEventListener(PlaybackStepEvent::COMPLETE, [this](const Flash::Event& e)
                                                           { OnPlaybackStepComplete(e); });
        step->queueListenerIds[2] = step->AddEventListener(PlaybackStepEvent::DESTROY,
                                                           [this](const Flash::Event& e) { OnPlaybackStepDestroy(e); });
        Observe(*step, true);
        step->timers = timers;
        step->Start();
    }
    --checkDepth;
}

void PlaybackQueue::OnPlaybackStepCompleteAndDestroy(const Flash::Event& event)
{
    PlaybackStep& step = static_cast<const PlaybackStepEvent&>(event).GetPlaybackStep();
    Observe(step, false);
    // The usual case is a running step. One the queue had given up on is in completed instead, and
    // no longer affects blocking.
    if (RemovePlaybackStepFromListAndAddToAnother(step, running, toDestroy))
        ClearBlockingIfIdle();
    else if (step.releasedByQueue)
        RemovePlaybackStepFromListAndAddToAnother(step, completed, toDestroy);
}

void PlaybackQueue::OnPlaybackStepComplete(const Flash::Event& event)
{
    PlaybackStep& step = static_cast<const PlaybackStepEvent&>(event).GetPlaybackStep();
    // The step is kept in completed, possibly still finishing something, until its DESTROY event
    // or Clear, while the queue is free to go on.
    if (RemovePlaybackStepFromListAndAddToAnother(step, running, completed))
        ClearBlockingIfIdle();
}

void PlaybackQueue::OnPlaybackStepDestroy(const Flash::Event& event)
{
    PlaybackStep& step = static_cast<const PlaybackStepEvent&>(event).GetPlaybackStep();
    Observe(step, false);
    // Looks only in completed, so the step must have sent COMPLETE first or have been set aside by
    // the queue.
    RemovePlaybackStepFromListAndAddToAnother(step, completed, toDestroy);
}

void PlaybackQueue::ClearBlockingIfIdle()
{
    if (blocking && running.GetSize() == 0)
        blocking = false;
}

// Finds the step by address and returns false if source does not hold it. It is added to target
// before it leaves source, so a reference to it exists throughout.
bool PlaybackQueue::RemovePlaybackStepFromListAndAddToAnother(PlaybackStep& step, StepList& source, StepList& target)
{
    for (int i = 0; i < source.GetSize(); ++i)
    {
        if (source[i].Get() == &step)
        {
            target.PushBack(source[i]);
            RemoveAt(source, i);
            return true;
        }
    }
    return false;
}

void PlaybackQueue::RemoveAt(StepList& list, int index)
{
    list.RemoveElement(index);
    // The vacated slot would otherwise keep the last step alive until it is reused.
    list.GetData()[list.GetSize()] = SP<PlaybackStep>();
}
} // namespace GenericSwitcher
