// Runs of the grell executable against level data a faulty backend serves: a level file with the
// right checksum that cannot be played is never kept, one kept before is mended from the bundle,
// and level 1 stays playable and won by its lessons' walk either way.
#include "GrellSessionSupport.h"
#include "coretest/ReadAll.h"
#include "coretest/TempFolder.h"
#include "jsonrpctest/TestBackend.h"
#include "vedozorari/staticresource/CStaticResource.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <string>
#include <vector>

using namespace GrellSessionSupport;

namespace
{
const char LEVELS_URL[] = "/game/mobile/levels.json";
const char WALK_ARGUMENTS[] = "--headless --seed 1 --frames 1330";

// Where level 1's line starts and ends, as LevelDataWithLevels writes it: {"id":1,"level":{...}},
void FindLevelOne(const std::string& data, size_t& start, size_t& end)
{
    start = data.find("{\"id\":1,");
    end = start != std::string::npos ? data.find('\n', start) : std::string::npos;
}

// Replaces the first "key": VALUE of level 1's line (VALUE a number or a bracketed list).
std::string WithLevelOneMember(std::string data, const std::string& key, const std::string& value)
{
    size_t start = 0;
    size_t end = 0;
    FindLevelOne(data, start, end);
    if (start == std::string::npos || end == std::string::npos)
        return std::string();
    const size_t member = data.find("\"" + key + "\":", start);
    if (member == std::string::npos || member > end)
        return std::string();
    size_t from = data.find(':', member) + 1;
    while (data[from] == ' ')
        ++from;
    size_t to = from;
    if (data[from] == '[')
    {
        for (int depth = 0; to < end; ++to)
        {
            depth += data[to] == '[' ? 1 : data[to] == ']' ? -1 : 0;
            if (depth == 0)
                break;
        }
        ++to;
    }
    else
    {
        to = data.find_first_of(",}", from);
    }
    return data.replace(from, to - from, value);
}

std::string WithoutLevelOne(std::string data)
{
    size_t start = 0;
    size_t end = 0;
    FindLevelOne(data, start, end);
    if (start == std::string::npos || end == std::string::npos)
        return std::string();
    return data.erase(start, end + 1 - start);
}

std::string Cells(int count)
{
    std::string cells = "[";
    for (int i = 0; i < count; ++i)
        cells += i == 0 ? "[1]" : ",[1]";
    return cells + "]";
}

struct SHostileFile
{
    const char* name;
    std::function<std::string(const std::string& good)> make;
};

const SHostileFile HOSTILE_FILES[] = {
    {"moves -5", [](const std::string& good) { return WithLevelOneMember(good, "numberOfTurns", "-5"); }},
    {"target amount -1", [](const std::string& good) { return WithLevelOneMember(good, "amount", "-1"); }},
    {"target kind 999", [](const std::string& good)
     { return WithLevelOneMember(good, "itemTargets", "[{\"type\": 999, \"amount\": 3}]"); }},
    {"empty board", [](const std::string& good) { return WithLevelOneMember(good, "boardState", "[]"); }},
    {"board of 200 cells", [](const std::string& good) { return WithLevelOneMember(good, "boardState", Cells(200)); }},
    {"level 1 missing", [](const std::string& good) { return WithoutLevelOne(good); }},
    {"no levels", [](const std::string&) { return std::string("{\"levels\": []}"); }},
};

struct SOutcome
{
    std::string name;
    std::string failure;
};

// Runs the cases side by side (each runs grell twice) and reports what failed in each.
void RunCases(const std::function<std::string(const SHostileFile&)>& run)
{
    std::vector<std::future<SOutcome>> outcomes;
    for (const SHostileFile& file : HOSTILE_FILES)
        outcomes.push_back(std::async(std::launch::async, [&run, &file] { return SOutcome{file.name, run(file)}; }));
    for (std::future<SOutcome>& outcome : outcomes)
    {
        const SOutcome result = outcome.get();
        EXPECT_EQ(result.failure, "") << result.name;
    }
}
} // namespace

// The backend announces the right checksum for a level file that cannot be played: the game does
// not keep it, says once which level is wrong and why, and the next run asks again and still
// plays level 1 from its bundle.
TEST(GrellLevelData, ADownloadedLevelFileThatCannotBePlayedIsNotKept)
{
    RunCases(
        [](const SHostileFile& file) -> std::string
        {
            TestBackend backend;
            if (backend.Port() == 0)
                return "no backend";
            TempFolder folder;
            const std::string bundle = MakeBundleWithLevels(folder, backend, {{1, LEVELS + "won/level1.json"}});
            const std::string hostile = file.make(LevelDataWithLevels({{1, LEVELS + "won/level1.json"}}));
            if (bundle.empty() || hostile.empty() ||
                Control(backend, "POST", "/_control/static",
                        std::string("{\"path\":\"") + LEVELS_URL + "\",\"content\":" + Quoted(hostile) + "}")
                    .empty())
                return "not set up";
            SRun run = RunGrell(folder, bundle, "--headless --frames 240");
            if (run.status != 0)
                return "first run ended with " + std::to_string(run.status) + ": " + run.errors;
            if (Occurrences(run.errors, "is not usable (level 1") != 1)
                return "the refusal is not logged once, naming level 1: " + run.errors;
            const std::string kept = KeptText(folder, Vedozorari::CStaticResource(LEVELS_URL).localFilename.Get());
            if (!kept.empty())
                return std::to_string(kept.size()) + " bytes kept";

            const std::string walk = folder.Write("walk.txt", WIN_LEVEL_ONE);
            run = RunGrell(folder, bundle, std::string(WALK_ARGUMENTS) + " --input " + walk);
            if (run.output != "level 1 completed, 1 star\n")
                return "the walk gave \"" + run.output + "\": " + run.errors;
            const std::string gets = Control(backend, "GET", "/_control/gets");
            if (Occurrences(gets, std::string(LEVELS_URL) + "?") != 2)
                return "not asked again: " + gets;
            return std::string();
        });
}

// A level file kept by an earlier version that did not look at it: each level of the map it
// lacks or cannot play comes from the bundle, with one warning, and level 1 is won.
TEST(GrellLevelData, AKeptLevelFileThatCannotBePlayedIsMendedFromTheBundle)
{
    RunCases(
        [](const SHostileFile& file) -> std::string
        {
            TempFolder folder;
            const std::string bundle = MakeBundleWithLevels(folder, ClosedPort(), {{1, LEVELS + "won/level1.json"}});
            const std::string hostile = file.make(LevelDataWithLevels({{1, LEVELS + "won/level1.json"}}));
            Vedozorari::CStaticResource resource(LEVELS_URL);
            resource.localChecksum = CString("0123456789abcdef0123456789abcdef");
            resource.remoteChecksum = resource.localChecksum;
            CString state;
            resource.ToJson(state);
            if (hostile.empty() || !Keep(folder, resource.localFilename.Get(), hostile) ||
                !Keep(folder, "static-resources.dat", std::string("[") + state.Get() + "]"))
                return "not set up";
            const std::string walk = folder.Write("walk.txt", WIN_LEVEL_ONE);
            const SRun run = RunGrell(folder, bundle, std::string(WALK_ARGUMENTS) + " --offline --input " + walk);
            if (run.output != "level 1 completed, 1 star\n")
                return "the walk gave \"" + run.output + "\": " + run.errors;
            if (Occurrences(run.errors, "is not playable") != 1 || Occurrences(run.errors, "has no description") != 0)
                return "not one warning: " + run.errors;
            return std::string();
        });
}
