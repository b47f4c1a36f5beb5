// Runs of the grell executable against level data a faulty backend serves: a level file with the
// right checksum that cannot be played (or lists a level twice) is never kept, one kept before
// leaves the bundle's levels in play and is asked for again, and levels 1 and 2 stay playable and
// are won either way; a file whose boss is misconfigured leaves the boss's difficulties priced as
// the catalogue says. Among the files are levels whose board cannot be made, which only making it tells.
#include "GrellSessionSupport.h"
#include "coretest/ReadAll.h"
#include "coretest/TempFolder.h"
#include "gametest/LevelFileText.h"
#include "jsonrpctest/TestBackend.h"
#include "vedozorari/install/CMd5.h"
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
// Levels 1 and 2 won in one run: level 2's dialog opens after the flight, and the same swap wins
// it (both are the won test board).
const char WALK_ARGUMENTS[] = "--headless --seed 1 --frames 2700";
const char WON_BOTH[] = "level 1 completed, 1 star\nlevel 2 completed, 1 star\n";

std::string WalkThroughLevelsOneAndTwo()
{
    const auto at = [](int frame) { return std::to_string(frame) + " "; };
    return std::string(WIN_LEVEL_ONE) + at(1600) + "tap PlayButton\n" + at(1660) + "down 270 100\n" + at(1661) +
           "up 270 100\n" + at(1750) + "down 169 649\n" + at(1752) + "up 169 649\n" + at(1760) + "down 169 716\n" +
           at(1762) + "up 169 716\n" + at(2630) + "tap CloseButton\n";
}

std::string WithLevelOneMember(const std::string& data, const std::string& key, const std::string& value)
{
    return WithMember(data, 1, key, value);
}

std::string WithoutLevelOne(std::string data)
{
    size_t start = 0;
    size_t end = 0;
    FindLevel(data, 1, start, end);
    if (start == std::string::npos || end == std::string::npos)
        return std::string();
    return data.erase(start, end + 1 - start);
}

// Level 2 listed twice: a changed copy first, the good one second, where its id would put it
// in a file in id order, and level 1 after them.
std::string WithLevelTwoTwice(const std::string& data, const std::string& key, const std::string& value)
{
    size_t oneStart = 0;
    size_t oneEnd = 0;
    size_t twoStart = 0;
    size_t twoEnd = 0;
    FindLevel(data, 1, oneStart, oneEnd);
    FindLevel(data, 2, twoStart, twoEnd);
    if (oneEnd == std::string::npos || twoEnd == std::string::npos || oneEnd + 1 != twoStart)
        return std::string();
    const std::string two = data.substr(twoStart, twoEnd + 1 - twoStart);
    const std::string changed = WithMember(two, 2, key, value);
    if (changed.empty())
        return std::string();
    return data.substr(0, oneStart) + changed + two + data.substr(oneStart, oneEnd + 1 - oneStart) +
           data.substr(twoEnd + 1);
}

std::string Board(int count, const std::string& cell)
{
    std::string cells = "[";
    for (int i = 0; i < count; ++i)
        cells += (i == 0 ? "" : ",") + cell;
    return cells + "]";
}

// The won test board's pieces, row by row: no match, possible swaps, three apples (1).
const unsigned int WON_PIECES[64] = {2, 3, 4, 5, 6, 2, 3, 4, 4, 5, 6, 2, 3, 4, 5, 6, 6, 2, 3, 4, 5, 6,
                                     2, 3, 3, 4, 5, 6, 2, 3, 4, 5, 5, 6, 2, 3, 4, 5, 6, 2, 2, 3, 4, 5,
                                     6, 2, 3, 4, 4, 5, 1, 2, 3, 4, 5, 6, 1, 1, 3, 4, 5, 6, 2, 3};
const char SIX_KINDS[] =
    "[{\"type\": 1, \"weight\": 100}, {\"type\": 2, \"weight\": 100}, {\"type\": 3, \"weight\": 100}, "
    "{\"type\": 4, \"weight\": 100}, {\"type\": 5, \"weight\": 100}, {\"type\": 6, \"weight\": 100}]";

