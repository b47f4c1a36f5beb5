// Level descriptions and the level list built from the game services.
#include "gametest/FakeShellModule.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Level.h"
#include "shell/model/LevelsModel.h"
#include "shell/model/level/LevelDTO.h"
#include "shell/service/DerarServiceEvent.h"
#include "shell/service/LevelLoadingService.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Couples a parser with the verdict on its text. The root node is reached through the parser, so a
// test keeps the SParsed in scope for as long as it reads the nodes.
struct SParsed
{
    explicit SParsed(const char* text)
    {
        // The order matters because && stops at the first failure: the text is read, then the
        // parser is asked whether the result is valid, then for a root. Once ok is true, GetRoot()
        // may be dereferenced without another null check.
        ok = Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text),
                                     static_cast<int>(std::strlen(text))) &&
             parser.IsValid() && parser.GetRoot() != nullptr;
    }
    Json::CJsonParser parser;
    // Callers test this before they dereference the root. The constructor body replaces the false
    // given here.
    bool ok = false;
};

// Definitions 1..count, level 2 unknown to the star levels, level 3 locked; one description.
class LevelServices : public FakeDerarService
{
public:
    // SParsed has no default constructor, so the description has to be parsed in the initializer
    // list; replacement gets its text from its own member initializer.
    explicit LevelServices(int count)
        : description("{\"numberOfTurns\": 20, \"spawnableItems\": [1], "
                      "\"itemTargets\": [], \"boardState\": [], \"gameMode\": "
                      "\"grell_boss\", \"gameModeConfiguration\": "
                      "{\"levelSoftCurrencyInfos\": [{\"id\": \"easy\", "
                      "\"multiplier\": 2, \"input\": 5}]}}")
    {
        // Filled from the highest id down, so the stored order is the reverse of what
        // GetSortedLevelDefinitions promises. With count 170, definitions[0] has id 170 and
        // definitions[169] has id 1.
        for (int id = count; id >= 1; --id)
        {
            Derar::CStarLevelDefinition definition;
            definition.id = id;
            // One star score per level, different for each id: level 3 gets 300.
            definition.starScores.PushBack(100 * id);
            definitions.PushBack(definition);
        }
        // The arguments are id, score, stars, locked and unlock time, as the getters in the
        // loading test show: level 1 has 500 points, 2 stars, is not locked and has unlock time 7.
        levels.PushBack(Derar::CStarLevel(1, 500, 2, false, 7));
        // Locked while every level around it is open, which lets the loading test see how a locked
        // level in the middle of the list affects the last unlocked id.
        levels.PushBack(Derar::CStarLevel(3, 0, 0, true, 0));
    }
    CVector<Derar::CStarLevelDefinition> GetSortedLevelDefinitions() override
    {
        CVector<Derar::CStarLevelDefinition> sorted;
        // Walks the stored list backwards, which turns count..1 into 1..count. The constructor's
        // loop and this one depend on each other: turning only one of them round would hand out
        // the ids in descending order.
        for (int i = definitions.GetSize() - 1; i >= 0; --i)
            sorted.PushBack(definitions[i]);
        return sorted;
    }
    // Has entries for levels 1 and 3 only, far fewer than there are definitions, so the loader has
    // to cope with a definition that has no progress.
    CVector<Derar::CStarLevel> GetLevels() const override { return levels; }
    const Json::CJsonNode* GetLevelData(unsigned int id) const override
    {
        // Bound by reference, so the node returned below belongs to a member of this object and
        // stays reachable while the fake lives.
        const SParsed& current = replaced ? replacement : description;
        // The condition groups as (id == 1 && current.ok). Any other id, or a text that failed to
        // parse, gives null, which stands for a level without a description.
        return id == 1 && current.ok ? current.parser.GetRoot() : nullptr;
    }
    CVector<SP<EpisodeDefinition>> GetEpisodeDefinitions() const override
    {
        // The ids are the texts "1" and "2", and IsEpisodeUnlocked compares against the first of
        // them. The loading test therefore expects the flags true, false in this order.
        CVector<SP<EpisodeDefinition>> episodes;
        episodes.PushBack(SP<EpisodeDefinition>(new EpisodeDefinition("1")));
        episodes.PushBack(SP<EpisodeDefinition>(new EpisodeDefinition("2")));
        return episodes;
    }
    bool IsEpisodeUnlocked(const CString& id) const override { return std::strcmp(id.Get(), "1") == 0; }

