// A cascade-heavy move as the level plays it: 400 steps queued at once (a blocking swap, then
// removals, creations and falls) over 64 pieces, each non-blocking step adding a 0.25 s tween
// to its piece and ending with it, so about 300 tweens wait or run at a time. Reports the CPU
// time of one frame of the queue and the timelines (with the tracks they drive) and the
// allocations of the queue's update while nothing starts.
#include "benchsupport/CountingAllocator.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/base/CLog.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "genericswitcher/view/playback/Timeline.h"
#include "genericswitcher/view/playback/TimelineBasedPlaybackStep.h"
#include "genericswitcher/view/playback/TimelineManager.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"
#include "wexmoorswitchertest/PlaybackFixtures.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace GenericSwitcher;

namespace
{
const int PIECES = 64;
const int STEPS = 400;
const float FRAME = 1.0f / 60.0f;

// Moves its piece one tile down and ends when the tween does.
class FallStep : public TimelineBasedPlaybackStep
{
public:
    FallStep(TimelineManager& manager, CSceneObject& piece, unsigned int id, bool blocking)
        : TimelineBasedPlaybackStep(manager, blocking), piece(piece), id(id)
    {
    }
    void Start() override
    {
        const Math::CVector3f from = piece.GetTransformation().translation;
        TweenTransformationAnimationBuilder builder;
        builder.SetTranslation(from, Math::CVector3f(from.x, from.y + 1.0f, from.z))
            .SetDuration(0.25f)
            .SetOnComplete([this]() { DispatchStepEvent(PlaybackStepEvent::COMPLETE_AND_DESTROY); });
        AddTween(id, piece, builder.Build());
    }

private:
    CSceneObject& piece;
    unsigned int id;
};

struct SLevel
{
    SLevel() : queue(context.locator), timelines(context.locator), root(nullptr, -1, 0)
    {
        for (int i = 0; i < PIECES; ++i)
            pieces.emplace_back(new CSceneObject(&root, -1, 0));
    }
    ~SLevel()
    {
        // The pieces go before the root.
        pieces.clear();
    }

    void QueueMove()
    {
        for (int i = 0; i < STEPS; ++i)
        {
            const int piece = i % PIECES;
            queue.QueuePlaybackStep(SP<PlaybackStep>(
                new FallStep(timelines, *pieces[piece], static_cast<unsigned int>(piece + 1), i == 0)));
        }
    }
    int QueuedTweens() const
    {
        int count = 0;
        for (int i = 1; i <= PIECES; ++i)
        {
            if (SP<Timeline> timeline = timelines.GetTimeline(static_cast<unsigned int>(i)))
                count += timeline->GetQueuedCount();
        }
        return count;
    }
    void Frame()
    {
        timer.Advance(FRAME);
        CSceneObjectAnimations::Update(&root, FRAME);
        queue.Update(FRAME);
        timelines.Update(timer);
        CSceneObjectAnimations::UpdateTransformation(&root);
    }
    bool Idle() const { return queue.GetPendingCount() == 0 && queue.GetRunningCount() == 0; }

    GenericSwitchertest::PlaybackContext context;
    PlaybackQueue queue;
    TimelineManager timelines;
    CSceneObject root;
    std::vector<std::unique_ptr<CSceneObject>> pieces;
    CTimer timer;
};

// One frame per iteration; a new move is queued (untimed) whenever the last one has played.
void BM_CascadeFrame(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_ERROR);
    SLevel level;
    // One move played apart first: the most tweens at a time and the slowest frame (the one
    // that starts the 399 steps behind the swap).
    level.QueueMove();
    int peakTweens = 0;
    double slowestMicroseconds = 0.0;
    while (!level.Idle())
    {
        const auto start = std::chrono::steady_clock::now();
        level.Frame();
        const double elapsed =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        slowestMicroseconds = elapsed > slowestMicroseconds ? elapsed : slowestMicroseconds;
        const int tweens = level.QueuedTweens();
        peakTweens = tweens > peakTweens ? tweens : peakTweens;
    }
    level.QueueMove();
    long long frames = 0;
    long long moves = 1;
    for (auto _ : state)
    {
        level.Frame();
        ++frames;
        if (level.Idle())
        {
            state.PauseTiming();
            level.QueueMove();
            ++moves;
            state.ResumeTiming();
        }
    }
    state.counters["peak_tweens"] = peakTweens;
    state.counters["slowest_frame_us"] = slowestMicroseconds;
    state.counters["frames_per_move"] = static_cast<double>(frames) / static_cast<double>(moves);
}
BENCHMARK(BM_CascadeFrame)->Unit(benchmark::kMicrosecond);

// The queue's update while 300 steps run and nothing starts: no allocation.
void BM_QueueUpdateWhileNothingStarts(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_ERROR);
    SLevel level;
    // Steps that wait for the player: counted every update, never given up on.
    for (int i = 0; i < 300; ++i)
    {
        SP<GenericSwitchertest::ScriptedStep> step(new GenericSwitchertest::ScriptedStep(level.context.log, ""));
        step->WaitForPlayer(true);
        level.queue.QueuePlaybackStep(SP<PlaybackStep>(step));
    }
    level.queue.Update(FRAME);
    const long long before = CountedAllocations();
    long long updates = 0;
    for (auto _ : state)
    {
        level.queue.Update(FRAME);
        ++updates;
    }
    state.counters["allocations_per_update"] =
        static_cast<double>(CountedAllocations() - before) / static_cast<double>(updates);
}
BENCHMARK(BM_QueueUpdateWhileNothingStarts);
} // namespace