// A board of the won board's cells, each written by cell(index, piece).
std::string WonBoard(const std::function<std::string(int, unsigned int)>& cell)
{
    std::string cells = "[";
    for (int i = 0; i < 64; ++i)
        cells += (i == 0 ? "" : ",") + cell(i, WON_PIECES[i]);
    return cells + "]";
}

std::string Piece(unsigned int piece) { return "[" + std::to_string(piece) + "]"; }

// Level 4's difficulties replaced.
std::string WithBossDifficulties(const std::string& data, const std::string& infos)
{
    return WithMember(data, 4, "levelSoftCurrencyInfos", infos);
}

std::string Difficulty(const char* id, const char* multiplier, int input)
{
    return std::string("{\"id\": \"") + id + "\", \"multiplier\": " + multiplier +
           ", \"input\": " + std::to_string(input) + "}";
}

// The file with count entries {"id": 31 + i, "level": 0} after its levels: ids off the map.
std::string PaddedWithLevelsOffTheMap(const std::string& data, int count)
{
    std::string padding;
    for (int i = 0; i < count; ++i)
        padding += ",{\"id\": " + std::to_string(31 + i) + ", \"level\": 0}";
    const size_t end = data.rfind(']');
    return end == std::string::npos ? std::string() : std::string(data).insert(end, padding);
}

struct SHostileFile
{
    const char* name;
    // The level the warning names.
    int level;
    std::function<std::string(const std::string& good)> make;
    // What the warning names instead of the level, when the fault lies outside any level's
    // description or the level has no id to name.
    const char* names = nullptr;
};

