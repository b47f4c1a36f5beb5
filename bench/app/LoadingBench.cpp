// Cold start of the driver on the headless context (llvmpipe), from its construction to the
// loaded flag, over a bundle that holds the shipped resources and, generated, every scene and
// layout file the scene registry names (a few KB each): each load step's time (the waiting
// frames are not steps), the whole run as CPU time of the process; and copies per second of a
// typical scene made by the asset manager from its parsed document.
#include "app/AssetManager.h"
#include "app/CAppUpdater.h"
#include "app/NotifierLoader.h"
#include "app/SceneRegistry.h"
#include "core/base/CLog.h"
#include "core/gl/COglContext.h"
#include "core/platform/CFileFolders.h"
#include "core/platform/CHeadlessGLContext.h"
#include "core/platform/CTime.h"
#include "core/sceneloading/CSceneLoader.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace
{
const Math::CVector2i SCREEN(540, 960);
const Math::CVector2i GAME(1080, 1920);
const char* const TYPICAL_SCENE = "BoardView";

// A scene part: a sprite of the shipped atlas, placed and named.
std::string Part(const std::string& name, int index)
{
    static const char* const pictures[] = {"button", "frame", "arrow", "badge", "clock"};
    return "      <SceneObject name=\"" + name + "_" + std::to_string(index) +
           "\">\n        <Mesh><Sprite filename=\"res/atlases/" + pictures[index % 5] +
           ".png\"/></Mesh>\n        <Transformation><Translation x=\"" + std::to_string(16 * index) + "\" y=\"" +
           std::to_string(8 * index) + "\"/></Transformation>\n      </SceneObject>\n";
}

// One top object per id sharing the file, twelve parts each.
std::string SceneFile(const std::vector<std::string>& ids)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Scene>\n  <SceneObjects>\n";
    for (const std::string& id : ids)
    {
        text += "    <SceneObject name=\"" + id + "\">\n    <SceneObjects>\n";
        for (int i = 0; i < 12; ++i)
            text += Part(id, i);
        text += "    </SceneObjects>\n    </SceneObject>\n";
    }
    return text + "  </SceneObjects>\n</Scene>\n";
}

std::string LayoutFile(const std::string& id)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Layout>\n";
    for (int i = 0; i < 12; ++i)
        text += "  <Object sceneObject=\"" + id + "_" + std::to_string(i) +
                "\">\n    <Portrait><Translation><X percentage=\"" + std::to_string(5 * i) +
                "\"/><Y percentage=\"50\"/></Translation></Portrait>\n    <Default><Size><Width percentage=\"10\" "
                "max=\"300\"/></Size></Default>\n  </Object>\n";
    return text + "</Layout>\n";
}