    // Kept in descending id order; read it through GetSortedLevelDefinitions to get ascending ids.
    CVector<Derar::CStarLevelDefinition> definitions;
    CVector<Derar::CStarLevel> levels;
    SParsed description;
    // What a kept level file that passed its check after the start describes.
    SParsed replacement{"{\"numberOfTurns\": 30, \"spawnableItems\": [1], \"itemTargets\": [], \"boardState\": []}"};
    // Decides which description GetLevelData hands out for level 1. It has to be set before
    // LEVEL_DATA_REPLACED is dispatched, because the loader fetches the description while it
    // handles that event.
    bool replaced = false;
};
} // namespace

// Reads one description that uses every accepted form, then one that breaks off in the middle, and
// passes both results through InjectLevelDTO to see what reaches a Level.
TEST(LevelDTO, DescriptionsAreReadStepByStep)
{
    // Mixes the forms on purpose: a fractional number of turns, a piece given as a bare number
    // beside one given as an object, a target of amount 0, and a board entry that is no list.
    SParsed full("{\"numberOfTurns\": 25.9, \"spawnableItems\": [12, {\"type\": 3, \"weight\": 50, \"maxOnBoard\": "
                 "4}], \"itemTargets\": [{\"type\": 3, \"amount\": 0}, {\"type\": 4, \"amount\": 20}], "
                 "\"boardState\": [[1, 2], 5, [3]], \"gameMode\": \"grell_classic\", \"gameModeConfiguration\": "
                 "{\"outputs\": [10, 20, 30]}, \"suggestedBooster\": \"Shovel\", \"stealType\": \"rabbit\"}");
    // An ASSERT rather than an EXPECT, because the root is dereferenced just below and may be null
    // if the text did not parse.
    ASSERT_TRUE(full.ok);
    LevelDTO dto;
    EXPECT_TRUE(dto.FromJsonObject(*full.parser.GetRoot()));
    // The fraction is cut off, not rounded: 25.9 becomes 25, not 26.
    EXPECT_EQ(25u, dto.GetNumberOfTurns());
    ASSERT_EQ(2, dto.GetSpawnableItems().GetSize());
    EXPECT_EQ(12u, dto.GetSpawnableItems()[0]->GetTypeId());
    // A piece written as the bare number 12 has no weight of its own and gets 100.
    EXPECT_EQ(100u, dto.GetSpawnableItems()[0]->GetWeight());
    EXPECT_EQ(4, dto.GetSpawnableItems()[1]->GetMaxOnBoard());
    // Two targets are listed but one is kept: the target of type 3 asks for 0 pieces and is
    // dropped, so index 0 holds type 4.
    ASSERT_EQ(1, dto.GetItemTargets().GetSize());
    EXPECT_EQ(4u, dto.GetItemTargets()[0]->GetType());
    ASSERT_EQ(3, dto.GetBoardState().GetSize());
    // The entry 5 is not a list, yet it still takes up a cell, an empty one. If it were skipped,
    // [3] would move from index 2 to index 1 and every later piece would sit in the wrong place.
    EXPECT_EQ(0, dto.GetBoardState()[1].GetSize());
    EXPECT_EQ(1, dto.GetBoardState()[2].GetSize());
    // Boosters and steal types are written as names and kept as numbers: "Shovel" gives 5 and
    // "rabbit" gives 716. The contextual booster is not named in the text and stays 0.
    EXPECT_EQ(5u, dto.GetSuggestedBoosterId());
    EXPECT_EQ(716u, dto.GetStealTypeId());
    EXPECT_EQ(0u, dto.GetContextualBoosterId());

    Level level(1);
    LevelLoadingService::InjectLevelDTO(level, dto);
    // Compares addresses: a game mode is one shared GrellGameModeEnum object, so a level must
    // point to that very object and not to an equal copy.
    EXPECT_EQ(&GrellGameModeEnum::GRELL_CLASSIC, level.GetGameMode());
    // Held in a local pointer so that the raw pointer cast from it below stays valid for the rest
    // of the test.
    const SP<IGameModeConfiguration> configuration = level.GetGameModeConfiguration();
    const ClassicGameModeConfiguration* classic =
        dynamic_cast<const ClassicGameModeConfiguration*>(configuration.Get());
    // Stops the test if the configuration is missing or of another class, since the next line
    // dereferences the cast pointer.
    ASSERT_NE(nullptr, classic);
    EXPECT_EQ(3, classic->GetOutputAmounts().GetSize());

    // A mode that names no mode: no mode, no configuration; a failed step keeps what came before.
    SParsed unknown("{\"numberOfTurns\": 5, \"spawnableItems\": [1, \"x\", 2], \"itemTargets\": [], "
                    "\"boardState\": [], \"gameMode\": \"grell_unknown\"}");
    LevelDTO partial;
    // "x" is neither a number nor an object, so reading the pieces fails and the whole read
    // reports false.
    EXPECT_FALSE(partial.FromJsonObject(*unknown.parser.GetRoot()));
    // Only the piece 1, read before "x", is kept. The valid 2 after it is not reached, so the
    // count is 1 and not 2.
    EXPECT_EQ(1, partial.GetSpawnableItems().GetSize());
    Level other(2);
    // Injecting a partly read description is allowed; the level then simply has a null mode and an
    // empty configuration.
    LevelLoadingService::InjectLevelDTO(other, partial);
    EXPECT_EQ(nullptr, other.GetGameMode());
    EXPECT_FALSE(other.GetGameModeConfiguration());
}