const SHostileFile HOSTILE_FILES[] = {
    {"moves -5", 1, [](const std::string& good) { return WithLevelOneMember(good, "numberOfTurns", "-5"); }},
    {"target amount -1", 1, [](const std::string& good) { return WithLevelOneMember(good, "amount", "-1"); }},
    {"target kind 999", 1,
     [](const std::string& good)
     { return WithLevelOneMember(good, "itemTargets", "[{\"type\": 999, \"amount\": 3}]"); }},
    {"empty board", 1, [](const std::string& good) { return WithLevelOneMember(good, "boardState", "[]"); }},
    {"board of 200 cells", 1,
     [](const std::string& good) { return WithLevelOneMember(good, "boardState", Board(200, "[1]")); }},
    {"level 1 missing", 1, [](const std::string& good) { return WithoutLevelOne(good); }},
    {"no levels", 1, [](const std::string&) { return std::string("{\"levels\": []}"); }},
    {"level 2 twice, a copy of 0 moves first", 2,
     [](const std::string& good) { return WithLevelTwoTwice(good, "numberOfTurns", "0"); }},
    {"level 2 twice, a copy of an empty board first", 2,
     [](const std::string& good) { return WithLevelTwoTwice(good, "boardState", Board(64, "[]")); }},
    {"chicks as the target, none to come", 1,
     [](const std::string& good)
     { return WithLevelOneMember(good, "itemTargets", "[{\"type\": 704, \"amount\": 3}]"); }},
    {"6 of a kind the board holds 3 of, none to spawn", 1,
     [](const std::string& good) { return WithLevelOneMember(good, "amount", "6"); }},
    {"64 empty cells, a target that never spawns", 1,
     [](const std::string& good) { return WithLevelOneMember(good, "boardState", Board(64, "[]")); }},
    {"64 locks without a piece, a target that never spawns", 1,
     [](const std::string& good) { return WithLevelOneMember(good, "boardState", Board(64, "[502]")); }},
    {"a target of 2^31 - 1 that spawns", 1,
     [](const std::string& good)
     {
         return WithLevelOneMember(WithLevelOneMember(good, "amount", "2147483647"), "spawnableItems",
                                   "[{\"type\": 1, \"weight\": 100}, {\"type\": 2, \"weight\": 100}]");
     }},
    {"a minimum of 1000 on the board", 1,
     [](const std::string& good)
     {
         return WithLevelOneMember(
             good, "spawnableItems",
             "[{\"type\": 2, \"weight\": 100, \"minOnBoard\": 1000}, {\"type\": 3, \"weight\": 100}]");
     }},
    {"no cell to hold a piece", 1,
     [](const std::string& good) { return WithLevelOneMember(good, "boardState", Board(64, "[501]")); }},
    {"63 locked pieces and one spawner cell", 1,
     [](const std::string& good)
     {
         return WithLevelOneMember(
             WithLevelOneMember(good, "spawnableItems", SIX_KINDS), "boardState",
             WonBoard([](int i, unsigned int piece)
                      { return i == 0 ? std::string("[901]") : "[" + std::to_string(piece) + ",502]"; }));
     }},
    {"63 empty cells and one free cell", 1,
     [](const std::string& good)
     {
         return WithLevelOneMember(
             WithLevelOneMember(good, "spawnableItems", SIX_KINDS), "boardState",
             WonBoard([](int i, unsigned int) { return std::string(i == 0 ? "[901]" : "[501]"); }));
     }},
    {"a minimum filling the 8 free cells with apples", 1,
     [](const std::string& good)
     {
         return WithLevelOneMember(
             WithLevelOneMember(good, "spawnableItems",
                                "[{\"type\": 1, \"weight\": 100, \"minOnBoard\": 11}, {\"type\": 2, \"weight\": 100}, "
                                "{\"type\": 3, \"weight\": 100}]"),
             "boardState",
             WonBoard([](int i, unsigned int piece) { return i < 8 ? std::string("[901]") : Piece(piece); }));
     }},
    {"apples asked for twice", 1,
     [](const std::string& good) {
         return WithLevelOneMember(good, "itemTargets", "[{\"type\": 1, \"amount\": 3}, {\"type\": 1, \"amount\": 3}]");
     }},
    {"apples only spawnable, on a board with no spawner, no free cell and no apple", 1,
     [](const std::string& good)
     {
         return WithLevelOneMember(WithLevelOneMember(good, "spawnableItems", SIX_KINDS), "boardState",
                                   WonBoard([](int, unsigned int piece) { return Piece(piece == 1 ? 4 : piece); }));
     }},
    {"a boss of unknown difficulties", 4,
     [](const std::string& good)
     {
         return WithBossDifficulties(good, "[" + Difficulty("hardest", "3", 2000) + ", " +
                                               Difficulty("normal", "2", 1000) + ", " +
                                               Difficulty("easiest", "1", 500) + "]");
     }},
    {"a boss of one difficulty", 4,
     [](const std::string& good) { return WithBossDifficulties(good, "[" + Difficulty("hard", "3", 2000) + "]"); }},
    {"a boss multiplier of -1", 4,
     [](const std::string& good)
     {
         return WithBossDifficulties(good, "[" + Difficulty("hard", "3", 2000) + ", " +
                                               Difficulty("medium", "-1", 1000) + ", " + Difficulty("easy", "1", 500) +
                                               "]");
     }},
    {"a boss multiplier of 2^32 + 5", 4,
     [](const std::string& good)
     {
         return WithBossDifficulties(good, "[" + Difficulty("hard", "4294967301", 2000) + ", " +
                                               Difficulty("medium", "2", 1000) + ", " + Difficulty("easy", "1", 500) +
                                               "]");
     }},
    {"2,000 spawner layers on each cell", 1,
     [](const std::string& good)
     { return WithLevelOneMember(good, "boardState", Board(64, "[" + Repeated(2000, "901") + "]")); }},
    {"50,000 pieces to spawn", 1,
     [](const std::string& good) {
         return WithLevelOneMember(good, "spawnableItems",
                                   "[" + Repeated(50000, "{\"type\": 2, \"weight\": 100}") + "]");
     }},
    {"apples that only spawn, every spawner on empty space", 1,
     [](const std::string& good)
     {
         return WithLevelOneMember(
             WithLevelOneMember(good, "spawnableItems", SIX_KINDS), "boardState",
             WonBoard([](int i, unsigned int piece)
                      { return i < 8 ? std::string("[901, 501]") : Piece(piece == 1 ? 4 : piece); }));
     }},
    {"a boss multiplier of 99.9", 4,
     [](const std::string& good)
     {
         return WithBossDifficulties(good, "[" + Difficulty("hard", "1", 2000) + ", " +
                                               Difficulty("medium", "99.9", 1000) + ", " +
                                               Difficulty("easy", "99", 500) + "]");
     }},
    {"a boss whose dearest difficulty gives less than a cheaper one", 4,
     [](const std::string& good)
     {
         return WithBossDifficulties(good, "[" + Difficulty("hard", "1", 2000) + ", " +
                                               Difficulty("medium", "3", 1000) + ", " + Difficulty("easy", "2", 500) +
                                               "]");
     }},
    // A collection level's rewards, a classic level's payouts and a board each past what the game
    // uses: one per star, one per cell.
    {"a collection level's 100,000 reward ids", 14,
     [](const std::string& good)
     { return WithMember(good, 14, "collectibleRewardIds", "[6500,6501,6502," + Repeated(100000, "6500") + "]"); }},
    {"a classic level's 100,000 star payouts", 3,
     [](const std::string& good)
     { return WithMember(good, 3, "outputs", "[10,20,30," + Repeated(100000, "0") + "]"); }},
    {"a board of 100,000 empty cells", 1,
     [](const std::string& good) { return WithLevelOneMember(good, "boardState", Board(100000, "[]")); }},
    {"five targets, one more than the goal panel shows", 1,
     [](const std::string& good)
     {
         return WithLevelOneMember(WithLevelOneMember(good, "spawnableItems", SIX_KINDS), "itemTargets",
                                   "[{\"type\": 1, \"amount\": 3}, {\"type\": 2, \"amount\": 3}, {\"type\": 3, "
                                   "\"amount\": 3}, {\"type\": 4, \"amount\": 3}, {\"type\": 6, \"amount\": 40}]");
     }},
    {"pieces 1 to 6 in every cell", 1,
     [](const std::string& good) { return WithLevelOneMember(good, "boardState", Board(64, "[1,2,3,4,5,6]")); }},
    {"16 grass layers under every piece", 1,
     [](const std::string& good)
     {
         return WithLevelOneMember(
             good, "boardState",
             WonBoard([](int, unsigned int piece)
                      { return "[" + Repeated(16, "707").substr(4) + "," + std::to_string(piece) + "]"; }));
     }},
    {"level 1's id as 2^32 + 1", 1,
     [](const std::string& good) { return WithLevelOneMember(good, "id", "4294967297"); },
     "entry 0 of \"levels\": \"id\" is 4294967297"},
    {"100,000 digits of moves", 1,
     [](const std::string& good) { return WithLevelOneMember(good, "numberOfTurns", "9" + std::string(100000, '9')); }},
    {"100,000 levels off the map", 1, [](const std::string& good) { return PaddedWithLevelsOffTheMap(good, 100000); },
     "\"levels\" lists more than 1000 entries"},
    {"a boss multiplier of 2^31", 4,
     [](const std::string& good)
     {
         return WithBossDifficulties(good, "[" + Difficulty("hard", "3", 2000) + ", " +
                                               Difficulty("medium", "2", 1000) + ", " +
                                               Difficulty("easy", "2147483648", 500) + "]");
     }},
};

