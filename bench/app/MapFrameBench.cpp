// The level map scrolled up and down at 540 x 960 pixels with no screen: the shell's map of 30
// levels after loading, its scroll position moved a little every frame as a finger would.
// Measures the game thread's CPU time of each frame's update and passes, finished on the GL,
// and counts the allocations of the frames in which the attached sections stayed the same.
// GRELL_MAP_SCREENSHOT=FILE writes the first measured frame as PNG.
#include "CHeadlessApp.h"
#include "app/GorvaneCameras.h"
#include "benchsupport/CountingAllocator.h"
#include "benchsupport/FrameClock.h"
#include "core/base/CLog.h"
#include "core/image/CPngWriter.h"
#include "map/MapContext.h"
#include "map/MapStartupParameters.h"
#include "map/view/MapView.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/GrellContext.h"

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

class CMapApp : public CHeadlessApp
{
public:
    CMapApp() : CHeadlessApp(SCREEN, GAME)
    {
        // The shell's switch to the map, with 30 levels of its own.
        if (!Start({}) || !OpenMap(AddLevels))
            return;
        for (int i = 0; i < 120 && View() == nullptr; ++i)
            Frame();
        // The map settles (bars, progression) before it is measured.
        for (int i = 0; i < 300 && View() != nullptr; ++i)
            Frame();
        ready = View() != nullptr;
    }

    MapView* View() const
    {
        MapContext* map = dynamic_cast<MapContext*>(CurrentModule());
        return map != nullptr ? map->GetMapView() : nullptr;
    }
    GorvaneCameras* Cameras() const
    {
        GrellContext* shell = Shell();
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
    FrameClock::CFrameTimes times;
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
        times.Start();
        app.Frame();
        times.Stop();
        state.PauseTiming();
        if (app.Attached() == attachedBefore)
        {
            steadyAllocations += CountedAllocations() - allocationsBefore;
            ++steadyFrames;
        }
        state.ResumeTiming();
    }
    times.Report(state);
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["allocs_per_steady_frame"] =
        steadyFrames > 0 ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
}

BENCHMARK(MapScrollAt540x960)->Iterations(1200)->Unit(benchmark::kMillisecond);
} // namespace
