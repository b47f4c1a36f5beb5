// The level file check as a download meets it: the shipped file, and the shipped file padded with
// 10,000 and 100,000 entries in the places a file can grow (levels off the map, pieces to spawn,
// layers on a cell), and levels off the map whose ids all fall into one bucket of an index hashed
// by the id itself. The time per entry stays flat: no part of the check compares entries pairwise.
// Then the read of a kept copy at 16 MiB, the download limit, padded where a file can grow
// without breaking a bound (around the levels, and in levels off the map), and a collection
// level's reward list padded to that size: the time, and the bytes the read levels hold. Last, a
// start over such a kept copy as the game makes it: the start frame, the frames and time until
// the copy's verdict, and the heap and resident size the levels hold after it, against a start
// with no kept copy.
#include "core/base/Sanitizers.h"
#include "core/platform/CFileFolders.h"
#include "core/platform/CReachability.h"
#include "derar/leveldata/CLevelDataManager.h"
#include "json/CJsonParser.h"
#include "shell/model/level/LevelFileRules.h"
#include "switcher/host/LevelStartCheck.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"
#include "vedozorari-common/rpc/SApiInitData.h"
#include "vedozorari-common/rpc/SRpcData.h"
#include "vedozorari/staticresource/CStaticResource.h"
#include "vedozorari/staticresource/CStaticResourceProvider.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>
#if GRELL_ADDRESS_SANITIZER
// The sanitizer runtime's count of bytes in use (its own header does not ship with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unordered_map>

