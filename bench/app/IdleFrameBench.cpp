// Frames in which nothing moves, with no screen: the main menu after its intro at 540 x 960,
// the shell's level 1 at 960 x 640 waiting for a swap, and the level map of 30 levels at rest
// at 540 x 960. Each frame runs the update and, as the host does, draws and finishes on the GL
// only when the picture changed (drawn "on_change"), or draws every frame ("always", as before
// the host asked); reported as CPU time of the whole process (llvmpipe's threads too) beside
// the game thread's, with the share of frames drawn.
#include "CHeadlessApp.h"
#include "benchsupport/FrameClock.h"
#include "core/base/CLog.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "map/MapStartupParameters.h"
#include "robotlegs/Context.h"
#include "robotlegs/ServiceLocator.h"

#include <benchmark/benchmark.h>

namespace
{
enum EScreen
{
    SCREEN_MENU = 0,
    SCREEN_LEVEL = 1,
    SCREEN_MAP = 2,
};

// Levels 1 to 30 of the map, the first 20 unlocked; no backend gives the shell any.
void AddMapLevels(MapStartupParameters& parameters)
{
    if (parameters.GetCurrentUserId() == 0)
        parameters.SetCurrentUserId(1);
    CVector<MapLevelDTO> levels;
    for (unsigned int id = 1; id <= 30; ++id)
    {
        CVector<MapItemTargetDTO> targets;
        targets.PushBack(MapItemTargetDTO(1, 15));
        levels.PushBack(MapLevelDTO(id, id > 20, 0, id < 20 ? 1 + id % 3 : 0,
                                    SP<MapLevelUsersDTO>(new MapLevelUsersDTO()), false, targets,
                                    CVector<unsigned int>(), SP<MapToplistDTO>(), false,
                                    SP<IMapGameModeConfigurationDTO>(), CString(id <= 10 ? "1" : "2")));
    }
    parameters.SetMapLevelDTOs(levels);
    parameters.SetLastUnlockedLevelId(20);
}

Math::CVector2i ScreenOf(EScreen screen)
{
    return screen == SCREEN_LEVEL ? Math::CVector2i(960, 640) : Math::CVector2i(540, 960);
}

class CIdleApp : public CHeadlessApp
{
public:
    // Every frame asks whether the picture changed, drawn or not.
    explicit CIdleApp(EScreen screen)
        : CHeadlessApp(ScreenOf(screen), Math::CVector2i(ScreenOf(screen).x * 2, ScreenOf(screen).y * 2))
    {
        if (!Start({.firstLevel = screen == SCREEN_LEVEL, .loading = DRAW_ALWAYS_ASKING}) || Shell() == nullptr)
            return;
        if (screen == SCREEN_MAP)
            OpenMap(AddMapLevels);
        // Intros, slides and the level's opening play out; the level waits for its first swap.
        for (int i = 0; i < 600; ++i)
            Frame(DRAW_ALWAYS_ASKING);
        ready = screen != SCREEN_LEVEL || Waiting();
    }

    bool Waiting() const
    {
        Robotlegs::Context* level = CurrentModule();
        GenericSwitcher::PlaybackQueue* queue =
            level != nullptr ? level->GetLocator().Resolve<GenericSwitcher::PlaybackQueue>() : nullptr;
        return queue != nullptr &&
               queue->GetPendingCount() + queue->GetRunningCount() + queue->GetCompletedCount() == 0;
    }

    bool ready = false;
};

// Arguments: the screen, and 1 to draw only on change (0: every frame).
void IdleFrame(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_ERROR);
    CIdleApp app(static_cast<EScreen>(state.range(0)));
    if (!app.ready)
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context or no screen");
        return;
    }
    const bool always = state.range(1) == 0;
    // Drawing on change draws only the part that changed, as the headless host does.
    app.updater->SetPictureKept(!always);
    const CHeadlessApp::EDraw draw = always ? CHeadlessApp::DRAW_ALWAYS_ASKING : CHeadlessApp::DRAW_ON_CHANGE;
    FrameClock::CFrameTimes times;
    long long drawn = 0;
    for (auto _ : state)
    {
        times.Start();
        drawn += app.Frame(draw) ? 1 : 0;
        times.Stop();
    }
    times.Report(state);
    state.counters["drawn_share"] =
        times.Count() == 0 ? 0.0 : static_cast<double>(drawn) / static_cast<double>(times.Count());
}
} // namespace

BENCHMARK(IdleFrame)
    ->ArgNames({"screen", "on_change"})
    ->ArgsProduct({{SCREEN_MENU, SCREEN_LEVEL, SCREEN_MAP}, {0, 1}})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
