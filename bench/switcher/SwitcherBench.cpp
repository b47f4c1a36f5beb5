// The board's work per move on an 8 × 8 level fed by a spawner over every column, with the
// shipped crop and spawner files: seeded random boards (matches left in) resolved by the pass
// processor, reported as passes and updates per second; a full pass over a settled board; and
// the questions asked every turn, HasMatches and GetPossibleSwaps, per call. Every benchmark
// also reports the allocations its measured work made.
#include "benchsupport/CountingAllocator.h"
#include "core/base/CLog.h"
#include "genericswitcher/controller/PassProcessor.h"
#include "genericswitcher/entity/BoardObjectFactory.h"
#include "genericswitcher/entity/EntityDescription.h"
#include "genericswitcher/entity/EntityDescriptionDTO.h"
#include "genericswitcher/event/GravitationalObjectsDroppedEvent.h"
#include "genericswitcher/event/PassPhaseEvent.h"
#include "genericswitcher/event/PassProcessorEvent.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/IPassTerminator.h"
#include "genericswitcher/model/ISwitcherGameModeConfiguration.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/ItemTarget.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/RandomNumbersModel.h"
#include "genericswitcher/model/SpawnableBoardObject.h"
#include "genericswitcher/model/board/BoardModel.h"
#include "genericswitcher/model/component/ComponentDescriptionDTOComponentDescriptionClassMapping.h"
#include "genericswitcher/model/component/StringToComponentDescriptionDTOClassMapping.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/model/generator/IBoardGenerator.h"
#include "genericswitcher/model/generator/SimpleRandomBoardGenerator.h"
#include "genericswitcher/model/matcher/IMatcher.h"
#include "genericswitcher/model/matcher/Match.h"
#include "genericswitcher/model/matcher/StandardLinear3Matcher.h"
#include "genericswitcher/util/TransformBoardObjectDueToMatchHelper.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorswitchertest/StubBoardWorld.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

using namespace GenericSwitcher;

namespace
{
const unsigned int SIZE = 8;
// The spawner is created by this number, so it has to be an entity id among the descriptions
// loaded below.
const unsigned int SPAWNER = 901;
// Crops are picked as ids 1 to this number, so each of those ids needs a loaded description as
// well.
const unsigned int NUMBER_OF_COLOURS = 5;

// A small xorshift generator whose whole state is one 64-bit number, so a seed gives the same
// colours on every run and the boards can be compared between runs.
class CRandom
{
public:
    // The odd multiplier spreads neighbouring seeds such as 1 and 2 far apart. The added 1 makes
    // seed 0 start at state 1, because a state of 0 would stay 0 through every shift.
    explicit CRandom(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    // Gives a number from 0 to n - 1, so n must not be 0. Each of the three steps can be undone,
    // so a non-zero state never turns into 0.
    unsigned int Below(unsigned int n)
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<unsigned int>(state % n);
    }

private:
    uint64_t state;
};

// The shipped crops and spawner, read before a world is built on them.
class BenchDescriptions
{
public:
    BenchDescriptions()
    {
        const char* const files[] = {"item_apple", "item_carrot",           "item_onion", "item_strawberry", "item_sun",
                                     "item_water", "utility_object_spawner"};
        for (const char* file : files)
            LoadDescription(file);
    }

    EntityDescriptionsModel descriptions;

private:
    void LoadDescription(const char* name)
    {
        const std::string path = std::string(GRELL_RES_DIR) + "/entities/" + name + ".json";
        // Binary mode keeps the bytes as they are on disk. A file that cannot be opened leaves the
        // content empty, and the parser is then given a length of 0.
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        const std::string content = text.str();
        const SP<EntityDescriptionDTO> dto = EntityDescriptionDTO::MakeFromJSON(
            content.c_str(), static_cast<unsigned int>(content.size()), dtoMapping, path.c_str());
        // One unreadable file is reported and passed over while the others still load, so the
        // message on stderr is the only sign here that the world lacks an entity.
        if (dto.IsNull())
        {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return;
        }
        descriptions.AddEntityDescription(EntityDescription::MakeFromDTO(*dto, descriptionMapping));
    }

    // Both mappings are complete before the constructor's body runs, and all the loads share them.
    StringToComponentDescriptionDTOClassMapping dtoMapping;
    ComponentDescriptionDTOComponentDescriptionClassMapping descriptionMapping;
};

// One level's locator with the library's board, matcher and generator.
class BenchWorld : public BenchDescriptions, public StubBoardWorld
{
public:
    // Bases are built in the order they are listed, so the descriptions are already loaded when
    // StubBoardWorld receives them, and they are destroyed after it. Swapping the two bases would
    // hand over a model that is not yet constructed.
    BenchWorld() : StubBoardWorld(descriptions, SIZE, SIZE, NUMBER_OF_COLOURS, 100, 30) { InitializeGenerator(); }