namespace
{
enum EPadding
{
    PADDING_LEVELS = 0,
    PADDING_SPAWNABLE = 1,
    PADDING_LAYERS = 2,
    // Multiples of the bucket count a standard hash map of that many ids picks.
    PADDING_COLLIDING_LEVELS = 3,
};

std::string Shipped()
{
    std::ifstream file(std::string(GRELL_RES_DIR) + "/derar_init_data/levels.json", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The shipped file with count entries added where the padding says.
std::string Padded(EPadding padding, int count)
{
    std::string text = Shipped();
    if (count == 0)
        return text;
    std::string entries;
    if (padding == PADDING_LEVELS || padding == PADDING_COLLIDING_LEVELS)
    {
        std::unordered_map<int, int> sized;
        sized.reserve(static_cast<size_t>(30 + count));
        const long long step = padding == PADDING_LEVELS ? 1 : static_cast<long long>(sized.bucket_count());
        for (int i = 0; i < count; ++i)
            entries +=
                ", {\"id\": " + std::to_string(padding == PADDING_LEVELS ? 31 + i : step * (i + 1)) + ", \"level\": 0}";
        return text.insert(text.rfind(']'), entries);
    }
    const std::string key = padding == PADDING_SPAWNABLE ? "\"spawnableItems\":[" : "\"boardState\":[[";
    for (int i = 0; i < count; ++i)
        entries += padding == PADDING_SPAWNABLE ? "{\"type\": 2, \"weight\": 100}, " : "901, ";
    const size_t at = text.find(key);
    return at == std::string::npos ? std::string() : text.insert(at + key.size(), entries);
}

void BM_LevelFileCheck(benchmark::State& state)
{
    CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
    const EPadding padding = static_cast<EPadding>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    const std::string text = Padded(padding, count);
    CVector<int> map;
    for (int id = 1; id <= 30; ++id)
        map.PushBack(id);
    // As the game runs it: the bundle's own descriptions are taken without a start.
    LevelStartCheck levels;
    levels.TrustFile("res/derar_init_data/levels.json");
    const Derar::CLevelDataManager::LevelCheck check = [&levels](const Json::CJsonNode& level, std::string& why)
    { return levels.Check(level, why); };
    bool passed = false;
    for (auto _ : state)
    {
        std::string why;
        passed = Derar::CLevelDataManager::CheckLevelFile(text.data(), static_cast<unsigned int>(text.size()), map,
                                                          check, why, &LevelFileRules::Get());
        benchmark::DoNotOptimize(why);
    }
    // Levels off the map pass up to the bound on entries; the others are refused at their bound.
    state.counters["passed"] = passed ? 1 : 0;
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["per_entry"] = benchmark::Counter(
        static_cast<double>(padding == PADDING_SPAWNABLE || padding == PADDING_LAYERS ? count : 30 + count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    CFileFolders::SetBundleDirectory(nullptr);
}
BENCHMARK(BM_LevelFileCheck)
    ->ArgNames({"padding", "entries"})
    ->Args({PADDING_LEVELS, 0})
    ->Args({PADDING_LEVELS, 970})
    ->Args({PADDING_LEVELS, 10000})
    ->Args({PADDING_LEVELS, 100000})
    ->Args({PADDING_SPAWNABLE, 10000})
    ->Args({PADDING_SPAWNABLE, 100000})
    ->Args({PADDING_LAYERS, 10000})
    ->Args({PADDING_LAYERS, 100000})
    ->Args({PADDING_COLLIDING_LEVELS, 970})
    ->Args({PADDING_COLLIDING_LEVELS, 20000})
    ->Unit(benchmark::kMillisecond);

enum EKeptCopy
{
    KEPT_SHIPPED = 0,
    // Lists and objects around the levels, which they do not use.
    KEPT_ROOT_PADDING = 1,
    // The levels the bound allows off the map, each of unread members.
    KEPT_LEVELS_OFF_THE_MAP = 2,
    // Level 14's reward list of about 3.35 million ids.
    KEPT_REWARDS = 3,
};

const size_t LIMIT = 16u * 1024u * 1024u;

std::string KeptCopy(EKeptCopy kind, int rewards)
{
    std::string text = Shipped();
    if (kind == KEPT_ROOT_PADDING)
    {
        std::string padding = "{\"padding\": [";
        while (padding.size() + text.size() + 16 < LIMIT)
            padding += "[], {}, [[1, 2]], ";
        return padding + "{}], " + text.substr(1);
    }
    if (kind == KEPT_LEVELS_OFF_THE_MAP)
    {
        const int count = LevelFileRules::MAX_LEVEL_ENTRIES - 30;
        const size_t each = (LIMIT - text.size()) / static_cast<size_t>(count) - 64;
        std::string entries;
        for (int i = 0; i < count; ++i)
        {
            std::string unread = "{\"id\": " + std::to_string(31 + i) + ", \"level\": {\"unread\": [";
            while (unread.size() < each)
                unread += "0, ";
            entries += ", " + unread + "0]}}";
        }
        return text.insert(text.rfind(']'), entries);
    }
    if (kind == KEPT_REWARDS)
    {
        const std::string key = "\"collectibleRewardIds\":[";
        std::string ids;
        ids.reserve(static_cast<size_t>(rewards) * 5);
        for (int i = 0; i < rewards; ++i)
            ids += "6500,";
        const size_t at = text.find(key);
        return at == std::string::npos ? std::string() : text.insert(at + key.size(), ids);
    }
    return text;
}

// The kept copy as a start reads it, its levels held while the bytes they hold are counted (by the
// C library's count of bytes in use: zero under the sanitizers, which allocate on their own).
void BM_KeptLevelFileRead(benchmark::State& state)
{
    const EKeptCopy kind = static_cast<EKeptCopy>(state.range(0));
    const int rewards = static_cast<int>(state.range(1));
    const std::string text = KeptCopy(kind, rewards);
    CVector<int> map;
    for (int id = 1; id <= 30; ++id)
        map.PushBack(id);
    bool passed = false;
    size_t held = 0;
    for (auto _ : state)
    {
        const size_t before = mallinfo2().uordblks;
        Derar::SLevelFileRead read;
        passed = Derar::CLevelDataManager::Parse(text.data(), static_cast<unsigned int>(text.size()),
                                                 &LevelFileRules::Get(), map, read);
        held = mallinfo2().uordblks - before;
        for (Derar::CLevelData* level : read.levels)
            delete level;
        delete read.parser;
    }
    state.counters["passed"] = passed ? 1 : 0;
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["held_bytes"] = static_cast<double>(held);
    if (kind == KEPT_REWARDS)
        state.counters["per_entry"] = benchmark::Counter(
            static_cast<double>(rewards), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KeptLevelFileRead)
    ->ArgNames({"kept", "rewards"})
    ->Args({KEPT_SHIPPED, 0})
    ->Args({KEPT_ROOT_PADDING, 0})
    ->Args({KEPT_LEVELS_OFF_THE_MAP, 0})
    ->Args({KEPT_REWARDS, 10000})
    ->Args({KEPT_REWARDS, 1000000})
    ->Args({KEPT_REWARDS, 3350000})
    ->Unit(benchmark::kMillisecond);

// The process's resident bytes, after the C library hands back what it no longer uses.
double ResidentBytes()
{
    malloc_trim(0);
    long pages = 0;
    long resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr)
        return 0;
    const bool read = std::fscanf(statm, "%ld %ld", &pages, &resident) == 2;
    std::fclose(statm);
    return read ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) : 0;
}

// Heap bytes in use: the sanitizers' own count where they allocate, else the C library's.
double HeapInUse()
{
#if GRELL_ADDRESS_SANITIZER
    return static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<double>(mallinfo2().uordblks);
#endif
}

// The calling thread's processor time in milliseconds: what the start frame itself spends, apart
// from the check's thread and from other processes.
double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Entries a kept copy pads the shipped file with, for the time per entry.
int PaddingEntries(EKeptCopy kind, int rewards, const std::string& text)
{
    if (kind == KEPT_ROOT_PADDING)
        return static_cast<int>((text.size() - Shipped().size()) / 18) * 3;
    if (kind == KEPT_LEVELS_OFF_THE_MAP)
        return LevelFileRules::MAX_LEVEL_ENTRIES - 30;
    return kind == KEPT_REWARDS ? rewards : 30;
}

const int NO_KEPT_COPY = -1;

// A start as the game makes it, offline: the provider, then the level data over the kept copy (none
// for NO_KEPT_COPY), then frames until the kept copy's verdict.
void BM_KeptLevelFileStart(benchmark::State& state)
{
    CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
    Network::SetReachabilitySetting(false);
    const int kind = static_cast<int>(state.range(0));
    const int rewards = static_cast<int>(state.range(1));
    const std::string folder = (std::filesystem::temp_directory_path() / "grell_kept_start_bench").string() + "/";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Vedozorari::CSDPersistenceManager persistence(folder.c_str(), false);
    const char* const url = "/game/mobile/levels.json";
    const std::string text = kind != NO_KEPT_COPY ? KeptCopy(static_cast<EKeptCopy>(kind), rewards) : std::string();
    CVector<int> map;
    for (int id = 1; id <= 30; ++id)
        map.PushBack(id);
    LevelStartCheck levels;
    levels.TrustFile("res/derar_init_data/levels.json");
    const Derar::CLevelDataManager::LevelCheck check = [&levels](const Json::CJsonNode& level, std::string& why)
    { return levels.Check(level, why); };
    Vedozorari::SRpcData rpcData;
    Vedozorari::SApiInitData api;
    double startFrame = 0;
    double longestStep = 0;
    double held = 0;
    double resident = 0;
    bool replaced = false;
    for (auto _ : state)
    {
        state.PauseTiming();
        // Written afresh: a refused copy is no longer taken for up to date.
        if (kind != NO_KEPT_COPY)
        {
            persistence.SaveText(Vedozorari::CStaticResource(url).localFilename.Get(), text.data(),
                                 static_cast<unsigned int>(text.size()), 0);
            Vedozorari::CStaticResource resource(url);
            resource.localChecksum = CString("a");
            resource.remoteChecksum = CString("a");
            CString entry;
            resource.ToJson(entry);
            const std::string list = std::string("[") + entry.Get() + "]";
            persistence.SaveText(Vedozorari::CStaticResourceProvider::mStateFileName, list.c_str(),
                                 static_cast<unsigned int>(list.size()), 0);
        }
        const double residentBefore = ResidentBytes();
        const double before = HeapInUse();
        state.ResumeTiming();
        {
            Vedozorari::CStaticResourceProvider provider(persistence, rpcData, nullptr, api, false);
            const double start = ThreadMilliseconds();
            Derar::CLevelDataManager data(url, "res/derar_init_data/levels.json", provider, map, check,
                                          &LevelFileRules::Get());
            startFrame = ThreadMilliseconds() - start;
            // The longest frame after it, until the verdict: a step of the check.
            longestStep = 0;
            while (provider.IsChecking())
            {
                const double step = ThreadMilliseconds();
                provider.Update();
                longestStep = std::max(longestStep, ThreadMilliseconds() - step);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            replaced = data.TakeReplaced();
            state.PauseTiming();
            held = HeapInUse() - before;
            resident = ResidentBytes() - residentBefore;
            benchmark::DoNotOptimize(data.GetAllLevelData().GetSize());
        }
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["replaced"] = replaced ? 1 : 0;
    state.counters["start_frame_cpu_ms"] = startFrame;
    state.counters["longest_step_cpu_ms"] = longestStep;
    state.counters["held_bytes"] = held;
    state.counters["resident_bytes"] = resident;
    if (kind != NO_KEPT_COPY)
        state.counters["per_entry"] =
            benchmark::Counter(static_cast<double>(PaddingEntries(static_cast<EKeptCopy>(kind), rewards, text)),
                               benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    std::filesystem::remove_all(folder);
    Network::SetReachabilitySetting(true);
    CFileFolders::SetBundleDirectory(nullptr);
}
BENCHMARK(BM_KeptLevelFileStart)
    ->ArgNames({"kept", "rewards"})
    ->Args({NO_KEPT_COPY, 0})
    ->Args({KEPT_SHIPPED, 0})
    ->Args({KEPT_ROOT_PADDING, 0})
    ->Args({KEPT_LEVELS_OFF_THE_MAP, 0})
    ->Args({KEPT_REWARDS, 3350000})
    ->Unit(benchmark::kMillisecond);
} // namespace