// What a board can play and win: the reader stays lenient, the check names the first fault.
TEST(LevelDTO, IsPlayableOnlyWithMovesPiecesReachableTargetsAndAWholeBoard)
{
    // The first cells as given, the rest of the 64 empty.
    const auto board = [](const std::vector<std::string>& first, const std::string& rest)
    {
        // Entries of first fill the leading cells and rest fills the others up to 64. The outer
        // brackets are left out and added when the level text is put together, so a case can
        // append ", []" for a 65th cell, or pass an empty text for a board of 0 cells.
        std::string text;
        for (size_t i = 0; i < 64; ++i)
            text += (i == 0 ? "" : ", ") + (i < first.size() ? first[i] : rest);
        return text;
    };
    // An apple and a spawner; the rest free.
    const std::string cells = board({"[1]", "[901]"}, "[]");
    // Gives the value of "gameMode" and a further key after it. This works because the level text
    // puts the mode last, directly before the closing brace.
    const auto boss = [](const std::string& infos)
    { return "\"grell_boss\", \"gameModeConfiguration\": {\"levelSoftCurrencyInfos\": [" + infos + "]}"; };
    // The multiplier is pasted in as raw JSON, so a case can pass 99.9, 2.0, a number beyond 32
    // bits or a quoted text. The input is 500 in each entry.
    const auto info = [](const char* id, const std::string& multiplier)
    { return std::string("{\"id\": \"") + id + "\", \"multiplier\": " + multiplier + ", \"input\": 500}"; };
    // Like boss, this carries the mode's value and the configuration key behind it; amounts
    // includes its own brackets.
    const auto outputs = [](const std::string& amounts)
    { return "\"grell_classic\", \"gameModeConfiguration\": {\"outputs\": " + amounts + "}"; };
    // Each difficulty gives 2 per match. For the three apples of threeApples, which make one
    // match, that allows 3 + 2 = 5. With 1 for "hard", the free difficulty, the limit is 3 + 1 =
    // 4, however much the paid ones give.
    const std::string bonus2 = boss(info("hard", "2") + ", " + info("medium", "2") + ", " + info("easy", "2"));
    // Three apples on a full board of pieces that never become apples, under a spawner row.
    const std::string threeApples = board({"[901, 2]", "[901, 3]", "[1]", "[1]", "[1]"}, "[4]");
    // A list of count copies of the element.
    const auto list = [](int count, const std::string& element)
    {
        // Unlike board, the result includes its brackets, so it can serve as a whole list of
        // pieces or targets, or as the layers of a single cell.
        std::string text;
        for (int i = 0; i < count; ++i)
            text += (i == 0 ? "" : ", ") + element;
        return "[" + text + "]";
    };
    // Each of the first eight cells is written "[901, 501]", which is 10 characters. One case cuts
    // them off with substr(10) to put "[901]" in the first cell; changing this text means changing
    // that number too.
    const std::string emptySpawnerRow = board(std::vector<std::string>(8, "[901, 501]"), "[2]");
    // One description in pieces, with the expected verdict. Each case is meant to carry a single
    // fault, because the check reports the first one it finds and the reason is compared word for
    // word.
    struct SCase
    {
        const char* name;
        // Raw JSON fragments, not values, so a case can hold what a typed field could not, such as
        // "\"9\"" or -5 for the turns.
        std::string turns, spawnable, targets, board, mode;
        // The full expected reason; an empty text means that the level must be playable.
        const char* why;
    };
    // Limits come in pairs, the last value accepted and the first one refused. For the minimums,
    // cells holds one apple and has 63 free cells. Minimums of 34 and 30 need 33 + 30 = 63 new
    // pieces, since the apple counts, and pass; 35 and 30 need 34 + 30 = 64 and fail. Multipliers
    // are judged before any narrowing: 4294967301 would wrap to 5 in 32 bits, yet must be refused.
    // The list limits count raw entries, so 17 targets of amount 0 are too many even though the
    // reader drops such targets.
    const SCase cases[] = {
        {"playable", "20", "[1, {\"type\": 2, \"weight\": 5}]", "[{\"type\": 1, \"amount\": 9}]", cells,
         "\"grell_classic\"", ""},
        {"a boss level of chicks from eggs that spawn", "20", "[1, {\"type\": 702, \"weight\": 5}]",
         "[{\"type\": 704, \"amount\": 9}]", cells, bonus2, ""},
        {"chicks from the eggs on the board", "20", "[1]", "[{\"type\": 704, \"amount\": 2}]",
         board({"[702]", "[703]"}, "[]"), "\"grell_classic\"", ""},
        {"chicks that nothing brings", "20", "[1]", "[{\"type\": 704, \"amount\": 9}]", cells, bonus2,
         "target kind 704 is neither on the board nor coming"},
        {"a kind only on the board, all of it", "20", "[2]", "[{\"type\": 1, \"amount\": 3}]",
         board({"[1]", "[901, 1]", "[1]"}, "[]"), "\"grell_classic\"", ""},
        {"a kind only on the board, more than it holds", "20", "[2]", "[{\"type\": 1, \"amount\": 6}]",
         board({"[1]", "[901, 1]", "[1]"}, "[]"), "\"grell_classic\"",
         "target kind 1 asks for 6 pieces, at most 3 can be collected"},
        {"a kind only on the board, twice listed", "20", "[2]",
         "[{\"type\": 1, \"amount\": 2}, {\"type\": 1, \"amount\": 1}]", board({"[1]", "[901, 1]", "[1]"}, "[]"),
         "\"grell_classic\"", "target kind 1 is listed twice"},
        {"a spawning kind listed twice", "20", "[1]", "[{\"type\": 1, \"amount\": 3}, {\"type\": 1, \"amount\": 3}]",
         cells, "\"grell_classic\"", "target kind 1 is listed twice"},
        {"a kind that spawns with no spawner, no free cell and none on the board", "20", "[1, 2]",
         "[{\"type\": 1, \"amount\": 3}]", board({}, "[2]"), "\"grell_classic\"",
         "target kind 1 is neither on the board nor coming"},
        {"a kind that spawns only into the free cells", "20", "[1, 2]", "[{\"type\": 1, \"amount\": 3}]",
         board({"[]", "[]", "[]"}, "[2]"), "\"grell_classic\"", ""},
        {"more than the free cells could ever hold", "20", "[1, 2]", "[{\"type\": 1, \"amount\": 4}]",
         board({"[]", "[]", "[]"}, "[2]"), "\"grell_classic\"",
         "target kind 1 asks for 4 pieces, at most 3 can be collected"},
        {"a boss's bonus on three apples", "20", "[2, 3]", "[{\"type\": 1, \"amount\": 5}]", threeApples, bonus2, ""},
        {"past a boss's bonus on three apples", "20", "[2, 3]", "[{\"type\": 1, \"amount\": 6}]", threeApples, bonus2,
         "target kind 1 asks for 6 pieces, at most 5 can be collected"},
        {"three apples without a boss", "20", "[2, 3]", "[{\"type\": 1, \"amount\": 5}]", threeApples,
         "\"grell_classic\"", "target kind 1 asks for 5 pieces, at most 3 can be collected"},
        {"a boss of difficulties in another order", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]", cells,
         boss(info("easy", "99") + ", " + info("hard", "1") + ", " + info("medium", "3")), ""},
        {"a boss's bonus on three apples that only paid difficulties give", "20", "[2, 3]",
         "[{\"type\": 1, \"amount\": 5}]", threeApples,
         boss(info("hard", "1") + ", " + info("medium", "2") + ", " + info("easy", "3")),
         "target kind 1 asks for 5 pieces, at most 4 can be collected"},
        {"a boss whose dearest difficulty gives less than a cheaper one", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]",
         cells, boss(info("hard", "2") + ", " + info("medium", "3") + ", " + info("easy", "2")),
         "the boss's \"easy\" difficulty gives 2 per match, less than the cheaper \"medium\" gives (3)"},
        {"a boss whose paid difficulty gives less than the free one", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]",
         cells, boss(info("hard", "3") + ", " + info("medium", "2") + ", " + info("easy", "1")),
         "the boss's \"medium\" difficulty gives 2 per match, less than the cheaper \"hard\" gives (3)"},
        {"a boss's multiplier 99.9", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]", cells,
         boss(info("hard", "1") + ", " + info("medium", "99.9") + ", " + info("easy", "99")),
         "the boss's multiplier of \"medium\" is 99.9, not a whole number"},
        {"a boss's multiplier 1.5", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]", cells,
         boss(info("hard", "1.5") + ", " + info("medium", "2") + ", " + info("easy", "3")),
         "the boss's multiplier of \"hard\" is 1.5, not a whole number"},
        {"a boss's multiplier written 2.0", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]", cells,
         boss(info("hard", "1") + ", " + info("medium", "2.0") + ", " + info("easy", "3")), ""},
        {"a kind that spawns only through spawners on empty space", "20", "[1, 2]", "[{\"type\": 1, \"amount\": 9}]",
         emptySpawnerRow, "\"grell_classic\"", "target kind 1 is neither on the board nor coming"},
        {"spawners on empty space beside one on a cell that holds pieces", "20", "[1, 2]",
         "[{\"type\": 1, \"amount\": 9}]", "[901]" + emptySpawnerRow.substr(10), "\"grell_classic\"", ""},
        {"as many pieces to spawn as a level may list", "20", list(64, "1"), "[{\"type\": 1, \"amount\": 9}]", cells,
         "\"grell_classic\"", ""},
        {"more pieces to spawn than a level may list", "20", list(65, "1"), "[{\"type\": 1, \"amount\": 9}]", cells,
         "\"grell_classic\"", "\"spawnableItems\" lists 65 pieces, more than 64"},
        {"more targets than a level may list", "20", "[1]", list(17, "{\"type\": 1, \"amount\": 0}"), cells,
         "\"grell_classic\"", "\"itemTargets\" lists 17 targets, more than 16"},
        {"a piece over every tile sharer, and nothing", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]",
         board({"[0, 1, 502, 705, 707, 708, 901, 0]", "[901]"}, "[]"), "\"grell_classic\"", ""},
        {"two pieces in a cell", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]",
         board({"[1]", "[901]", "[1, 2, 3, 4, 5, 6]"}, "[]"), "\"grell_classic\"",
         "cell 2 of \"boardState\" holds the pieces 1 and 2, not one"},
        {"a piece on empty space", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]",
         board({"[1]", "[901]", "[501, 3]"}, "[]"), "\"grell_classic\"",
         "cell 2 of \"boardState\" holds the pieces 501 and 3, not one"},
        {"grass twice in a cell", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]",
         board({"[1]", "[901]", "[707, 2, 707]"}, "[]"), "\"grell_classic\"",
         "cell 2 of \"boardState\" holds kind 707 twice"},
        {"as many targets as the goal panel shows", "20", "[1, 2, 3, 4]",
         "[{\"type\": 1, \"amount\": 3}, {\"type\": 2, \"amount\": 3}, {\"type\": 3, \"amount\": 3}, "
         "{\"type\": 4, \"amount\": 3}, {\"type\": 5, \"amount\": 0}]",
         cells, "\"grell_classic\"", ""},
        {"more targets than the goal panel shows", "20", "[1, 2, 3, 4, 5]",
         "[{\"type\": 1, \"amount\": 3}, {\"type\": 2, \"amount\": 3}, {\"type\": 3, \"amount\": 3}, "
         "{\"type\": 4, \"amount\": 3}, {\"type\": 5, \"amount\": 40}]",
         cells, "\"grell_classic\"", "5 targets, more than the 4 the goal panel shows"},
        {"more layers than a cell may hold", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]",
         board({"[1]", list(17, "901")}, "[]"), "\"grell_classic\"",
         "cell 1 of \"boardState\" holds 17 layers, more than 16"},
        {"a boss without its configuration", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]", cells, "\"grell_boss\"",
         "the boss has 0 difficulties, not hard, medium and easy"},
        {"a boss of one difficulty", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]", cells, boss(info("hard", "2")),
         "the boss has 1 difficulties, not hard, medium and easy"},
        {"a boss of unknown difficulties", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]", cells,
         boss(info("hard", "2") + ", " + info("normal", "2") + ", " + info("easy", "2")),
         "the boss's difficulties are not hard, medium and easy, once each"},
        {"a boss of a difficulty twice", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]", cells,
         boss(info("hard", "2") + ", " + info("hard", "2") + ", " + info("easy", "2")),
         "the boss's difficulties are not hard, medium and easy, once each"},
        {"a boss of four difficulties", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]", cells,
         boss(info("hard", "2") + ", " + info("medium", "2") + ", " + info("easy", "2") + ", " + info("easy", "2")),
         "the boss's difficulties are not hard, medium and easy, once each"},
        {"a boss's multiplier -1", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]", cells,
         boss(info("hard", "-1") + ", " + info("medium", "2") + ", " + info("easy", "3")),
         "the boss's multiplier of \"hard\" is -1, not 1 to 99"},
        {"a boss's multiplier 0", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]", cells,
         boss(info("hard", "1") + ", " + info("medium", "0") + ", " + info("easy", "3")),
         "the boss's multiplier of \"medium\" is 0, not 1 to 99"},
        {"a boss's multiplier 100", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]", cells,
         boss(info("hard", "1") + ", " + info("medium", "2") + ", " + info("easy", "100")),
         "the boss's multiplier of \"easy\" is 100, not 1 to 99"},
        {"a boss's multiplier 2^31", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]", cells,
         boss(info("hard", "2147483648") + ", " + info("medium", "2") + ", " + info("easy", "3")),
         "the boss's multiplier of \"hard\" is 2147483648, not 1 to 99"},
        {"a boss's multiplier 2^32 + 5", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]", cells,
         boss(info("hard", "4294967301") + ", " + info("medium", "2") + ", " + info("easy", "3")),
         "the boss's multiplier of \"hard\" is 4294967301, not 1 to 99"},
        {"a boss's multiplier a text", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]", cells,
         boss(info("hard", "\"2\"") + ", " + info("medium", "2") + ", " + info("easy", "3")),
         "the boss's difficulty \"hard\" lacks a multiplier or an input"},
        {"a classic level paying tens of beans a star", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]", cells,
         outputs("[10, 20, 999]"), ""},
        {"a classic level paying negative beans", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]", cells,
         outputs("[10, -1, 30]"), "\"outputs\" are not numbers from 0 to 999"},
        {"a classic level paying more beans than a star may", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]", cells,
         outputs("[10, 20, 3000000000]"), "\"outputs\" are not numbers from 0 to 999"},
        {"a classic level paying a text", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]", cells,
         outputs("[10, \"20\", 30]"), "\"outputs\" are not numbers from 0 to 999"},
        {"a kind that spawns with no weight but a minimum", "20",
         "[2, {\"type\": 1, \"weight\": 0, \"minOnBoard\": 2}]", "[{\"type\": 1, \"amount\": 20}]",
         board({"[901]"}, "[]"), "\"grell_classic\"", ""},
        {"an empty board, targets that never spawn", "20", "[2]", "[{\"type\": 1, \"amount\": 9}]", board({}, "[]"),
         "\"grell_classic\"", "target kind 1 is neither on the board nor coming"},
        {"locks without pieces, targets that never spawn", "20", "[2]", "[{\"type\": 1, \"amount\": 9}]",
         board({}, "[502]"), "\"grell_classic\"", "target kind 1 is neither on the board nor coming"},
        {"the most a spawning kind may ask", "20", "[1]", "[{\"type\": 1, \"amount\": 999}]", cells,
         "\"grell_classic\"", ""},
        {"more than a spawning kind may ask", "20", "[1]", "[{\"type\": 1, \"amount\": 2147483647}]", cells,
         "\"grell_classic\"", "target kind 1 asks for 2147483647 pieces, more than 999"},
        {"no cell to hold a piece", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]", board({}, "[501]"),
         "\"grell_classic\"", "no cell of the board can hold a piece"},
        {"one cell to hold a piece", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]", board({"[901]"}, "[501]"),
         "\"grell_classic\"", ""},
        {"minimums filling the free cells", "20",
         "[{\"type\": 1, \"weight\": 5, \"minOnBoard\": 34}, "
         "{\"type\": 2, \"weight\": 5, \"minOnBoard\": 30}]",
         "[{\"type\": 1, \"amount\": 9}]", cells, "\"grell_classic\"", ""},
        {"minimums past the free cells", "20",
         "[{\"type\": 1, \"weight\": 5, \"minOnBoard\": 35}, "
         "{\"type\": 2, \"weight\": 5, \"minOnBoard\": 30}]",
         "[{\"type\": 1, \"amount\": 9}]", cells, "\"grell_classic\"",
         "the minimums on the board ask for 64 pieces, 63 cells are free"},
        {"a minimum of 1000", "20", "[{\"type\": 2, \"weight\": 5, \"minOnBoard\": 1000}, 1]",
         "[{\"type\": 1, \"amount\": 9}]", cells, "\"grell_classic\"",
         "the minimums on the board ask for 1000 pieces, 63 cells are free"},
        {"a negative minimum", "20", "[{\"type\": 2, \"weight\": 5, \"minOnBoard\": -1}, 1]",
         "[{\"type\": 1, \"amount\": 9}]", cells, "\"grell_classic\"",
         "the minimums on the board ask for 4294967295 pieces, 63 cells are free"},
        {"a target of 0 besides", "20", "[1]", "[{\"type\": 999, \"amount\": 0}, {\"type\": 1, \"amount\": 9}]", cells,
         "\"grell_classic\"", ""},
        {"negative moves", "-5", "[1]", "[{\"type\": 1, \"amount\": 9}]", cells, "\"grell_classic\"",
         "\"numberOfTurns\" is -5"},
        {"no moves", "0", "[1]", "[{\"type\": 1, \"amount\": 9}]", cells, "\"grell_classic\"", "0 moves, not 1 to 999"},
        {"too many moves", "1000", "[1]", "[{\"type\": 1, \"amount\": 9}]", cells, "\"grell_classic\"",
         "1000 moves, not 1 to 999"},
        {"moves a text", "\"9\"", "[1]", "[{\"type\": 1, \"amount\": 9}]", cells, "\"grell_classic\"",
         "\"numberOfTurns\" is no number"},
        {"negative amount", "20", "[1]", "[{\"type\": 1, \"amount\": -1}]", cells, "\"grell_classic\"",
         "a target amount is -1"},
        {"unknown kind", "20", "[1]", "[{\"type\": 999, \"amount\": 3}]", cells, "\"grell_classic\"",
         "target kind 999 is unknown"},
        {"no targets", "20", "[1]", "[]", cells, "\"grell_classic\"", "no target to collect"},
        {"no pieces", "20", "[]", "[{\"type\": 1, \"amount\": 9}]", cells, "\"grell_classic\"", "no piece to spawn"},
        {"pieces of no weight", "20", "[{\"type\": 1, \"weight\": 0}]", "[{\"type\": 1, \"amount\": 9}]", cells,
         "\"grell_classic\"", "no piece to spawn"},
        {"empty board", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]", "", "\"grell_classic\"",
         "a board of 0 cells, not 64"},
        {"board too large", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]", cells + ", []", "\"grell_classic\"",
         "a board of 65 cells, not 64"},
        {"negative piece", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]", "[-1]" + cells.substr(3), "\"grell_classic\"",
         "a board cell's piece is -1"},
        {"unknown mode", "20", "[1]", "[{\"type\": 1, \"amount\": 9}]", cells, "\"classic\"",
         "the game mode is unknown"},
    };
    for (const SCase& test : cases)
    {
        // Adds the case's name to each failure reported in this pass of the loop; without it all
        // cases would fail at the same lines with nothing to tell them apart.
        SCOPED_TRACE(test.name);
        // Puts the brackets around the board here, so an empty fragment becomes "[]", and leaves
        // the mode to the end because boss and outputs append a second key to it.
        const std::string text = "{\"numberOfTurns\": " + test.turns + ", \"spawnableItems\": " + test.spawnable +
                                 ", \"itemTargets\": " + test.targets + ", \"boardState\": [" + test.board +
                                 "], \"gameMode\": " + test.mode + "}";
        SParsed parsed(text.c_str());
        // A typing error in a fragment shows up here, with the whole text, instead of passing for
        // a refusal by the check. A failure ends the test, so the cases after it are not run.
        ASSERT_TRUE(parsed.ok) << text;
        // Filled beforehand so that a playable level passes only if the check clears the reason; a
        // check that left it untouched would fail the comparison with the empty text.
        std::string why = "left over";
        // The verdict and the reason must agree: true goes with an empty reason, false with a
        // text.
        EXPECT_EQ(LevelDTO::CheckPlayable(*parsed.parser.GetRoot(), why), std::string(test.why).empty());
        EXPECT_EQ(why, test.why);
    }
}