    // A board of random crops, matches left in, with a spawner over every column.
    void MakeRandomBoard(uint64_t seed)
    {
        // The same world is used for board after board, so the pieces of the last one have to go
        // first.
        board->RemoveAllBoardObjects();
        CRandom colours(seed);
        for (unsigned int row = 0; row < SIZE; ++row)
        {
            for (unsigned int column = 0; column < SIZE; ++column)
            {
                // A top cell gets two objects, the spawner before its crop. The 8 × 8 board
                // therefore starts with 8 spawners and 64 crops, 72 objects in all.
                if (row == 0)
                    board->AddBoardObject(factory.CreateBoardObject(SPAWNER, TileCoordinates(column, row)));
                board->AddBoardObject(
                    factory.CreateBoardObject(1 + colours.Below(NUMBER_OF_COLOURS), TileCoordinates(column, row)));
            }
        }
        // The world's own random numbers are seeded apart from the colours, so what is drawn from
        // them while resolving depends on this board's seed and not on how many boards came
        // before.
        random.SetSeed(static_cast<unsigned int>(seed));
    }

    // Runs a started processor until it completes; the number of updates it took.
    int RunToCompletion(PassProcessor& processor, bool& complete)
    {
        // The caller must already have a COMPLETE listener on this processor that sets the same
        // flag, or the loop never ends. The flag is cleared here, after Start, so the event has to
        // come from an Update; clearing it also stops the last run's true from ending this one at
        // once.
        int updates = 0;
        complete = false;
        while (!complete)
        {
            processor.Update();
            ++updates;
        }
        return updates;
    }
};

// Each iteration resolves one fresh board. World, processor and listeners are made once and kept,
// so the totals run over all the boards and are divided only at the end.
void ResolveRandomBoards(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_ERROR);
    BenchWorld world;
    PassProcessor processor(world.locator);
    bool complete = false;
    processor.AddEventListener(PassProcessorEvent::COMPLETE, [&complete](const Flash::Event&) { complete = true; });
    long long passes = 0;
    // Passes are announced on the world's dispatcher, whereas completion is heard on the processor
    // itself.
    world.dispatcher.AddEventListener(PassPhaseEvent::PASS_START, [&passes](const Flash::Event&) { ++passes; });
    // Allocations of the drops alone: from the announcement before a drop to the one after it.
    long long dropStart = 0;
    long long dropAllocations = 0;
    long long dropped = 0;
    world.dispatcher.AddEventListener(PassPhaseEvent::PRE_DROP,
                                      [&dropStart](const Flash::Event&) { dropStart = CountedAllocations(); });
    world.dispatcher.AddEventListener(
        GravitationalObjectsDroppedEvent::DROPPED,
        [&](const Flash::Event& event)
        {
            // Adds the difference since the latest PRE_DROP, so a board with several drops
            // contributes each of them. The cast below relies on DROPPED being sent only with this
            // event class.
            dropAllocations += CountedAllocations() - dropStart;
            dropped += static_cast<const GravitationalObjectsDroppedEvent&>(event).GetGravitationalFacets().GetSize();
        });
    long long updates = 0;
    long long allocations = 0;
    // Every call of the function begins again at seed 1, so a longer run plays the same boards as
    // a shorter one and then more.
    uint64_t seed = 1;
    for (auto _ : state)
    {
        // Building the board is left out of the time by the pause, and out of the allocations by
        // taking the count only after the timer resumes.
        state.PauseTiming();
        world.MakeRandomBoard(seed++);
        state.ResumeTiming();
        const long long before = CountedAllocations();
        processor.Start();
        updates += world.RunToCompletion(processor, complete);
        allocations += CountedAllocations() - before;
    }
    // A rate counter is divided by the measured time, which leaves out the paused building of
    // boards.
    state.counters["passes"] = benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kIsRate);
    state.counters["updates"] = benchmark::Counter(static_cast<double>(updates), benchmark::Counter::kIsRate);
    state.counters["passes_per_board"] = static_cast<double>(passes) / static_cast<double>(state.iterations());
    state.counters["allocs_per_update"] = static_cast<double>(allocations) / static_cast<double>(updates);
    // Weighted by pieces and not by drops: 12 allocations over drops of 8 and 40 pieces read as 12
    // / 48 = 0.25.
    state.counters["drop_allocs_per_piece"] = static_cast<double>(dropAllocations) / static_cast<double>(dropped);
}
BENCHMARK(ResolveRandomBoards)->Unit(benchmark::kMicrosecond);

