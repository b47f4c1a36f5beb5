// Whole moves on the shipped levels: the level's context started from a seed, and a simple
// player that swaps the hint of every turn, frame after frame, until the turn after. Reported
// as moves and frames per second; a level that ends is started again with the next seed, off
// the clock.
#include "CountingAllocator.h"
#include "core/base/CLog.h"
#include "core/platform/CTimer.h"
#include "genericswitcher/controller/SwitcherContext.h"
#include "genericswitcher/effect/IItemSwapEffect.h"
#include "genericswitcher/effect/IMatchEffect.h"
#include "genericswitcher/effect/IRemovableEffect.h"
#include "genericswitcher/entity/EntityDescription.h"
#include "genericswitcher/entity/EntityDescriptionDTO.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/event/SwappableClickedEvent.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/GameModeEnum.h"
#include "genericswitcher/model/IGameRules.h"
#include "genericswitcher/model/IPassTerminator.h"
#include "genericswitcher/model/IScoreBalancing.h"
#include "genericswitcher/model/MatchPatternEnum.h"
#include "genericswitcher/model/PlayerMovesModel.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/PossibleSwapsModel.h"
#include "genericswitcher/model/ReplaySeedSource.h"
#include "genericswitcher/model/SwitcherLevel.h"
#include "genericswitcher/model/SwitcherLevelDTO.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/component/ComponentDescriptionDTOComponentDescriptionClassMapping.h"
#include "genericswitcher/model/component/StringToComponentDescriptionDTOClassMapping.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "genericswitcher/model/generator/SimpleRandomBoardGenerator.h"
#include "genericswitcher/util/SwitcherLevelJson.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/utils/TypeMapping.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

using namespace GenericSwitcher;

