// Frames in which nothing moves, with no screen: the main menu after its intro at 540 x 960,
// the shell's level 1 at 960 x 640 waiting for a swap, and the level map of 30 levels at rest
// at 540 x 960. Each frame runs the update and, as the host does, draws and finishes on the GL
// only when the picture changed (drawn "on_change"), or draws every frame ("always", as before
// the host asked); reported as CPU time of the whole process (llvmpipe's threads too) beside
// the game thread's, with the share of frames drawn.
#include "app/CAppInput.h"
#include "app/CAppUpdater.h"
#include "app/ILoadingScreen.h"
#include "app/IRootContext.h"
#include "benchsupport/FrameClock.h"
#include "core/base/CLog.h"
#include "core/gl/COglContext.h"
#include "core/platform/CFileFolders.h"
#include "core/platform/CHeadlessGLContext.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "map/MapContext.h"
#include "map/MapModule.h"
#include "map/MapStartupParameters.h"
#include "robotlegs/Context.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/FirstLevelSettings.h"
#include "shell/GrellContext.h"
#include "shell/IModule.h"
#include "shell/controller/ChangeToMapCommand.h"
#include "shell/model/ModuleModel.h"

#include <benchmark/benchmark.h>

#include <vector>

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

class CIdleApp
{
public:
    explicit CIdleApp(EScreen screen)
        : screenSize(screen == SCREEN_LEVEL ? Math::CVector2i(960, 640) : Math::CVector2i(540, 960))
        , gameSize(screenSize.x * 2, screenSize.y * 2)
        , input(gameSize, screenSize, SCREEN_ROTATION_0, false)
    {
        if (!gl.Init(screenSize.x, screenSize.y))
            return;
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        if (screen == SCREEN_LEVEL)
            FirstLevelSettings::Enable(FirstLevelSettings::DEFAULT_LEVEL_FILE, true, 11);
        context = new COglContext(OPENGL_ES_2_0);
        updater =
            new CAppUpdater(nullptr, &input, gameSize, screenSize, nullptr, CTextureManager::TEXTURE_RESOLUTION_LOW,
                            OPENGL_ES_2_0, context, PLATFORM_LINUX, 60, nullptr, nullptr, nullptr, nullptr);
        input.Initialize(updater, nullptr, nullptr, nullptr, nullptr);
        updater->UpdateProjection(gameSize, screenSize);
        frame.Advance(1.0f / 60.0f);
        for (int i = 0; i < 200 && !(updater->IsLoaded() && updater->GetLoadingScreen()->GetState() == 0); ++i)
            Frame(true);
        GrellContext* shell = dynamic_cast<GrellContext*>(updater->GetRootContext());
        if (shell == nullptr)
            return;
        if (screen == SCREEN_MAP)
        {
            ChangeToMapCommand change(shell->GetLocator());
            SP<MapStartupParameters> parameters = change.CreateStartupParameters();
            if (parameters->GetMapLevelDTOs().GetSize() == 0)
                AddMapLevels(*parameters);
            change.LoadAssetsAndSetModule(SP<IModule>(new MapModule(parameters)));
        }
        // Intros, slides and the level's opening play out; the level waits for its first swap.
        for (int i = 0; i < 600; ++i)
            Frame(true);
        ready = screen != SCREEN_LEVEL || Waiting();
    }
    ~CIdleApp()
    {
        delete updater;
        delete context;
        FirstLevelSettings::Disable();
    }

    // True when the frame was drawn.
    bool Frame(bool always)
    {
        updater->Update(frame);
        if (!updater->NeedsRender() && !always)
            return false;
        updater->Render();
        gl.Finish();
        return true;
    }
    bool Waiting() const
    {
        GrellContext* shell = dynamic_cast<GrellContext*>(updater->GetRootContext());
        ModuleModel* modules = shell != nullptr ? shell->GetLocator().Resolve<ModuleModel>() : nullptr;
        IModule* module = modules != nullptr ? modules->PeekCurrentModule() : nullptr;
        Robotlegs::Context* level = module != nullptr ? module->GetContext() : nullptr;
        GenericSwitcher::PlaybackQueue* queue =
            level != nullptr ? level->GetLocator().Resolve<GenericSwitcher::PlaybackQueue>() : nullptr;
        return queue != nullptr &&
               queue->GetPendingCount() + queue->GetRunningCount() + queue->GetCompletedCount() == 0;
    }

    Math::CVector2i screenSize;
    Math::CVector2i gameSize;
    CHeadlessGLContext gl;
    CAppInput input;
    COglContext* context = nullptr;
    CAppUpdater* updater = nullptr;
    CTimer frame;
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
    std::vector<double> frames;
    std::vector<double> processFrames;
    frames.reserve(20000);
    processFrames.reserve(20000);
    long long drawn = 0;
    for (auto _ : state)
    {
        const double start = FrameClock::ThreadSeconds();
        const double processStart = FrameClock::ProcessSeconds();
        drawn += app.Frame(always) ? 1 : 0;
        frames.push_back(FrameClock::ThreadSeconds() - start);
        processFrames.push_back(FrameClock::ProcessSeconds() - processStart);
    }
    FrameClock::Report(state, frames, "");
    FrameClock::Report(state, processFrames, "process_");
    state.counters["drawn_share"] =
        frames.empty() ? 0.0 : static_cast<double>(drawn) / static_cast<double>(frames.size());
}
} // namespace

BENCHMARK(IdleFrame)
    ->ArgNames({"screen", "on_change"})
    ->ArgsProduct({{SCREEN_MENU, SCREEN_LEVEL, SCREEN_MAP}, {0, 1}})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
