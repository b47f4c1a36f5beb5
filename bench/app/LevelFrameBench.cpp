// The frame loop while a level is played at 960 x 640 pixels with no screen: the shell's level
// 1 after loading with a fixed seed, the hinted swap made by a scripted finger whenever the
// board waits for a move (outside the timing). Measures the game thread's CPU time of each
// frame's update and passes, finished on the GL; the 99th percentile of the frames is reported
// as p99_ms beside the mean. Two more runs split the level's frames: the board waiting for a
// swap that never comes, and only the frames in which a swap's cascade plays. Also a size change
// of the same level screen, between landscape and portrait: every view laid out again, the
// cameras and the touch scaling updated.
#include "app/CAppInput.h"
#include "app/CAppUpdater.h"
#include "app/ILoadingScreen.h"
#include "app/IRootContext.h"
#include "benchsupport/FrameClock.h"
#include "core/base/CLog.h"
#include "core/gl/COglContext.h"
#include "core/platform/CFileFolders.h"
#include "core/platform/CHeadlessGLContext.h"
#include "genericswitcher/event/SwappableClickedEvent.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/PossibleSwapsModel.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "robotlegs/Context.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/FirstLevelSettings.h"
#include "shell/GrellContext.h"
#include "shell/IModule.h"
#include "shell/model/ModuleModel.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
const Math::CVector2i SCREEN(960, 640);
const Math::CVector2i GAME(1920, 1280);

class CLevelApp
{
public:
    CLevelApp() : input(GAME, SCREEN, SCREEN_ROTATION_0, false)
    {
        if (!gl.Init(SCREEN.x, SCREEN.y))
            return;
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        FirstLevelSettings::Enable(FirstLevelSettings::DEFAULT_LEVEL_FILE, true, 11);
        context = new COglContext(OPENGL_ES_2_0);
        updater = new CAppUpdater(nullptr, &input, GAME, SCREEN, nullptr, CTextureManager::TEXTURE_RESOLUTION_LOW,
                                  OPENGL_ES_2_0, context, PLATFORM_LINUX, 60, nullptr, nullptr, nullptr, nullptr);
        input.Initialize(updater, nullptr, nullptr, nullptr, nullptr);
        updater->UpdateProjection(GAME, SCREEN);
        frame.Advance(1.0f / 60.0f);
        for (int i = 0; i < 200 && !(updater->IsLoaded() && updater->GetLoadingScreen()->GetState() == 0); ++i)
            Frame();
        ready = Level() != nullptr;
    }
    ~CLevelApp()
    {
        delete updater;
        delete context;
        FirstLevelSettings::Disable();
    }

    void Frame()
    {
        updater->Update(frame);
        if (onChange && !updater->NeedsRender())
            return;
        updater->Render();
        gl.Finish();
    }
    // Drawn as the headless host draws: only frames whose picture changed, and only the part
    // that changed (the framebuffer keeps the last picture).
    void DrawOnChange()
    {
        onChange = true;
        updater->SetPictureKept(true);
    }
    Robotlegs::Context* Level() const
    {
        GrellContext* shell = dynamic_cast<GrellContext*>(updater->GetRootContext());
        ModuleModel* modules = shell != nullptr ? shell->GetLocator().Resolve<ModuleModel>() : nullptr;
        IModule* module = modules != nullptr ? modules->PeekCurrentModule() : nullptr;
        return module != nullptr ? module->GetContext() : nullptr;
    }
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

    CHeadlessGLContext gl;
    CAppInput input;
    COglContext* context = nullptr;
    CAppUpdater* updater = nullptr;
    CTimer frame;
    bool ready = false;
    bool onChange = false;
};

// Each timed frame's cost to the game thread and to the whole process, reported together.
struct SFrameTimes
{
    SFrameTimes()
    {
        frames.reserve(20000);
        processFrames.reserve(20000);
    }

    // Runs one frame; keeps its times when asked to.
    void Frame(CLevelApp& app, bool keep = true)
    {
        const double start = FrameClock::ThreadSeconds();
        const double processStart = FrameClock::ProcessSeconds();
        app.Frame();
        if (!keep)
            return;
        frames.push_back(FrameClock::ThreadSeconds() - start);
        processFrames.push_back(FrameClock::ProcessSeconds() - processStart);
    }

    void Report(benchmark::State& state, const CLevelApp& app) const
    {
        FrameClock::Report(state, frames, "");
        FrameClock::Report(state, processFrames, "process_");
        state.counters["partial_frames"] = app.updater->GetPartialFrames();
    }

    std::vector<double> frames;
    std::vector<double> processFrames;
};

void LevelFrameAt960x640(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_ERROR);
    CLevelApp app;
    if (!app.ready)
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context or no level");
        return;
    }
    if (state.range(0) != 0)
        app.DrawOnChange();
    SFrameTimes times;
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
        times.Frame(app);
    }
    times.Report(state, app);
    state.counters["moves"] = moves;
}

// The board at rest: no move is ever made, so every frame waits for a swap.
void LevelWaitingAt960x640(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_ERROR);
    CLevelApp app;
    if (!app.ready)
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context or no level");
        return;
    }
    if (state.range(0) != 0)
        app.DrawOnChange();
    SFrameTimes times;
    for (auto _ : state)
    {
        times.Frame(app);
    }
    times.Report(state, app);
}

// Cascades only: the hinted swap is made whenever the board waits, and only the frames that
// begin with the swap's playback running are counted.
void LevelCascadeAt960x640(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_ERROR);
    CLevelApp app;
    if (!app.ready)
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context or no level");
        return;
    }
    if (state.range(0) != 0)
        app.DrawOnChange();
    SFrameTimes times;
    int moves = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const bool waiting = app.Waiting();
        if (waiting)
            moves += app.Move() ? 1 : 0;
        state.ResumeTiming();
        times.Frame(app, !waiting);
    }
    times.Report(state, app);
    state.counters["moves"] = moves;
    state.counters["cascade_frames"] = static_cast<double>(times.frames.size());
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