void Write(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The shipped bundle copied, with every registered file generated; removed at exit.
class GeneratedBundle
{
public:
    GeneratedBundle()
    {
        root = std::filesystem::temp_directory_path() / ("grell_bench_bundle_" + std::to_string(::getpid()));
        std::filesystem::copy(GRELL_RES_DIR, root, std::filesystem::copy_options::recursive);
        std::map<std::string, std::vector<std::string>> files;
        for (const auto& entry : SceneRegistry::SCENE_ENTRIES)
            files[entry.file].push_back(entry.id);
        for (const auto& entry : SceneRegistry::SCENE_AND_LAYOUT_ENTRIES)
        {
            files[std::string("res/scenes/") + entry.stem + ".xml"].push_back(entry.id);
            Write(BundlePath(std::string("res/scenes/") + entry.stem + "_layout.xml"), LayoutFile(entry.id));
        }
        for (const auto& file : files)
        {
            const std::string text = SceneFile(file.second);
            bytes += static_cast<long long>(text.size());
            Write(BundlePath(file.first), text);
        }
        fileCount = static_cast<int>(files.size()) + SceneRegistry::SCENE_AND_LAYOUT_ENTRY_COUNT;
    }
    ~GeneratedBundle()
    {
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }

    // "res/x" lives at the bundle's "x".
    std::filesystem::path BundlePath(const std::string& resourcePath) const { return root / resourcePath.substr(4); }

    std::filesystem::path root;
    int fileCount = 0;
    long long bytes = 0;
};

GeneratedBundle& Bundle()
{
    static GeneratedBundle bundle;
    return bundle;
}

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

CHeadlessGLContext& GL()
{
    static CHeadlessGLContext gl;
    static bool ready = gl.Init(SCREEN.x, SCREEN.y);
    (void)ready;
    return gl;
}

void ColdStart(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    if (!GL().IsInitialised())
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context");
        return;
    }
    GL().MakeCurrent();
    GL().BindFramebuffer();
    GeneratedBundle& bundle = Bundle();
    CFileFolders::SetBundleDirectory(bundle.root.c_str());
    // Seconds per step (index 1 to 12), the slowest run of each.
    std::vector<double> slowest(CAppUpdater::LOAD_STEP_COUNT + 1, 0.0);
    double cpu = 0.0;
    double maxCpu = 0.0;
    long long runs = 0;
    int frames = 0;
    for (auto _ : state)
    {
        const double cpuBefore = ProcessCpuSeconds();
        COglContext context(OPENGL_ES_2_0);
        CAppUpdater updater(nullptr, nullptr, GAME, SCREEN, nullptr, CTextureManager::TEXTURE_RESOLUTION_LOW,
                            OPENGL_ES_2_0, &context, PLATFORM_LINUX, 60, nullptr, nullptr, nullptr, nullptr);
        updater.UpdateProjection(GAME, SCREEN);
        CTimer frame;
        frame.Advance(1.0f / 60.0f);
        frames = 0;
        while (!updater.IsLoaded() && frames < 200)
        {
            const int before = updater.GetStepRunner().GetNextStep();
            const double start = CTime::GetSecs();
            updater.Update(frame);
            const double seconds = CTime::GetSecs() - start;
            ++frames;
            const int after = updater.GetStepRunner().GetNextStep();
            if (after != before && seconds > slowest[after])
                slowest[after] = seconds;
        }
        GL().Finish();
        const double used = ProcessCpuSeconds() - cpuBefore;
        cpu += used;
        maxCpu = used > maxCpu ? used : maxCpu;
        ++runs;
    }
    CFileFolders::SetBundleDirectory(nullptr);
    CLog::SetLevel(CLog::LEVEL_WARNING);
    double worstOther = 0.0;
    for (int step = 1; step <= CAppUpdater::LOAD_STEP_COUNT; ++step)
    {
        state.counters["step" + std::to_string(step) + "_ms"] = slowest[step] * 1000.0;
        if (step != 1 && step != 9 && step != 10 && slowest[step] > worstOther)
            worstOther = slowest[step];
    }
    state.counters["worst_other_step_ms"] = worstOther * 1000.0;
    state.counters["cpu_ms_mean"] = runs > 0 ? cpu / static_cast<double>(runs) * 1000.0 : 0.0;
    state.counters["cpu_ms_max"] = maxCpu * 1000.0;
    state.counters["frames_to_loaded"] = frames;
    state.counters["registered_files"] = bundle.fileCount;
    state.counters["scene_kb"] = static_cast<double>(bundle.bytes) / 1024.0;
}

// Copies of one typical scene (twelve sprites) from its parsed document, each released at once.
void SceneCopies(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_WARNING);
    GeneratedBundle& bundle = Bundle();
    CFileFolders::SetBundleDirectory(bundle.root.c_str());
    // Without textures: the copy's own work, not the texture cache's.
    CSceneLoader loader(nullptr, nullptr, nullptr, nullptr, nullptr);
    AssetManager assets(loader);
    SceneRegistry::Register(assets);
    NotifierLoader runner;
    for (int pass = 0; pass < 2; ++pass)
    {
        runner.StartStep();
        assets.Load(runner);
    }
    const CStringId id(TYPICAL_SCENE);
    long long copies = 0;
    for (auto _ : state)
    {
        SP<ManagedSceneObject> copy = assets.CreateSceneObject(id);
        benchmark::DoNotOptimize(copy->Get());
        ++copies;
    }
    CFileFolders::SetBundleDirectory(nullptr);
    state.SetItemsProcessed(copies);
}
} // namespace

BENCHMARK(ColdStart)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(5);
BENCHMARK(SceneCopies)->Unit(benchmark::kMicrosecond);