// Levels 1 to 3 kept as won, the map's glowing station 4 opens the boss's dialog, Play, the soft
// currency's lesson, and the difficulty dialog's texts. Empty when the medium and easy
// difficulties show the catalogue's prices, 500 and 1000 beans; otherwise what went wrong.
std::string BossPrices(const TempFolder& folder, const std::string& bundle, const std::string& arguments)
{
    if (!KeepLevelsWon(folder, 3))
        return "levels not kept";
    const std::string script = "80 tap PlayButton\n150 tap MapGlow\n220 tap PlayButton\n300 tap button_green\n"
                               "360 box boss_difficulty_button_2\n360 texts\n";
    const SRun run =
        RunGrell(folder, bundle,
                 "--headless --seed 1 --frames 361 " + arguments + " --input " + folder.Write("boss.txt", script));
    if (run.status != 0 || !Contains(run.output, "box boss_difficulty_button_2 ") ||
        Contains(run.output, "box boss_difficulty_button_2 none"))
        return "no difficulty dialog: " + run.output + run.errors;
    // The dialog's texts come row by row: each price follows its difficulty's name.
    const size_t medium = run.output.find(" boss.difficulty.medium\n");
    const size_t mediumPrice = run.output.find(" 500\n");
    const size_t easy = run.output.find(" boss.difficulty.easy\n");
    const size_t easyPrice = run.output.find(" 1000\n");
    if (medium == std::string::npos || mediumPrice == std::string::npos || easy == std::string::npos ||
        easyPrice == std::string::npos || !(medium < mediumPrice && mediumPrice < easy && easy < easyPrice))
        return "not the prices 500 and 1000: " + run.output;
    return std::string();
}