// Runs the loader against the fake services, first for a full load and then for descriptions
// replaced afterwards, and reads the outcome from the model.
TEST(LevelLoadingService, BuildsAtMost160LevelsWithProgressEpisodesAndDescriptions)
{
    // Declared before the service and therefore destroyed after it, as are the fake services, the
    // model and the locator that the service works with.
    Flash::EventDispatcher dispatcher;
    // Ten definitions more than the 160 the list may hold, so the cut becomes visible.
    LevelServices services(170);
    LevelsModel levels;
    Robotlegs::ServiceLocator locator;
    // The registered objects live on this test's stack, so the locator must not delete them. Each
    // is registered under the interface by which it is looked up.
    locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
    locator.RegisterUnmanagedSingleton<IDerarService, FakeDerarService>(&services);
    locator.RegisterUnmanagedSingleton<ILevelsModel, LevelsModel>(&levels);
    std::vector<int> levelCountsWhenDone;
    // Added before LoadLevels so that the event is not missed. It records the model's size at the
    // moment of the event, which shows both how often it fires and whether the model was already
    // filled.
    dispatcher.AddEventListener(LevelLoadingServiceEvent::LOADING_COMPLETE, [&](const Flash::Event&)
                                { levelCountsWhenDone.push_back(static_cast<int>(levels.GetTotalNumberOfLevels())); });
    LevelLoadingService service(locator);
    service.LoadLevels();

    // The braces make a vector with the single element 160, not one of 160 elements: the event
    // fired once, with the list complete. Stopping on failure also guards the index 159 used
    // below.
    ASSERT_EQ(std::vector<int>{160}, levelCountsWhenDone);
    EXPECT_EQ(1u, levels.GetLevels()[0]->GetId());
    // Ids 161 to 170 are the ones left out, so the list is cut at its end and keeps the lowest
    // ids.
    EXPECT_EQ(160u, levels.GetLevels()[159]->GetId());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((std::vector<bool>{true, false}),
              std::vector<bool>(levels.GetIsEpisodeUnlocked().begin(), levels.GetIsEpisodeUnlocked().end()));
    // Kept until the end of the test, so that the reload can be checked against this same object.
    const SP<Level> first = levels.GetLevelById(1);
    EXPECT_EQ(500u, first->GetScore());
    EXPECT_EQ(2u, first->GetNumberOfStars());
    EXPECT_EQ(7, first->GetUnlockTime());
    EXPECT_EQ(20u, first->GetNumberOfTurns());
    // The description names "grell_boss", so the configuration must be of the boss class; a null
    // or differently typed one makes the cast give null.
    EXPECT_NE(nullptr, dynamic_cast<const BossGameModeConfiguration*>(first->GetGameModeConfiguration().Get()));
    // Unknown to the star levels: unlocked and unplayed; without a description: none.
    const SP<Level> second = levels.GetLevelById(2);
    // A level without progress counts as open. Treating missing progress as locked would close
    // every level but the first here.
    EXPECT_FALSE(second->IsLocked());
    EXPECT_EQ(0u, second->GetScore());
    EXPECT_EQ(nullptr, second->GetGameMode());
    EXPECT_TRUE(levels.GetLevelById(3)->IsLocked());
    // The highest open id, not the last one before a gap: level 3 is locked, yet the answer is 160
    // and not 2.
    EXPECT_EQ(160u, levels.GetLastUnlockedLevelId());
    EXPECT_EQ(1u, levels.GetLevelIdBeforeId(2));
    // The first level has none before it, and 0, which no level here uses as its id, says so.
    EXPECT_EQ(0u, levels.GetLevelIdBeforeId(1));

    // Descriptions replaced later are copied into the same levels, with their progress.
    services.replaced = true;
    // The expectations below follow at once, so the loader must have finished its update by the
    // time DispatchEvent returns.
    dispatcher.DispatchEvent(DerarServiceEvent(DerarServiceEvent::LEVEL_DATA_REPLACED));
    // Compares addresses: the level is updated in place, so a pointer taken before the reload
    // shows the new description. A freshly built level would leave such pointers with the old 20
    // turns.
    EXPECT_EQ(first.Get(), levels.GetLevelById(1).Get());
    EXPECT_EQ(30u, first->GetNumberOfTurns());
    EXPECT_EQ(500u, first->GetScore());
    // The replacement names no mode, so the earlier boss mode and its configuration must be
    // cleared and not left standing beside the new board.
    EXPECT_EQ(nullptr, first->GetGameMode());
    EXPECT_EQ(nullptr, first->GetGameModeConfiguration().Get());
    EXPECT_EQ(160u, levels.GetTotalNumberOfLevels());
    // Still one entry: replacing descriptions does not announce a second completed load, and the
    // size above shows that no level was added twice.
    EXPECT_EQ(std::vector<int>{160}, levelCountsWhenDone);
    // Called while the registered objects still exist; they are destroyed only when the test's
    // scope ends.
    locator.Reset();
}