namespace
{
std::string ReadResource(const std::string& name)
{
    std::ifstream file(std::string(GRELL_RES_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A game's least: moves while moves are left, passes until no match, the usual multiplier.
class BenchRules : public IGameRules, public IPassTerminator, public IScoreBalancing
{
public:
    explicit BenchRules(Robotlegs::ServiceLocator& locator) : locator(locator) {}

    bool HasMetAllRequirementsForLevel() const override { return false; }
    bool IsMoveAvailable() const override { return locator.Resolve<PlayerMovesModel>()->HasMovesLeft(); }
    CVector<SP<GameResultEnum>> GetGameResults() const override { return CVector<SP<GameResultEnum>>(); }
    bool ShouldTerminatePass() override { return !locator.Resolve<IBoardModel>()->HasMatches(); }
    float GetInitialScoreMultiplierScoreMultiplier() const override { return 1.0f; }
    float GetScoreMultiplierIncreaseStep() const override { return 0.1f; }
    float GetScoreMultiplierMaximum() const override { return 10.0f; }

private:
    Robotlegs::ServiceLocator& locator;
};

class BenchContext : public SwitcherContext
{
public:
    BenchContext(Robotlegs::ServiceLocator& locator, ISwitcherLevel* level)
        : SwitcherContext(locator), level(level), rules(locator), size(8)
    {
    }

    ISwitcherLevel* GetSwitcherLevel() override { return level; }
    void MapViewMediators() override {}
    void AddRootView() override {}

    void MapValues() override
    {
        SwitcherContext::MapValues();
        locator.RegisterUnmanagedValue("numberOfColumns", &size);
        locator.RegisterUnmanagedValue("numberOfRows", &size);
        locator.RegisterSingleton<IBoardGenerator, SimpleRandomBoardGenerator>();
        locator.RegisterUnmanagedSingleton<IGameRules, BenchRules>(&rules);
        locator.RegisterUnmanagedSingleton<IPassTerminator, BenchRules>(&rules);
        locator.RegisterUnmanagedSingleton<IScoreBalancing, BenchRules>(&rules);
        locator.RegisterUnmanagedSingleton<MatchEffects, MatchEffects>(&matchEffects);
        locator.RegisterUnmanagedSingleton<RemoveEffects, RemoveEffects>(&removeEffects);
        locator.RegisterUnmanagedSingleton<SwapEffects, SwapEffects>(&swapEffects);
    }

private:
    typedef WexmoorCommon::TypeMapping<IMatchEffect, unsigned long> MatchEffects;
    typedef WexmoorCommon::TypeMapping<IRemovableEffect, unsigned long> RemoveEffects;
    typedef WexmoorCommon::TypeMapping<IItemSwapEffect, unsigned long> SwapEffects;

    ISwitcherLevel* level;
    BenchRules rules;
    unsigned int size;
    MatchEffects matchEffects;
    RemoveEffects removeEffects;
    SwapEffects swapEffects;
};

// One level started from a seed and prepared.
class BenchGame
{
public:
    BenchGame(const std::string& levelText, unsigned int seed) : seeds(seed)
    {
        // The game's own modes are played by the library's classic rules here.
        const SwitcherLevelJson reader(
            [](const char* name)
            {
                const GameModeEnum* mode = GameModeEnum::GetGameModeById(name);
                return mode != nullptr ? mode : &GameModeEnum::CLASSIC;
            },
            SwitcherLevelJson::ConfigurationReader());
        reader.ReadText(levelText.c_str(), static_cast<int>(levelText.size()), 1, 1, CVector<unsigned int>(), "bench",
                        levelData);
        level.reset(new SwitcherLevel(locator, *levelData));
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<ISeedSource, ReplaySeedSource>(&seeds);
        context.reset(new BenchContext(locator, level.get()));
        dispatcher.AddEventListener(PlayerMoveEvent::ENDED, [this](const Flash::Event&) { ++movesEnded; });
        dispatcher.AddEventListener(GameEvent::GAME_ENDING, [this](const Flash::Event&) { ended = true; });
        dispatcher.AddEventListener(GameEvent::GAME_ENDED, [this](const Flash::Event&) { ended = true; });
        context->Startup();
        LoadEntities();
        dispatcher.DispatchEvent(GameEvent(GameEvent::PREPARE_GAME));
        dispatcher.DispatchEvent(GameEvent(GameEvent::GAME_PREPARED));
    }

    ~BenchGame() { context.reset(); }

    // The hint of the turn, tapped and played to the next turn; the frames it took, or -1 when
    // the level has no move left to play.
    int PlayHint()
    {
        const SP<PossibleSwap> hint = locator.Resolve<PossibleSwapsModel>()->GetHint();
        if (ended || hint.IsNull())
            return -1;
        const int target = movesEnded + 1;
        Tap(hint->GetSwappable());
        Tap(hint->GetNeighbour());
        int frames = 0;
        while (movesEnded < target && frames < 10000)
        {
            timer.Advance(1.0f / 60.0f);
            context->Update(timer);
            ++frames;
        }
        return frames;
    }

private:
    void Tap(const SP<SwappableFacet>& swappable)
    {
        dispatcher.DispatchEvent(SwappableClickedEvent(SwappableClickedEvent::CLICKED, swappable));
    }

    void LoadEntities()
    {
        static const char* const NAMES[] = {
            "item_apple", "item_carrot", "item_onion",         "item_strawberry",
            "item_sun",   "item_water",  "blocker_emptyspace", "utility_object_spawner"};
        EntityDescriptionsModel* descriptions = locator.Resolve<EntityDescriptionsModel>();
        StringToComponentDescriptionDTOClassMapping dtoMapping;
        ComponentDescriptionDTOComponentDescriptionClassMapping descriptionMapping;
        for (const char* name : NAMES)
        {
            const std::string path = std::string(GRELL_RES_DIR) + "/entities/" + name + ".json";
            const SP<EntityDescriptionDTO> dto = EntityDescriptionDTO::MakeFromFile(path.c_str(), dtoMapping);
            if (!dto.IsNull())
                descriptions->AddEntityDescription(EntityDescription::MakeFromDTO(*dto, descriptionMapping));
        }
    }

    Flash::EventDispatcher dispatcher;
    ReplaySeedSource seeds;
    SP<SwitcherLevelDTO> levelData;
    Robotlegs::ServiceLocator locator;
    std::unique_ptr<SwitcherLevel> level;
    std::unique_ptr<BenchContext> context;
    CTimer timer;
    int movesEnded = 0;
    bool ended = false;
};

void PlayHintMoves(benchmark::State& state, const char* levelFile)
{
    CLog::SetLevel(CLog::LEVEL_ERROR);
    MatchPatternEnum::THREE_IN_A_ROW->SetScore(60);
    MatchPatternEnum::FOUR_IN_A_ROW->SetScore(120);
    MatchPatternEnum::T_OR_L_MATCH->SetScore(200);
    MatchPatternEnum::FIVE_IN_A_ROW->SetScore(300);
    const std::string levelText = ReadResource(std::string("levels/") + levelFile);
    unsigned int seed = 1;
    std::unique_ptr<BenchGame> game(new BenchGame(levelText, seed));
    long long frames = 0;
    long long levels = 1;
    long long allocations = 0;
    for (auto _ : state)
    {
        const long long before = CountedAllocations();
        int moveFrames = game->PlayHint();
        allocations += CountedAllocations() - before;
        if (moveFrames < 0)
        {
            state.PauseTiming();
            game.reset(new BenchGame(levelText, ++seed));
            ++levels;
            state.ResumeTiming();
            const long long again = CountedAllocations();
            moveFrames = game->PlayHint();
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
BENCHMARK_CAPTURE(PlayHintMoves, level1, "level1.json")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlayHintMoves, level2, "level2.json")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlayHintMoves, level3, "level3.json")->Unit(benchmark::kMicrosecond);
} // namespace
