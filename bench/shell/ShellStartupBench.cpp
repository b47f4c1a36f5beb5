/*
 * Times a whole start of the shell with 160 levels. A fake service, filled once before the loop,
 * supplies the definitions, the progress and the parsed level descriptions; each pass builds a new
 * dispatcher, timers, locator and context around it and calls Startup. The service's onInitialise
 * sends the completion event through that pass's dispatcher, and the levels model must then report
 * the full number of levels.
 */
#include "core/base/CLog.h"
#include "core/platform/CFileFolders.h"
#include "gametest/FakeShellModule.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/GrellContext.h"
#include "shell/model/ILevelsModel.h"
#include "shell/service/DerarServiceEvent.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TimerManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
const int LEVEL_COUNT = 160;

// Game services with 160 levels in eight episodes, every tenth a boss level, the first half
// played; they announce their initialisation as the real ones do.
class LevelsDerarService : public FakeDerarService
{
public:
    LevelsDerarService()
    {
        // Ids run upwards from 1 without gaps. That order makes the definitions sorted, as
        // GetSortedLevelDefinitions hands them out unchanged, and puts the parser of a level at
        // index id - 1.
        for (int id = 1; id <= LEVEL_COUNT; ++id)
        {
            Derar::CStarLevelDefinition definition;
            definition.id = id;
            definition.starScores.PushBack(1000);
            definition.starScores.PushBack(2000);
            definition.starScores.PushBack(3000);
            definitions.PushBack(definition);
            // Level 80 gets 1500 and 2 with the last flag false, level 81 gets zeros with the flag
            // still false, and from level 82 on the flag is true.
            progress.PushBack(Derar::CStarLevel(id, id <= 80 ? 1500 : 0, id <= 80 ? 2 : 0, id > 81));
            // Ids 10, 20 and so on up to 160 take the boss text, 16 in all, and the other 144 take
            // the classic one.
            const std::string text =
                id % 10 == 0 ? R"({"numberOfTurns":30,"spawnableItems":[1,2,3,4],"itemTargets":[],)"
                               R"("boardState":[[1,1,1],[1,1,1]],"gameMode":"grell_boss","gameModeConfiguration":)"
                               R"({"levelSoftCurrencyInfos":[{"id":"easy","multiplier":2,"input":100},)"
                               R"({"id":"medium","multiplier":3,"input":200}]}})"
                             : R"({"numberOfTurns":25,"spawnableItems":[1,2,3,{"type":4,"weight":50}],)"
                               R"("itemTargets":[{"type":3,"amount":20}],"boardState":[[1,1,1,1],[1,0,0,1],)"
                               R"([1,1,1,1]],"gameMode":"grell_classic","gameModeConfiguration":)"
                               R"({"outputs":[10,20,30]},"suggestedBooster":"Shovel"})";
            std::unique_ptr<Json::CJsonParser> parser(new Json::CJsonParser());
            Json::CJsonReader::Read(*parser, reinterpret_cast<const unsigned char*>(text.data()),
                                    static_cast<int>(text.size()));
            parsers.push_back(std::move(parser));
        }
        for (int episode = 1; episode <= 8; ++episode)
            episodes.PushBack(SP<EpisodeDefinition>(new EpisodeDefinition(std::to_string(episode).c_str())));
    }

    CVector<Derar::CStarLevel> GetLevels() const override { return progress; }
    CVector<Derar::CStarLevelDefinition> GetSortedLevelDefinitions() override { return definitions; }
    const Json::CJsonNode* GetLevelData(unsigned int levelId) const override
    {
        // Id 0 and ids above 160 give null; the lower bound also keeps levelId - 1 from wrapping
        // round.
        return levelId >= 1 && levelId <= static_cast<unsigned int>(LEVEL_COUNT) ? parsers[levelId - 1]->GetRoot()
                                                                                 : nullptr;
    }

private:
    CVector<Derar::CStarLevelDefinition> definitions;
    CVector<Derar::CStarLevel> progress;
    std::vector<std::unique_ptr<Json::CJsonParser>> parsers;
};
} // namespace

// The shell's start from STARTUP to start-up complete with 160 levels: descriptions, settings,
// the services' initialisation and its synchronisations, the levels and their boss packages.
static void BM_StartupCascadeWith160Levels(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
    // Built outside the loop, so parsing the 160 descriptions is not part of the measured time.
    LevelsDerarService derar;
    for (auto _ : state)
    {
        Flash::EventDispatcher rootDispatcher;
        Flash::TimerManager timers;
        Robotlegs::ServiceLocator locator;
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&rootDispatcher);
        locator.RegisterUnmanagedSingleton<Flash::TimerManager, Flash::TimerManager>(&timers);
        locator.RegisterUnmanagedSingleton<IDerarService, FakeDerarService>(&derar);
        // Set again in each pass, before Startup: the lambda holds a reference to this pass's
        // dispatcher, which is gone when the pass ends, while the service lives on.
        derar.onInitialise = [&rootDispatcher]
        { rootDispatcher.DispatchEvent(DerarServiceEvent(DerarServiceEvent::INITIALISATION_COMPLETE)); };
        {
            GrellContext context(locator, nullptr);
            context.Startup();
            // No update runs before this count, so the levels have to be loaded by the time
            // Startup returns.
            if (locator.Resolve<ILevelsModel>()->GetTotalNumberOfLevels() != LEVEL_COUNT)
                state.SkipWithError("the levels did not load");
        }
        locator.Reset();
    }
}
BENCHMARK(BM_StartupCascadeWith160Levels)->Unit(benchmark::kMillisecond);