// How often the text says what, naming the level: "what (level N: ..." or "what (level N is ...",
// or what the file names instead.
int NamingLevel(const std::string& text, const std::string& what, const SHostileFile& file)
{
    if (file.names != nullptr)
        return Occurrences(text, what + " (" + file.names);
    const std::string named = what + " (level " + std::to_string(file.level);
    return Occurrences(text, named + ":") + Occurrences(text, named + " ");
}

struct SOutcome
{
    std::string name;
    std::string failure;
};

// Runs the cases side by side, a few at a time so that the copies of the game fit the machine's
// memory (each case runs grell twice), and reports what failed in each.
void RunCases(const std::function<std::string(const SHostileFile&)>& run)
{
    const size_t atOnce = 8;
    const size_t count = sizeof(HOSTILE_FILES) / sizeof(HOSTILE_FILES[0]);
    for (size_t first = 0; first < count; first += atOnce)
    {
        std::vector<std::future<SOutcome>> outcomes;
        for (size_t i = first; i < count && i < first + atOnce; ++i)
        {
            const SHostileFile& file = HOSTILE_FILES[i];
            outcomes.push_back(std::async(std::launch::async,
                                          [&run, &file] {
                                              return SOutcome{file.name, run(file)};
                                          }));
        }
        for (std::future<SOutcome>& outcome : outcomes)
        {
            const SOutcome result = outcome.get();
            EXPECT_EQ(result.failure, "") << result.name;
        }
    }
}
} // namespace

// The backend announces the right checksum for a level file that cannot be played: the game does
// not keep it, says once which level is wrong and why, and the next run asks again and still
// plays levels 1 and 2 from its bundle.
TEST(GrellLevelData, ADownloadedLevelFileThatCannotBePlayedIsNotKept)
{
    RunCases(
        [](const SHostileFile& file) -> std::string
        {
            TestBackend backend;
            if (backend.Port() == 0)
                return "no backend";
            TempFolder folder;
            const LevelFiles won = {{1, LEVELS + "won/level1.json"}, {2, LEVELS + "won/level1.json"}};
            const std::string bundle = MakeBundleWithLevels(folder, backend, won);
            const std::string hostile = file.make(LevelDataWithLevels(won));
            if (bundle.empty() || hostile.empty() ||
                Control(backend, "POST", "/_control/static",
                        std::string("{\"path\":\"") + LEVELS_URL + "\",\"content\":" + Quoted(hostile) + "}")
                    .empty())
                return "not set up";
            SRun run = RunGrell(folder, bundle, "--headless --frames 240");
            if (run.status != 0)
                return "first run ended with " + std::to_string(run.status) + ": " + run.errors;
            if (NamingLevel(run.errors, "is not usable", file) != 1 || Occurrences(run.errors, "is not usable") != 1)
                return "the refusal is not logged once, naming level " + std::to_string(file.level) + ": " + run.errors;
            const std::string kept = KeptText(folder, Vedozorari::CStaticResource(LEVELS_URL).localFilename.Get());
            if (!kept.empty())
                return std::to_string(kept.size()) + " bytes kept";

            const std::string walk = folder.Write("walk.txt", WalkThroughLevelsOneAndTwo());
            run = RunGrell(folder, bundle, std::string(WALK_ARGUMENTS) + " --input " + walk);
            if (run.output != WON_BOTH)
                return "the walk gave \"" + run.output + "\": " + run.errors;
            const std::string gets = Control(backend, "GET", "/_control/gets");
            if (Occurrences(gets, std::string(LEVELS_URL) + "?") != 2)
                return "not asked again: " + gets;
            // The refused file's boss is not the one played: the bundle's costs what the
            // catalogue says.
            TempFolder bossFolder;
            return file.level == 4 ? BossPrices(bossFolder, bundle, "") : std::string();
        });
}