// A board that the processor has settled.
void MakeSettledBoard(BenchWorld& world, uint64_t seed)
{
    // The processor lives only for this call; the settled state stays behind in the world's board.
    // A caller that wants to run more passes makes a processor of its own.
    world.MakeRandomBoard(seed);
    PassProcessor processor(world.locator);
    bool complete = false;
    processor.AddEventListener(PassProcessorEvent::COMPLETE, [&complete](const Flash::Event&) { complete = true; });
    processor.Start();
    world.RunToCompletion(processor, complete);
}

// One whole pass that finds nothing to do: pass start, removal, drop, fill, end of pass.
void QuietPass(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_ERROR);
    BenchWorld world;
    MakeSettledBoard(world, 7);
    PassProcessor processor(world.locator);
    bool complete = false;
    processor.AddEventListener(PassProcessorEvent::COMPLETE, [&complete](const Flash::Event&) { complete = true; });
    long long updates = 0;
    // The first pass sizes the kept lists.
    processor.Start();
    world.RunToCompletion(processor, complete);
    // Counted from after the warm-up pass, so the figure shows what repeated passes cost and not
    // what the first one sets up.
    const long long before = CountedAllocations();
    for (auto _ : state)
    {
        processor.Start();
        updates += world.RunToCompletion(processor, complete);
    }
    // Divided by updates and not by passes: 10 allocations over 5 passes of 4 updates read as 0.5,
    // beside 4 updates per pass.
    state.counters["allocs_per_update"] =
        static_cast<double>(CountedAllocations() - before) / static_cast<double>(updates);
    state.counters["updates_per_pass"] = static_cast<double>(updates) / static_cast<double>(state.iterations());
}
BENCHMARK(QuietPass);

void HasMatches(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_ERROR);
    BenchWorld world;
    MakeSettledBoard(world, 11);
    // One call before the count keeps anything allocated only the first time out of the figure.
    // The board does not change afterwards, so every measured call asks the same question.
    world.board->HasMatches();
    const long long before = CountedAllocations();
    for (auto _ : state)
        benchmark::DoNotOptimize(world.board->HasMatches());
    state.counters["allocs_per_call"] =
        static_cast<double>(CountedAllocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(HasMatches);

// Uses seed 11 like the other three per-call benchmarks, so their figures are about the same
// board.
void GetPossibleSwaps(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_ERROR);
    BenchWorld world;
    MakeSettledBoard(world, 11);
    // This call serves both as the warm-up and as the source of the reported number of swaps,
    // which holds for the whole loop because nothing moves a piece.
    int found = world.board->GetPossibleSwaps().GetSize();
    const long long before = CountedAllocations();
    for (auto _ : state)
    {
        // Bound by reference so that the benchmark adds no copy of the list to the cost. Handing
        // the data pointer on keeps the result in use.
        const CVector<SP<PossibleSwap>>& swaps = world.board->GetPossibleSwaps();
        benchmark::DoNotOptimize(swaps.GetData());
    }
    state.counters["allocs_per_call"] =
        static_cast<double>(CountedAllocations() - before) / static_cast<double>(state.iterations());
    state.counters["swaps"] = found;
}
BENCHMARK(GetPossibleSwaps);

// The search with every swap's match asked for, as a caller reading all of them pays.
void GetPossibleSwapsWithMatches(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_ERROR);
    BenchWorld world;
    MakeSettledBoard(world, 11);
    // Asks every swap for its match once before counting, so that work done only on a first
    // request stays out of the allocations.
    for (const SP<PossibleSwap>& swap : world.board->GetPossibleSwaps())
        swap->GetMatch();
    const long long before = CountedAllocations();
    for (auto _ : state)
    {
        int pieces = 0;
        // Each listed swap has to give a match, as it is used without a null check. Summing the
        // pieces makes the loop depend on every match: matches of 3, 3 and 4 pieces give 10.
        for (const SP<PossibleSwap>& swap : world.board->GetPossibleSwaps())
            pieces += swap->GetMatch()->GetNumberOfMatchables();
        benchmark::DoNotOptimize(pieces);
    }
    state.counters["allocs_per_call"] =
        static_cast<double>(CountedAllocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(GetPossibleSwapsWithMatches);

// Asks only whether a swap exists, which can be set against the cost of listing them all in
// GetPossibleSwaps.
void HasPossibleSwaps(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_ERROR);
    BenchWorld world;
    MakeSettledBoard(world, 11);
    world.board->HasPossibleSwaps();
    const long long before = CountedAllocations();
    for (auto _ : state)
        benchmark::DoNotOptimize(world.board->HasPossibleSwaps());
    state.counters["allocs_per_call"] =
        static_cast<double>(CountedAllocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(HasPossibleSwaps);
} // namespace
