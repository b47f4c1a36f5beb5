/*
 * Drives a playback queue with scripted steps and compares the one log that collects the queue's
 * STARTED and ENDED notices and the steps' own start lines. A step starts inside the queueing call
 * when nothing holds it back; otherwise it waits for a later Update, which also releases ended
 * steps. Tests end steps by hand, so that Complete, which lets others go on, and Destroy, which
 * finishes the step, can be told apart.
 */
#include "genericswitcher/view/playback/PlaybackQueue.h"

#include "core/base/SP.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "coretest/LogCapture.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "genericswitcher/input/SceneObjectInputManager.h"
#include "wexmoorcommon/flash/TimerManager.h"
#include "wexmoorswitchertest/PlaybackFixtures.h"

#include <gtest/gtest.h>

#include <memory>

using GenericSwitcher::PlaybackQueue;
using GenericSwitchertest::PlaybackContext;
using GenericSwitchertest::ScriptedStep;
using Log = std::vector<std::string>;

namespace
{
struct QueueFixture : ::testing::Test
{
    QueueFixture() : queue(new PlaybackQueue(context.locator)) {}

    SP<ScriptedStep> Step(const std::string& name, bool blocking = false,
                          std::function<void(ScriptedStep&)> onStart = {})
    {
        return SP<ScriptedStep>(new ScriptedStep(context.log, name, blocking, std::move(onStart)));
    }
    void Queue(const SP<ScriptedStep>& step) { queue->QueuePlaybackStep(SP<GenericSwitcher::PlaybackStep>(step)); }

    // Declared before the queue because the queue's constructor reads context.locator; destruction
    // in reverse order then frees the queue while the context still exists.
    PlaybackContext context;
    std::unique_ptr<PlaybackQueue> queue;
};
} // namespace

TEST_F(QueueFixture, ConsecutiveNonBlockingStepsStartAtOnceWithOnePlaybackStarted)
{
    Queue(Step("A"));
    Queue(Step("B"));
    Queue(Step("C"));
    EXPECT_EQ(context.log, (Log{"STARTED", "start A", "start B", "start C"}));
    EXPECT_EQ(queue->GetRunningCount(), 3);
}

TEST_F(QueueFixture, BlockingStepWaitsForThoseBeforeItAndHoldsThoseAfterIt)
{
    SP<ScriptedStep> a = Step("A");
    SP<ScriptedStep> b = Step("B", true);
    SP<ScriptedStep> c = Step("C");
    Queue(a);
    Queue(b);
    Queue(c);
    // B needs the queue to itself, so it waits for A; C could run beside A but must not overtake
    // B.
    EXPECT_EQ(context.log, (Log{"STARTED", "start A"}));

    a->CompleteAndDestroy();
    EXPECT_EQ(context.log.size(), 2u) << "nothing starts inside the listener";
    queue->Update();
    EXPECT_EQ(context.log.back(), "start B");
    queue->Update();
    EXPECT_EQ(context.log.back(), "start B");

    b->CompleteAndDestroy();
    queue->Update();
    // Each step starts only once nothing else runs, hence a STARTED before each. No ENDED comes
    // between them, because the Update that finds one step gone starts the next.
    EXPECT_EQ(context.log, (Log{"STARTED", "start A", "STARTED", "start B", "STARTED", "start C"}));
}

TEST_F(QueueFixture, BlockingStepEndingInsideStartLeavesTheNextForTheNextCheck)
{
    // B is over before its queueing call returns, so C needs no Update and starts from its own
    // queueing call.
    Queue(Step("B", true, [](ScriptedStep& s) { s.CompleteAndDestroy(); }));
    EXPECT_FALSE(queue->IsBlocked());
    Queue(Step("C"));
    EXPECT_EQ(context.log, (Log{"STARTED", "start B", "STARTED", "start C"}));
}

TEST_F(QueueFixture, CompleteLetsLaterStepsStartWhileTheStepStillAnimates)
{
    bool alive = true;
    SP<ScriptedStep> b = Step("B", true);
    // The step clears this flag when it is freed, which shows its lifetime without holding a
    // reference to it.
    b->alive = &alive;
    Queue(b);
    Queue(Step("C"));
    b->Complete();
    queue->Update();
    EXPECT_EQ(context.log.back(), "start C");
    EXPECT_EQ(queue->GetCompletedCount(), 1);

    ScriptedStep* raw = b.Get();
    b = SP<ScriptedStep>();
    EXPECT_TRUE(alive) << "the queue holds a completed step until it is destroyed";
    raw->Destroy();
    queue->Update();
    EXPECT_FALSE(alive);
}

namespace
{
// The observer is a plain function with no context argument, so it reaches the log through this
// pointer, which must be set before a step is observed.
Log* observed = nullptr;

void Observe(const GenericSwitcher::PlaybackStep& step, bool started)
{
    observed->push_back(std::string(started ? "observed start " : "observed end ") +
                        static_cast<const ScriptedStep&>(step).name);
}
} // namespace

