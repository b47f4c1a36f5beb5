// Whole moves on the shipped levels through the board module on the game's headless level
// host: a level started from a seed, and a simple player that swaps the hint of every turn,
// frame after frame, until the move has ended. Reported as moves and frames per second; a level
// that ends is started again with the next seed, off the clock.
#include "benchsupport/CountingAllocator.h"
#include "core/base/CLog.h"
#include "core/platform/CFileFolders.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/PossibleSwapsModel.h"
#include "switcher/event/GoalSwipeFinishedEvent.h"
#include "switcher/host/HeadlessLevelHost.h"
#include "switcher/model/GrellSwitcherLevelDTO.h"
#include "switcher/util/GrellSwitcherLevelFile.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// One level started from a seed, its goal banner gone, ready for the first move.
class HintPlayer
{
public:
    explicit HintPlayer(HeadlessLevelHost& host) : host(host) {}

    void Start(const SP<GrellSwitcherLevelDTO>& level, unsigned int seed)
    {
        movesEnded = 0;
        ended = false;
        host.Build(level, seed);
        Flash::IEventDispatcher& dispatcher = host.LevelDispatcher();
        dispatcher.AddEventListener(GenericSwitcher::PlayerMoveEvent::ENDED,
                                    [this](const Flash::Event&) { ++movesEnded; });
        dispatcher.AddEventListener(GenericSwitcher::GameEvent::GAME_ENDING,
                                    [this](const Flash::Event&) { ended = true; });
        dispatcher.AddEventListener(GenericSwitcher::GameEvent::GAME_ENDED,
                                    [this](const Flash::Event&) { ended = true; });
        host.Startup();
        dispatcher.DispatchEvent(GoalSwipeFinishedEvent(GoalSwipeFinishedEvent::FINISHED));
    }

    // The hint of the turn, tapped and played to the move's end; the frames it took, or -1
    // when the level has no move left to play.
    int PlayHint()
    {
        const SP<GenericSwitcher::PossibleSwap> hint = host.Resolve<GenericSwitcher::PossibleSwapsModel>().GetHint();
        if (ended || hint.IsNull())
            return -1;
        const int target = movesEnded + 1;
        host.Swap(hint);
        int frames = 0;
        while (movesEnded < target && frames < 10000)
        {
            host.Frame();
            ++frames;
        }
        return frames;
    }

private:
    HeadlessLevelHost& host;
    int movesEnded = 0;
    bool ended = false;
};

void PlayHintMoves(benchmark::State& state, unsigned int levelId)
{
    CLog::SetLevel(CLog::LEVEL_ERROR);
    CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
    CVector<unsigned int> thresholds;
    thresholds.PushBack(50);
    thresholds.PushBack(75);
    thresholds.PushBack(100);
    SP<GrellSwitcherLevelDTO> level;
    const std::string path = "res/levels/level" + std::to_string(levelId) + ".json";
    if (!GrellSwitcherLevelFile::Read(path.c_str(), levelId, thresholds, level))
    {
        state.SkipWithError("the level file cannot be read");
        return;
    }
    HeadlessLevelHost host;
    host.SetRecording(false);
    HintPlayer player(host);
    unsigned int seed = 1;
    player.Start(level, seed);
    long long frames = 0;
    long long levels = 1;
    long long allocations = 0;
    for (auto _ : state)
    {
        const long long before = CountedAllocations();
        int moveFrames = player.PlayHint();
        allocations += CountedAllocations() - before;
        if (moveFrames < 0)
        {
            state.PauseTiming();
            player.Start(level, ++seed);
            ++levels;
            state.ResumeTiming();
            const long long again = CountedAllocations();
            moveFrames = player.PlayHint();
            allocations += CountedAllocations() - again;
        }
        frames += moveFrames > 0 ? moveFrames : 0;
    }
    state.counters["moves"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames_per_move"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["allocs_per_move"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["levels"] = static_cast<double>(levels);
}
BENCHMARK_CAPTURE(PlayHintMoves, level1, 1u)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlayHintMoves, level2, 2u)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlayHintMoves, level3, 3u)->Unit(benchmark::kMicrosecond);
} // namespace
