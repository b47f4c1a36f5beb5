// Whole levels through the board module: each shipped level played from the module's start-up
// to the level's reported end by the seeded agent of grell_simulate with the bundle's boosters,
// a new seed per game, reported as levels per second with the frames, moves and allocations of
// a level.
#include "LevelSimulation.h"
#include "ShippedLevel.h"
#include "benchsupport/CountingAllocator.h"
#include "core/base/CLog.h"
#include "core/platform/CFileFolders.h"
#include "genericswitcher/model/SwitcherBoosterDTO.h"
#include "switcher/model/GrellSwitcherLevelDTO.h"
#include "switcher/util/GrellBoosterFile.h"
#include "switcher/util/GrellSwitcherLevelFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
void BM_WholeLevelThroughModule(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
    const SP<GrellSwitcherLevelDTO> level = ReadShippedLevel(static_cast<unsigned int>(state.range(0)));
    if (!level)
    {
        state.SkipWithError("the level file cannot be read");
        return;
    }
    CVector<SP<GenericSwitcher::SwitcherBoosterDTO>> boosters;
    GrellBoosterFile::Read("res/boosters.json", 1, boosters);
    LevelSimulation simulation;
    unsigned int seed = 1;
    long long frames = 0;
    long long moves = 0;
    long long ended = 0;
    const long long allocationsBefore = CountedAllocations();
    for (auto _ : state)
    {
        const SLevelSimulationResult result = simulation.Play(level, seed++, boosters);
        frames += result.frames;
        moves += result.movesUsed;
        ended += result.ended ? 1 : 0;
    }
    const double games = static_cast<double>(state.iterations());
    state.counters["levels/s"] = benchmark::Counter(games, benchmark::Counter::kIsRate);
    state.counters["frames/level"] = static_cast<double>(frames) / games;
    state.counters["moves/level"] = static_cast<double>(moves) / games;
    state.counters["ended"] = static_cast<double>(ended) / games;
    state.counters["allocs/level"] = static_cast<double>(CountedAllocations() - allocationsBefore) / games;
}
// One benchmark per level file of the bundle, in level order.
[[maybe_unused]] const bool registered = []()
{
    std::vector<unsigned int> levelIds;
    std::error_code error;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(std::string(GRELL_RES_DIR) + "/levels", error))
    {
        const unsigned int levelId =
            GrellSwitcherLevelFile::LevelIdFromFileName(entry.path().filename().string().c_str());
        if (entry.path().extension() == ".json" && levelId != 0)
            levelIds.push_back(levelId);
    }
    std::sort(levelIds.begin(), levelIds.end());
    for (unsigned int levelId : levelIds)
        benchmark::RegisterBenchmark("BM_WholeLevelThroughModule", BM_WholeLevelThroughModule)
            ->Arg(levelId)
            ->Unit(benchmark::kMillisecond);
    return true;
}();
} // namespace
