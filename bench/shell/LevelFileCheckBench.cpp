// The level file check as a download meets it: the shipped file, and the shipped file padded with
// 10,000 and 100,000 entries in the places a file can grow (levels off the map, pieces to spawn,
// layers on a cell), and levels off the map whose ids all fall into one bucket of an index hashed
// by the id itself. The time per entry stays flat: no part of the check compares entries pairwise.
#include "core/platform/CFileFolders.h"
#include "derar/leveldata/CLevelDataManager.h"
#include "switcher/host/LevelStartCheck.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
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
                                                          check, why);
        benchmark::DoNotOptimize(why);
    }
    // The padding of levels off the map passes; the others are refused at their bound.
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
    ->Args({PADDING_LEVELS, 10000})
    ->Args({PADDING_LEVELS, 100000})
    ->Args({PADDING_SPAWNABLE, 10000})
    ->Args({PADDING_SPAWNABLE, 100000})
    ->Args({PADDING_LAYERS, 10000})
    ->Args({PADDING_LAYERS, 100000})
    ->Args({PADDING_COLLIDING_LEVELS, 10000})
    ->Args({PADDING_COLLIDING_LEVELS, 20000})
    ->Unit(benchmark::kMillisecond);
} // namespace
