// The level map scrolled up and down at 540 x 960 pixels with no screen: the shell's map of 30
// levels after loading, its scroll position moved a little every frame as a finger would.
// Measures the game thread's CPU time of each frame's update and passes, finished on the GL,
// and counts the allocations of the frames in which the attached sections stayed the same.
// GRELL_MAP_SCREENSHOT=FILE writes the first measured frame as PNG.
#include "app/CAppInput.h"
#include "app/CAppUpdater.h"
#include "app/GorvaneCameras.h"
#include "app/ILoadingScreen.h"
#include "app/IRootContext.h"
#include "benchsupport/CountingAllocator.h"
#include "benchsupport/FrameClock.h"
#include "core/base/CLog.h"
#include "core/gl/COglContext.h"
#include "core/image/CPngWriter.h"
#include "core/platform/CFileFolders.h"
#include "core/platform/CHeadlessGLContext.h"
#include "map/MapContext.h"
#include "map/MapModule.h"
#include "map/MapStartupParameters.h"
#include "map/view/MapView.h"
#include "robotlegs/Context.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/FirstLevelSettings.h"
#include "shell/GrellContext.h"
#include "shell/IModule.h"
#include "shell/controller/ChangeToMapCommand.h"
#include "shell/model/ModuleModel.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace
{
const Math::CVector2i SCREEN(540, 960);
const Math::CVector2i GAME(1080, 1920);

const unsigned int LEVELS = 30;
const unsigned int LAST_UNLOCKED = 20;

// Friends at some levels (four at level 10), the player with two friends at the last unlocked.
SP<MapLevelUsersDTO> Users(unsigned int levelId, long long player)
{
    SP<MapLevelUsersDTO> users(new MapLevelUsersDTO());
    const unsigned int friends = levelId == 10 ? 4u : levelId % 5 == 0 || levelId == LAST_UNLOCKED ? 2u : 0u;
    for (unsigned int i = 0; i < friends; ++i)
    {
        users->pictureUrls.PushBack(SP<CString>(new CString("")));
        users->names.PushBack(SP<CString>(new CString("Friend")));
        users->userIds.PushBack(static_cast<long long>(1000 + levelId * 10 + i));
        users->canSendLife.PushBack(false);
    }
    if (levelId == LAST_UNLOCKED)
    {
        users->pictureUrls.PushBack(SP<CString>(new CString("")));
        users->names.PushBack(SP<CString>(new CString("Player")));
        users->userIds.PushBack(player);
        users->canSendLife.PushBack(false);
    }
    return users;
}

void AddLevels(MapStartupParameters& parameters)
{
    if (parameters.GetCurrentUserId() == 0)
        parameters.SetCurrentUserId(1);
    CVector<MapLevelDTO> levels;
    for (unsigned int id = 1; id <= LEVELS; ++id)
    {
        CVector<MapItemTargetDTO> targets;
        targets.PushBack(MapItemTargetDTO(1, 15));
        levels.PushBack(MapLevelDTO(id, id > LAST_UNLOCKED, 0, id < LAST_UNLOCKED ? 1 + id % 3 : 0,
                                    Users(id, parameters.GetCurrentUserId()), id == 14, targets,
                                    CVector<unsigned int>(), SP<MapToplistDTO>(), id == 4,
                                    SP<IMapGameModeConfigurationDTO>(),
                                    CString(id <= 10   ? "1"
                                            : id <= 20 ? "2"
                                                       : "3")));
    }
    parameters.SetMapLevelDTOs(levels);
    parameters.SetLastUnlockedLevelId(LAST_UNLOCKED);
}

class CMapApp
{
public:
    CMapApp() : input(GAME, SCREEN, SCREEN_ROTATION_0, false)
    {
        if (!gl.Init(SCREEN.x, SCREEN.y))
            return;
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        context = new COglContext(OPENGL_ES_2_0);
        updater = new CAppUpdater(nullptr, &input, GAME, SCREEN, nullptr, CTextureManager::TEXTURE_RESOLUTION_LOW,
                                  OPENGL_ES_2_0, context, PLATFORM_LINUX, 60, nullptr, nullptr, nullptr, nullptr);
        input.Initialize(updater, nullptr, nullptr, nullptr, nullptr);
        updater->UpdateProjection(GAME, SCREEN);
        frame.Advance(1.0f / 60.0f);
        for (int i = 0; i < 200 && !(updater->IsLoaded() && updater->GetLoadingScreen()->GetState() == 0); ++i)
            Frame();
        GrellContext* shell = dynamic_cast<GrellContext*>(updater->GetRootContext());
        if (shell == nullptr)
            return;
        // The shell's switch to the map, with 30 levels of its own when the shell has none (no
        // backend here).
        ChangeToMapCommand change(shell->GetLocator());
        SP<MapStartupParameters> parameters = change.CreateStartupParameters();
        if (parameters->GetMapLevelDTOs().GetSize() == 0)
            AddLevels(*parameters);
        change.LoadAssetsAndSetModule(SP<IModule>(new MapModule(parameters)));
        for (int i = 0; i < 120 && View() == nullptr; ++i)
            Frame();
        // The map settles (bars, progression) before it is measured.
        for (int i = 0; i < 300 && View() != nullptr; ++i)
            Frame();
        ready = View() != nullptr;
    }
    ~CMapApp()
    {
        delete updater;
        delete context;
    }

    void Frame()
    {
        updater->Update(frame);
        updater->Render();
        gl.Finish();
    }
    MapView* View() const
    {
        GrellContext* shell = dynamic_cast<GrellContext*>(updater->GetRootContext());
        ModuleModel* modules = shell != nullptr ? shell->GetLocator().Resolve<ModuleModel>() : nullptr;
        IModule* module = modules != nullptr ? modules->PeekCurrentModule() : nullptr;
        MapContext* map = module != nullptr ? dynamic_cast<MapContext*>(module->GetContext()) : nullptr;
        return map != nullptr ? map->GetMapView() : nullptr;
    }
    GorvaneCameras* Cameras() const
    {
        GrellContext* shell = dynamic_cast<GrellContext*>(updater->GetRootContext());
        return shell != nullptr ? shell->GetLocator().Resolve<GorvaneCameras>() : nullptr;
    }
    void Screenshot(const char* path)
    {
        std::vector<unsigned char> rgba(static_cast<size_t>(SCREEN.x) * SCREEN.y * 4);
        glReadPixels(0, 0, SCREEN.x, SCREEN.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        // GL rows start at the bottom.
        std::vector<unsigned char> flipped(rgba.size());
        const size_t row = static_cast<size_t>(SCREEN.x) * 4;
        for (int y = 0; y < SCREEN.y; ++y)
            std::copy(rgba.begin() + static_cast<long>(row * y), rgba.begin() + static_cast<long>(row * (y + 1)),
                      flipped.begin() + static_cast<long>(row * (SCREEN.y - 1 - y)));
        CPngWriter::Write(path, SCREEN.x, SCREEN.y, flipped.data());
    }
    // Which sections are attached, one bit each.
    unsigned int Attached() const
    {
        unsigned int bits = 0;
        for (int i = 0; i < View()->GetNumberOfSections() && i < 32; ++i)
            bits |= View()->IsSectionAttached(i) ? 1u << i : 0u;
        return bits;
    }

    CHeadlessGLContext gl;
    CAppInput input;
    COglContext* context = nullptr;
    CAppUpdater* updater = nullptr;
    CTimer frame;
    bool ready = false;
};

void MapScrollAt540x960(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_ERROR);
    CMapApp app;
    if (!app.ready || app.Cameras() == nullptr)
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context or no map");
        return;
    }
    const char* screenshot = std::getenv("GRELL_MAP_SCREENSHOT");
    if (screenshot != nullptr)
        app.Screenshot(screenshot);
    WexmoorCommon::ScrollZoomArea& area = app.Cameras()->mScrollingCamera.GetArea();
    // Up the whole map and back, 12 units a frame.
    const float step = 12.0f;
    float direction = 1.0f;
    std::vector<double> frames;
    std::vector<double> processFrames;
    frames.reserve(20000);
    processFrames.reserve(20000);
    long long steadyAllocations = 0;
    long long steadyFrames = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        Math::CVector2f position = area.GetPosition();
        position.y += step * direction;
        area.JumpTo(position, true);
        if (area.GetPosition().y != position.y)
            direction = -direction;
        const unsigned int attachedBefore = app.Attached();
        const long long allocationsBefore = CountedAllocations();
        state.ResumeTiming();
        const double start = FrameClock::ThreadSeconds();
        const double processStart = FrameClock::ProcessSeconds();
        app.Frame();
        frames.push_back(FrameClock::ThreadSeconds() - start);
        processFrames.push_back(FrameClock::ProcessSeconds() - processStart);
        state.PauseTiming();
        if (app.Attached() == attachedBefore)
        {
            steadyAllocations += CountedAllocations() - allocationsBefore;
            ++steadyFrames;
        }
        state.ResumeTiming();
    }
    FrameClock::Report(state, frames, "");
    FrameClock::Report(state, processFrames, "process_");
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["allocs_per_steady_frame"] =
        steadyFrames > 0 ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
}

BENCHMARK(MapScrollAt540x960)->Iterations(1200)->Unit(benchmark::kMillisecond);
} // namespace
