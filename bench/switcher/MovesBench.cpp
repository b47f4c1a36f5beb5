// Whole moves on the shipped levels through the board module on the game's headless level
// host: a level started from a seed, and a simple player that swaps the hint of every turn, or
// uses one booster on the tile it proposes, frame after frame, until the move has ended.
// Reported as moves and frames per second; a level that ends is started again with the next
// seed, off the clock. Levels 5 to 8 are those where steals, chameleons, founts, sprouts and
// grumpy crops act; levels 1 to 3 are plain.
#include "ShippedLevel.h"
#include "benchsupport/CountingAllocator.h"
#include "core/base/CLog.h"
#include "core/platform/CFileFolders.h"
#include "genericswitcher/event/BoosterSelectEvent.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/event/UseBoosterEvent.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/PossibleSwapsModel.h"
#include "genericswitcher/model/SwitcherBooster.h"
#include "genericswitcher/model/SwitcherBoosterDTO.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "switcher/GrellSwitcherStartupParameters.h"
#include "switcher/event/GoalSwipeFinishedEvent.h"
#include "switcher/host/HeadlessLevelHost.h"
#include "switcher/model/GrellSwitcherLevelDTO.h"
#include "switcher/util/GrellBoosterFile.h"

#include <benchmark/benchmark.h>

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
        // Every booster of the bundle, more often than a benchmark uses it.
        GrellBoosterFile::Read("res/boosters.json", 1000000, host.Parameters().GetBoosters());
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
        return PlayUntil(target);
    }

    // The booster used, on the tile it proposes when it takes one; the frames its move took, or
    // -1 when the level has ended or the booster found no tile.
    int UseBooster(unsigned int boosterId)
    {
        if (ended)
            return -1;
        const int target = movesEnded + 1;
        Flash::IEventDispatcher& dispatcher = host.LevelDispatcher();
        dispatcher.DispatchEvent(
            GenericSwitcher::BoosterSelectEvent(GenericSwitcher::BoosterSelectEvent::SELECTED_IN_VIEW, boosterId));
        const GenericSwitcher::SwitcherBoostersModel& boosters = host.Resolve<GenericSwitcher::SwitcherBoostersModel>();
        if (!boosters.GetSelectedBooster().IsNull())
        {
            if (boosters.selectableEffects.GetSize() == 0 || boosters.selectableEffects[0]->NeedsMoreTileCoordinates())
            {
                dispatcher.DispatchEvent(GenericSwitcher::BoosterSelectEvent(
                    GenericSwitcher::BoosterSelectEvent::UNSELECTED_IN_VIEW, boosterId));
                return -1;
            }
            dispatcher.DispatchEvent(
                GenericSwitcher::UseBoosterEvent(GenericSwitcher::UseBoosterEvent::USE_BOOSTER, boosterId, true));
        }
        return PlayUntil(target);
    }

private:
    int PlayUntil(int target)
    {
        int frames = 0;
        while (movesEnded < target && frames < 10000)
        {
            host.Frame();
            ++frames;
        }
        return frames;
    }

    HeadlessLevelHost& host;
    int movesEnded = 0;
    bool ended = false;
};

// Booster 0 plays the hints.
void PlayMoves(benchmark::State& state, unsigned int levelId, unsigned int boosterId)
{
    CLog::SetLevel(CLog::LEVEL_ERROR);
    CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
    const SP<GrellSwitcherLevelDTO> level = ReadShippedLevel(levelId);
    if (!level)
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
        int moveFrames = boosterId == 0 ? player.PlayHint() : player.UseBooster(boosterId);
        allocations += CountedAllocations() - before;
        if (moveFrames < 0)
        {
            state.PauseTiming();
            player.Start(level, ++seed);
            ++levels;
            state.ResumeTiming();
            const long long again = CountedAllocations();
            moveFrames = boosterId == 0 ? player.PlayHint() : player.UseBooster(boosterId);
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
void PlayHintMoves(benchmark::State& state, unsigned int levelId) { PlayMoves(state, levelId, 0); }
BENCHMARK_CAPTURE(PlayHintMoves, level1, 1u)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlayHintMoves, level2, 2u)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlayHintMoves, level3, 3u)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlayHintMoves, level5_steals, 5u)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlayHintMoves, level6_chameleons_and_founts, 6u)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlayHintMoves, level7_sprouts_and_eggs, 7u)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlayHintMoves, level8_grumpy_crops, 8u)->Unit(benchmark::kMicrosecond);

// One booster use per move on level 1, each booster as the bundle names it.
void PlayBoosterMoves(benchmark::State& state, unsigned int boosterId) { PlayMoves(state, 1, boosterId); }
BENCHMARK_CAPTURE(PlayBoosterMoves, extramoves, 1u)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlayBoosterMoves, plusone, 2u)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlayBoosterMoves, hunter, 3u)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlayBoosterMoves, tractor, 4u)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlayBoosterMoves, shovel, 5u)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlayBoosterMoves, whirlwind, 6u)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlayBoosterMoves, cleangrumpy, 7u)->Unit(benchmark::kMicrosecond);
} // namespace