// A level file kept by an earlier version that did not look at it, marked up to date with the
// server's own checksum: judged after the start, it leaves the bundle's levels in play, with one
// warning, and levels 1 and 2 are won; the next run online asks for the file again instead of
// taking the kept copy for up to date.
TEST(GrellLevelData, AKeptLevelFileThatCannotBePlayedLeavesTheBundlesLevelsAndIsAskedForAgain)
{
    RunCases(
        [](const SHostileFile& file) -> std::string
        {
            TestBackend backend;
            if (backend.Port() == 0)
                return "no backend";
            TempFolder folder;
            const LevelFiles won = {{1, LEVELS + "won/level1.json"}, {2, LEVELS + "won/level1.json"}};
            const std::string bundle = MakeBundleWithLevels(folder, backend.Port(), won);
            const std::string hostile = file.make(LevelDataWithLevels(won));
            Vedozorari::CStaticResource resource(LEVELS_URL);
            resource.localChecksum = CString(Vedozorari::CMd5::HexDigest(hostile.data(), hostile.size()).c_str());
            resource.remoteChecksum = resource.localChecksum;
            CString state;
            resource.ToJson(state);
            if (hostile.empty() || !Keep(folder, resource.localFilename.Get(), hostile) ||
                !Keep(folder, "static-resources.dat", std::string("[") + state.Get() + "]") ||
                Control(backend, "POST", "/_control/static",
                        std::string("{\"path\":\"") + LEVELS_URL + "\",\"content\":" + Quoted(hostile) + "}")
                    .empty())
                return "not set up";
            const std::string walk = folder.Write("walk.txt", WalkThroughLevelsOneAndTwo());
            SRun run = RunGrell(folder, bundle, std::string(WALK_ARGUMENTS) + " --offline --input " + walk);
            if (run.output != WON_BOTH)
                return "the walk gave \"" + run.output + "\": " + run.errors;
            if (NamingLevel(run.errors, "is not playable", file) != 1 ||
                Occurrences(run.errors, "is not playable") != 1 || Occurrences(run.errors, "LevelLoadingService:") != 0)
                return "not one warning naming level " + std::to_string(file.level) + ": " + run.errors;

            run = RunGrell(folder, bundle, "--headless --frames 240");
            if (run.status != 0)
                return "the run online ended with " + std::to_string(run.status) + ": " + run.errors;
            const std::string gets = Control(backend, "GET", "/_control/gets");
            if (Occurrences(gets, std::string(LEVELS_URL) + "?") != 1)
                return "not asked again: " + gets;
            if (file.level != 4)
                return std::string();
            // A kept copy of the same file: the bundle's boss is played.
            TempFolder bossFolder;
            if (!Keep(bossFolder, resource.localFilename.Get(), hostile) ||
                !Keep(bossFolder, "static-resources.dat", std::string("[") + state.Get() + "]"))
                return "boss copy not kept";
            return BossPrices(bossFolder, bundle, "--offline");
        });
}

// A level file padded with levels off the map up to the bound on entries is as good as the file it pads:
// downloaded, it is kept without a warning, and kept, the next run starts from it without one;
// neither run spends its frames on it.
TEST(GrellLevelData, ALevelFilePaddedWithLevelsOffTheMapIsKeptAndRead)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const LevelFiles won = {{1, LEVELS + "won/level1.json"}, {2, LEVELS + "won/level1.json"}};
    const std::string bundle = MakeBundleWithLevels(folder, backend, won);
    const std::string padded = PaddedWithLevelsOffTheMap(LevelDataWithLevels(won), 970);
    ASSERT_FALSE(bundle.empty());
    ASSERT_FALSE(padded.empty());
    ASSERT_FALSE(Control(backend, "POST", "/_control/static",
                         std::string("{\"path\":\"") + LEVELS_URL + "\",\"content\":" + Quoted(padded) + "}")
                     .empty());
    SRun run = RunGrell(folder, bundle, "--headless --frames 600");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(Occurrences(run.errors, "Level data:") + Occurrences(run.errors, "is not usable"), 0) << run.errors;
    // Compared whole, not printed: the file is long.
    const std::string kept = KeptText(folder, Vedozorari::CStaticResource(LEVELS_URL).localFilename.Get());
    EXPECT_TRUE(kept == padded) << kept.size() << " bytes kept of " << padded.size() << "\n" << run.errors;

    run = RunGrell(folder, bundle, "--headless --offline --frames 60");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(Occurrences(run.errors, "Level data:"), 0) << run.errors;
}
