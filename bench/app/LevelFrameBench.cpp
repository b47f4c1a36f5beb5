// The frame loop while a level is played at 960 x 640 pixels with no screen: the shell's level
// 1 after loading with a fixed seed, the hinted swap made by a scripted finger whenever the
// board waits for a move (outside the timing). Measures the game thread's CPU time of each
// frame's update and passes, finished on the GL; the 99th percentile of the frames is reported
// as p99_ms beside the mean. Two more runs split the level's frames: the board waiting for a
// swap that never comes, and only the frames in which a swap's cascade plays. Also a size change
// of the same level screen, between landscape and portrait: every view laid out again, the
// cameras and the touch scaling updated.
#include "CHeadlessApp.h"
#include "benchsupport/FrameClock.h"
#include "core/base/CLog.h"
#include "genericswitcher/event/SwappableClickedEvent.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/PossibleSwapsModel.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "robotlegs/Context.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
const Math::CVector2i SCREEN(960, 640);
const Math::CVector2i GAME(1920, 1280);

class CLevelApp : public CHeadlessApp
{
public:
    CLevelApp() : CHeadlessApp(SCREEN, GAME) { ready = Start({.firstLevel = true}) && Level() != nullptr; }

    void Frame() { CHeadlessApp::Frame(onChange ? DRAW_ON_CHANGE : DRAW_ALWAYS); }
    // Drawn as the headless host draws: only frames whose picture changed, and only the part
    // that changed (the framebuffer keeps the last picture).
    void DrawOnChange()
    {
        onChange = true;
        updater->SetPictureKept(true);
    }
    Robotlegs::Context* Level() const { return CurrentModule(); }
    // The board waits for a move when nothing plays.
    bool Waiting() const
    {
        GenericSwitcher::PlaybackQueue* queue = Level()->GetLocator().Resolve<GenericSwitcher::PlaybackQueue>();
        return queue == nullptr ||
               queue->GetPendingCount() + queue->GetRunningCount() + queue->GetCompletedCount() == 0;
    }
    // The hint's two taps, as the board's touches give them.
    bool Move()
    {
        Robotlegs::ServiceLocator& locator = Level()->GetLocator();
        GenericSwitcher::PossibleSwapsModel* swaps = locator.Resolve<GenericSwitcher::PossibleSwapsModel>();
        const SP<GenericSwitcher::PossibleSwap> swap =
            swaps != nullptr ? swaps->GetHint() : SP<GenericSwitcher::PossibleSwap>();
        if (swap.IsNull())
            return false;
        Flash::IEventDispatcher* dispatcher = Level()->GetEventDispatcher();
        dispatcher->DispatchEvent(GenericSwitcher::SwappableClickedEvent(
            GenericSwitcher::SwappableClickedEvent::CLICKED, swap->GetSwappable()));
        dispatcher->DispatchEvent(GenericSwitcher::SwappableClickedEvent(
            GenericSwitcher::SwappableClickedEvent::CLICKED, swap->GetNeighbour()));
        return true;
    }

    bool ready = false;
    bool onChange = false;
};

// Skips a run without a level; draws as the argument on_change asks.
bool Prepare(benchmark::State& state, CLevelApp& app)
{
    if (!app.ready)
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context or no level");
        return false;
    }
    if (state.range(0) != 0)
        app.DrawOnChange();
    return true;
}

// Each frame's cost to the game thread and to the whole process, and the frames drawn in part.
void Report(benchmark::State& state, const FrameClock::CFrameTimes& times, const CLevelApp& app)
{
    times.Report(state);
    state.counters["partial_frames"] = app.updater->GetPartialFrames();
}

void LevelFrameAt960x640(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_ERROR);
    CLevelApp app;
    if (!Prepare(state, app))
        return;
    FrameClock::CFrameTimes times;
    int moves = 0;
    for (auto _ : state)
    {
        if (app.Waiting())
        {
            state.PauseTiming();
            // A level that has ended plays on no more: the frames still run.
            moves += app.Move() ? 1 : 0;
            state.ResumeTiming();
        }
        times.Start();
        app.Frame();
        times.Stop();
    }
    Report(state, times, app);
    state.counters["moves"] = moves;
}

// The board at rest: no move is ever made, so every frame waits for a swap.
void LevelWaitingAt960x640(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_ERROR);
    CLevelApp app;
    if (!Prepare(state, app))
        return;
    FrameClock::CFrameTimes times;
    for (auto _ : state)
    {
        times.Start();
        app.Frame();
        times.Stop();
    }
    Report(state, times, app);
}

// Cascades only: the hinted swap is made whenever the board waits, and only the frames that
// begin with the swap's playback running are counted.
void LevelCascadeAt960x640(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_ERROR);
    CLevelApp app;
    if (!Prepare(state, app))
        return;
    FrameClock::CFrameTimes times;
    int moves = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const bool waiting = app.Waiting();
        if (waiting)
            moves += app.Move() ? 1 : 0;
        state.ResumeTiming();
        // Every frame runs timed; only the cascade's are kept.
        times.Start();
        app.Frame();
        if (!waiting)
            times.Stop();
    }
    Report(state, times, app);
    state.counters["moves"] = moves;
    state.counters["cascade_frames"] = static_cast<double>(times.Count());
}

// Argument on_change: 0 draws every frame whole, 1 as the headless host draws.
BENCHMARK(LevelFrameAt960x640)->ArgName("on_change")->Arg(0)->Arg(1)->Iterations(1800)->Unit(benchmark::kMillisecond);
BENCHMARK(LevelWaitingAt960x640)->ArgName("on_change")->Arg(0)->Arg(1)->Iterations(900)->Unit(benchmark::kMillisecond);
BENCHMARK(LevelCascadeAt960x640)->ArgName("on_change")->Arg(0)->Arg(1)->Iterations(1800)->Unit(benchmark::kMillisecond);

// What a resized window costs the game thread, as CGame passes it on: the touch router, the
// projection, then every view's layouts. Each change is followed by a frame (outside the timing),
// so that the scene is drawn at each size as a resized window would be.
void LevelScreenSizeChange(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_ERROR);
    CLevelApp app;
    if (!app.ready)
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context or no level");
        return;
    }
    const Math::CVector2i screens[] = {Math::CVector2i(SCREEN.y, SCREEN.x), SCREEN};
    const Math::CVector2i games[] = {Math::CVector2i(GAME.y, GAME.x), GAME};
    std::vector<double> changes;
    changes.reserve(2000);
    int next = 0;
    for (auto _ : state)
    {
        const double start = FrameClock::ThreadSeconds();
        app.input.OnScreenSizeUpdated(games[next], screens[next]);
        app.updater->UpdateProjection(games[next], screens[next]);
        app.updater->ScreenSizeChanged(games[next]);
        changes.push_back(FrameClock::ThreadSeconds() - start);
        state.PauseTiming();
        app.Frame();
        next = 1 - next;
        state.ResumeTiming();
    }
    FrameClock::Report(state, changes, "");
}

BENCHMARK(LevelScreenSizeChange)->Iterations(400)->Unit(benchmark::kMillisecond);
} // namespace