// A trace hears each step once as it starts, before its own start runs, and once as it ends,
// whichever way it ends; a step that only completes has not ended yet.
TEST_F(QueueFixture, TheStepObserverHearsEachStartAndEachEndOnce)
{
    observed = &context.log;
    PlaybackQueue::SetStepObserver(&Observe);
    SP<ScriptedStep> a = Step("A", true);
    SP<ScriptedStep> b = Step("B");
    Queue(a);
    Queue(b);
    // Completing A lifts its block, so the Update starts B, but A's end is heard only at Destroy.
    // That is why B's end comes first in the log.
    a->Complete();
    queue->Update();
    b->CompleteAndDestroy();
    a->Destroy();
    queue->Update();
    // The observer is static and would outlast this test's log, so it must be removed here; C then
    // starts unheard.
    PlaybackQueue::SetStepObserver(nullptr);
    Queue(Step("C"));
    EXPECT_EQ(context.log, (Log{"STARTED", "observed start A", "start A", "STARTED", "observed start B", "start B",
                                "observed end B", "observed end A", "ENDED", "STARTED", "start C"}));
}

TEST_F(QueueFixture, PlaybackEndedIsSentOnceAfterPlaying)
{
    SP<ScriptedStep> a = Step("A");
    Queue(a);
    queue->Update();
    a->Complete();
    queue->Update();
    queue->Update();
    EXPECT_EQ(context.log, (Log{"STARTED", "start A", "ENDED"})) << "a completed step does not keep the queue playing";
    EXPECT_FALSE(queue->IsPlaying());
}

TEST_F(QueueFixture, StepStaysAliveThroughTheCallbackThatEndsItEvenWhenItQueuesMore)
{
    bool alive = true;
    SP<ScriptedStep> a = Step("A");
    a->alive = &alive;
    Queue(a);
    ScriptedStep* raw = a.Get();
    a = SP<ScriptedStep>();

    // As a tween's completion callback would: end the step, then queue a follow-up, then
    // still use the step.
    raw->CompleteAndDestroy();
    Queue(Step("B"));
    Queue(Step("C"));
    EXPECT_TRUE(alive);
    // Uses the step's own name and log reference: had queueing B or C released the step, this
    // would read freed memory. Only the Update below may free it.
    raw->log.push_back("after " + raw->name);
    queue->Update();
    EXPECT_FALSE(alive);
    EXPECT_EQ(context.log.back(), "after A");
}

TEST_F(QueueFixture, StepThatNeverEndsStopsHoldingTheQueueAfterTheBoundAndIsLogged)
{
    LogCapture capture(CLog::LEVEL_ERROR);
    bool alive = true;
    SP<ScriptedStep> stuck = Step("stuck", true);
    stuck->alive = &alive;
    Queue(stuck);
    Queue(Step("next"));
    ScriptedStep* raw = stuck.Get();
    stuck = SP<ScriptedStep>();

    const float frame = 1.0f / 30.0f;
    // Stops one second short of the bound; the 60 frames that follow add 2 s and so pass it by
    // about a second.
    for (float t = 0.0f; t < PlaybackQueue::MAX_HOLD_SECONDS - 1.0f; t += frame)
        queue->Update(frame);
    EXPECT_EQ(context.log.back(), "start stuck");
    for (int i = 0; i < 60; ++i)
        queue->Update(frame);
    EXPECT_EQ(context.log.back(), "start next");
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_TRUE(capture.Contains("ScriptedStep"));

    EXPECT_TRUE(alive) << "never freed early";
    raw->CompleteAndDestroy();
    queue->Update(frame);
    EXPECT_FALSE(alive);
}

TEST_F(QueueFixture, TimeWaitingForThePlayerOrBehindADialogDoesNotCount)
{
    GenericSwitcher::SceneObjectInputManager input;
    GenericSwitcher::SceneObjectInput::SetSceneObjectInputManager(&input);
    CSceneObject dialog(nullptr, -1, 0);

    SP<ScriptedStep> waiting = Step("waiting", true);
    Queue(waiting);
    Queue(Step("next"));
    waiting->WaitForPlayer(true);
    for (int i = 0; i < 100; ++i)
        queue->Update(1.0f);
    waiting->WaitForPlayer(false);
    input.EnableInputForSceneObjectHierarchyOnly(&dialog);
    for (int i = 0; i < 100; ++i)
        queue->Update(1.0f);
    EXPECT_EQ(context.log.back(), "start waiting");

    input.PopSceneObjectHierarchy();
    // 25 s of unhindered running pass the bound, so if either stretch of 100 s had counted, the
    // next step would have started before the check above.
    for (int i = 0; i < 25; ++i)
        queue->Update(1.0f);
    EXPECT_EQ(context.log.back(), "start next");
    // The manager is a local, so the static pointer to it must be cleared before it goes out of
    // scope.
    GenericSwitcher::SceneObjectInput::SetSceneObjectInputManager(nullptr);
}

TEST_F(QueueFixture, TearingTheLevelDownMidAnimationCallsIntoNoFreedStep)
{
    int fired = 0;
    SP<ScriptedStep> a = Step("A", false,
                              [&fired](ScriptedStep& s)
                              {
                                  s.Delay(0.5f,
                                          [&s, &fired]()
                                          {
                                              ++fired;
                                              s.CompleteAndDestroy();
                                          });
                              });
    SP<ScriptedStep> held = Step("held");
    Queue(a);
    Queue(held);
    a = SP<ScriptedStep>();
    // The queue held the last reference to A, so A is freed here with its 0.5 s delay still
    // pending. The 1 s frame below passes that time: unless the delay went with the step, its
    // callback would use a dangling reference.
    queue.reset();

    CTimer frame;
    frame.Advance(1.0f);
    Flash::TimerManager::Get().Update(frame);
    EXPECT_EQ(fired, 0);
    held->CompleteAndDestroy(); // the freed queue no longer listens
}
