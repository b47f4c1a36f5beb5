/*
 * Checks that level descriptions in JSON text become a SwitcherLevelDTO and can be written back.
 * The tests over the resource directory build the reader with LookUpMode and ReadOutputs, so that
 * the game's own modes and their configuration resolve; the tests with inline JSON use a
 * default-constructed reader, which knows just GameModeEnum's own modes. They read through
 * ReadLevel, then compare the fields of the level, the captured log, or the text that Describe
 * makes of it. The first test also carries the data on into a SwitcherLevel and the models that
 * start from it.
 */
#include "genericswitcher/util/SwitcherLevelJson.h"

#include "core/containers/CVector.h"
#include "coretest/LogCapture.h"
#include "coretest/ReadAll.h"
#include "coretest/TestData.h"
#include "genericswitcher/model/GameModeEnum.h"
#include "genericswitcher/model/ISwitcherGameModeConfiguration.h"
#include "genericswitcher/model/ItemTarget.h"
#include "genericswitcher/model/ItemTargetProgressModel.h"
#include "genericswitcher/model/PlayerMovesModel.h"
#include "genericswitcher/model/SpawnableBoardObject.h"
#include "genericswitcher/model/SwitcherItemTargetDTO.h"
#include "genericswitcher/model/SwitcherLevel.h"
#include "genericswitcher/model/SwitcherLevelDTO.h"
#include "genericswitcher/model/SwitcherSpawnableItemDTO.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef GRELL_RES_DIR
// Used when the build does not define the directory. It is a relative path, so it resolves against
// the directory the tests are run from.
#define GRELL_RES_DIR "res"
#endif

using namespace GenericSwitcher;

namespace
{
// The game's own modes of the level files, and its configuration: the coin outputs per star.
const GameModeEnum GAME_CLASSIC("grell_classic");
const GameModeEnum GAME_BOSS("grell_boss");
const GameModeEnum GAME_COLLECTION("grell_collection");

// ReadOutputs hands this out behind the interface, and a test gets the values back with a
// dynamic_cast.
class OutputsConfiguration : public ISwitcherGameModeConfiguration
{
public:
    std::vector<long long> outputs;
};

// The game's names are tried first and the rest go to GetGameModeById, which gives null for a name
// it does not know. The result points at a constant, never at a copy, which is why the tests
// compare modes by address.
const GameModeEnum* LookUpMode(const char* name)
{
    // strcmp needs a real string, so name must not be null here, although GetGameModeById at the
    // end does accept null.
    if (std::strcmp(name, GAME_CLASSIC.GetName()) == 0)
        return &GAME_CLASSIC;
    if (std::strcmp(name, GAME_BOSS.GetName()) == 0)
        return &GAME_BOSS;
    if (std::strcmp(name, GAME_COLLECTION.GetName()) == 0)
        return &GAME_COLLECTION;
    return GameModeEnum::GetGameModeById(name);
}

// The mode is not looked at: the configuration has the same shape for each of them. The result is
// never null; without a node, or without an "outputs" array, the caller gets a configuration with
// no outputs.
SP<const ISwitcherGameModeConfiguration> ReadOutputs(const GameModeEnum&, const Json::CJsonNode* configuration)
{
    OutputsConfiguration* result = new OutputsConfiguration();
    const Json::CJsonNode* outputs = configuration != nullptr ? configuration->GetObjectValue("outputs") : nullptr;
    // GetObjectValue can come back null when the member is absent, so both the pointer and the
    // type are checked before the array is walked.
    if (outputs != nullptr && outputs->GetType() == Json::CJsonNode::JSON_ARRAY)
    {
        for (const Json::CJsonNode* output : *outputs->GetArray())
            result->outputs.push_back(output->GetInteger());
    }
    // The SP takes over the object created above, so nothing else has to delete it.
    return SP<const ISwitcherGameModeConfiguration>(result);
}

// The 3 is the id that the SwitcherLevel built from the data reports later. The result is the
// reader's verdict on the whole text. On false the level may still be set and hold what was read
// before the bad member, so a test that checks broken input must look at both.
bool ReadLevel(const SwitcherLevelJson& reader, const std::string& text, SP<SwitcherLevelDTO>& level)
{
    return reader.ReadText(text.data(), static_cast<int>(text.size()), 3, 1, CVector<unsigned int>(), "test", level);
}

std::vector<std::vector<unsigned int>> BoardOf(const SwitcherLevelDTO& level)
{
    // Plain vectors compare by content and can be written as a literal in an expectation, cell by
    // cell in board order.
    std::vector<std::vector<unsigned int>> cells;
    for (const CVector<unsigned int>& cell : level.GetBoardState())
        cells.emplace_back(cell.begin(), cell.end());
    return cells;
}

// Everything the reader fills, as plain values for comparing two levels.
std::string Describe(const SwitcherLevelDTO& level)
{
    // For turns 5, a bare spawnable 1, a target of three 1s and a board of [[1, 2], []] the text
    // starts "turns 5 spawn 1/100/0/0 targets 1x3 board [1,2,] []". Items are written in their
    // stored order, so two levels that differ just in order also differ here.
    std::ostringstream text;
    text << "turns " << level.GetNumberOfTurns() << " spawn";
    for (const SP<const SwitcherSpawnableItemDTO>& item : level.GetSpawnableItems())
        text << " " << item->GetTypeId() << "/" << item->GetWeight() << "/" << item->GetMinOnBoard() << "/"
             << item->GetMaxOnBoard();
    text << " targets";
    for (const SP<const SwitcherItemTargetDTO>& target : level.GetItemTargets())
        text << " " << target->GetTypeId() << "x" << target->GetAmount();
    text << " board";
    for (const CVector<unsigned int>& cell : level.GetBoardState())
    {
        // The brackets keep cells apart: without them [1, 2] and [1], [2] would give the same
        // text, and an empty cell would vanish.
        text << " [";
        for (unsigned int typeId : cell)
            text << typeId << ",";
        text << "]";
    }
    // A level whose read stopped early has no mode, so null gets a word of its own.
    text << " mode " << (level.GetGameMode() != nullptr ? level.GetGameMode()->GetName() : "none");
    return text.str();
}
} // namespace

// Each level goes the whole way: text to DTO, DTO to SwitcherLevel and the models, then DTO to
// JSON and back through the same reader.
TEST(SwitcherLevelJson, LevelFilesReadIntoTheLevelAndBack)
{
    const SwitcherLevelJson reader(&LookUpMode, &ReadOutputs);
    for (const char* name : {"level1.json", "level2.json", "level3.json"})
    {
        SCOPED_TRACE(name);
        LogCapture capture;
        SP<SwitcherLevelDTO> data;
        // An ASSERT, because data is dereferenced from here on. It ends the whole test, so the
        // names after a failing one are not tried.
        ASSERT_TRUE(ReadLevel(reader, ReadAll(std::string(GRELL_RES_DIR) + "/levels/" + name), data));
        // A read can succeed and still log, for example about a level without item targets, so the
        // result alone does not prove the data good.
        EXPECT_EQ(capture.Messages().size(), 0u);
        EXPECT_EQ(data->GetGameMode(), &GAME_CLASSIC);
        // The cast to a reference throws std::bad_cast if the configuration did not come from
        // ReadOutputs, which fails the test. Three values are expected, one per star.
        EXPECT_EQ(dynamic_cast<const OutputsConfiguration&>(*data->GetGameModeConfiguration()).outputs.size(), 3u);
        EXPECT_EQ(data->GetBoardState().GetSize(), 64);
        EXPECT_GT(data->GetNumberOfTurns(), 0u);
        EXPECT_GT(data->GetItemTargets().GetSize(), 0);

        // Declared before the level and the models, so these two outlive the objects that use
        // them; locals are destroyed in reverse order.
        Flash::EventDispatcher dispatcher;
        Robotlegs::ServiceLocator locator;
        SwitcherLevel level(locator, *data);
        // The id comes from ReadLevel's argument and not from the JSON, so it is the same for the
        // three levels.
        EXPECT_EQ(level.GetId(), 3u);
        EXPECT_EQ(level.GetNumberOfTurns(), data->GetNumberOfTurns());
        ASSERT_EQ(level.GetItemTargets().GetSize(), data->GetItemTargets().GetSize());
        for (int i = 0; i < level.GetItemTargets().GetSize(); ++i)
        {
            // The DTO holds the type as unsigned and the level's target returns a signed value;
            // the cast keeps the comparison between equal types.
            EXPECT_EQ(level.GetItemTargets()[i]->GetTypeId(), static_cast<int>(data->GetItemTargets()[i]->GetTypeId()));
            EXPECT_EQ(level.GetItemTargets()[i]->GetAmount(), data->GetItemTargets()[i]->GetAmount());
            EXPECT_TRUE(level.HasItemTargetWithTypeId(data->GetItemTargets()[i]->GetTypeId()));
        }
        ASSERT_EQ(level.GetSpawnableBoardObjects().GetSize(), data->GetSpawnableItems().GetSize());
        EXPECT_EQ(level.GetSpawnableBoardObjects()[0]->GetWeight(), data->GetSpawnableItems()[0]->GetWeight());
        EXPECT_EQ(level.GetGameMode(), &GAME_CLASSIC);
        // Compares the pointers: the level shares the configuration object of its data instead of
        // making its own.
        EXPECT_EQ(level.GetGameModeConfiguration().Get(), data->GetGameModeConfiguration().Get());

        // The level's models start from it.
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        // The models are given nothing but the locator, so the level has to be registered there
        // before they are built and reset.
        locator.RegisterUnmanagedSingleton<ISwitcherLevel, SwitcherLevel>(&level);
        ItemTargetProgressModel progress(locator);
        progress.Reset();
        EXPECT_EQ(progress.GetItemTargetProgresses().GetSize(), level.GetItemTargets().GetSize());
        // Holds because the level has at least one target, as checked above, and nothing has been
        // collected yet.
        EXPECT_FALSE(progress.HasAllItemTargetsBeenHit());
        PlayerMovesModel moves(locator);
        moves.Reset();
        EXPECT_EQ(moves.GetNumberOfMovesLeft(), static_cast<int>(level.GetNumberOfTurns()));

        // Write fills a node that the caller provides, so it has to be created as an object first.
        Json::CJsonNode written(Json::CJsonNode::JSON_OBJECT);
        SwitcherLevelJson::Write(*data, written);
        SP<SwitcherLevelDTO> again;
        // The same reader is used again since the written text names a mode that just LookUpMode
        // can find.
        ASSERT_TRUE(ReadLevel(reader, Json::CJsonEncoder::Encode(written), again));
        // Compares the two reads and not the two texts, so formatting and shorthand in the
        // original, such as a spawnable given as a bare number, do not matter.
        EXPECT_EQ(Describe(*again), Describe(*data));
    }
}

// Collects the ids of the entities first, then looks up each type id that a level mentions.
TEST(SwitcherLevelJson, LevelFilesUseOnlyShippedEntities)
{
    // A set makes the order in which the directory is listed irrelevant, and its count is 0 or 1,
    // which the checks below compare with 1.
    std::set<unsigned int> shipped;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GRELL_RES_DIR) + "/entities"))
    {
        const std::string text = ReadAll(entry.path().string());
        Json::CJsonParser parser;
        Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
        // The root is dereferenced next, so text that did not parse must stop the test here. Each
        // entry of the directory is also expected to be an object with an "id".
        ASSERT_NE(parser.GetRoot(), nullptr) << entry.path();
        shipped.insert(static_cast<unsigned int>(parser.GetRoot()->GetObjectValue("id")->GetInteger()));
    }
    const SwitcherLevelJson reader(&LookUpMode, &ReadOutputs);
    // Walks the whole directory, so a newly added level is covered without being named here,
    // unlike in the test above.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GRELL_RES_DIR) + "/levels"))
    {
        SCOPED_TRACE(entry.path().string());
        SP<SwitcherLevelDTO> level;
        ASSERT_TRUE(ReadLevel(reader, ReadAll(entry.path().string()), level));
        // Spawnables, targets and board cells are the three places where a level names a type. The
        // id is streamed into the failure message, as the count alone would not tell which one was
        // unknown.
        for (const SP<const SwitcherSpawnableItemDTO>& item : level->GetSpawnableItems())
            EXPECT_EQ(shipped.count(item->GetTypeId()), 1u) << item->GetTypeId();
        for (const SP<const SwitcherItemTargetDTO>& target : level->GetItemTargets())
            EXPECT_EQ(shipped.count(target->GetTypeId()), 1u) << target->GetTypeId();
        for (const CVector<unsigned int>& cell : level->GetBoardState())
        {
            // An empty cell passes without a check, but a cell that lists 0 would need an entity
            // with id 0.
            for (unsigned int typeId : cell)
                EXPECT_EQ(shipped.count(typeId), 1u) << typeId;
        }
    }
}

// Five entries have to give five cells, whatever their form.
TEST(SwitcherLevelJson, BoardStateEntriesListTheTypesOfEachCell)
{
    SP<SwitcherLevelDTO> level;
    ASSERT_TRUE(ReadLevel(SwitcherLevelJson(),
                          R"({"numberOfTurns": 5, "spawnableItems": [1], "itemTargets": [{"type": 1, "amount": 3}],
                              "boardState": [[1, 2], 5, [3], [0], []], "gameMode": "drop_down"})",
                          level));
    // The bare 5 is not a list and becomes an empty cell, without an error and without shifting
    // the cells after it. [0] is different from []: it keeps type 0 as an entry.
    EXPECT_EQ(BoardOf(*level), (std::vector<std::vector<unsigned int>>{{1, 2}, {}, {3}, {0}, {}}));
    EXPECT_EQ(level->GetGameMode(), &GameModeEnum::DROP_DOWN);
    // This reader was given no function for configurations and the text has none, so the level
    // carries null rather than an empty object.
    EXPECT_TRUE(level->GetGameModeConfiguration().IsNull());
}

// The lookup is exact: a capital letter, a trailing space, an empty name and null give no mode.
// "grell_classic" is unknown here as well, because that name is added by LookUpMode alone.
TEST(SwitcherLevelJson, GameModesAreFoundByTheirExactName)
{
    const struct
    {
        const char* name;
        const GameModeEnum* mode;
    } cases[] = {
        {"classic", &GameModeEnum::CLASSIC},
        {"drop_down", &GameModeEnum::DROP_DOWN},
        {"clear_items", &GameModeEnum::CLEAR_ITEMS},
        {"Classic", nullptr},
        {"classic ", nullptr},
        {"grell_classic", nullptr},
        {"", nullptr},
        {nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        // Swaps the null name for printable text in the trace; the lookup below still receives
        // null.
        SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
        EXPECT_EQ(GameModeEnum::GetGameModeById(c.name), c.mode);
    }
    // The id of a mode is made from its name, so the two have to agree.
    EXPECT_EQ(GameModeEnum::CLASSIC.GetId(), CStringId("classic"));
}

// Each case is a whole description; the read stops at the first bad member, leaving the rest
// of the level empty, and never crashes.
TEST(SwitcherLevelJson, MalformedLevelsAreLoggedAndLeftEmptyFromTheBadMember)
{
    // Members are read in the order numberOfTurns, spawnableItems, itemTargets, boardState,
    // gameMode, whatever their order in the text. Each row's counts show how far the read came:
    // with the targets missing, the 9 turns and the one spawnable stay, while board and mode
    // remain empty.
    const struct
    {
        const char* what;
        const char* text;
        // True does not mean silent. With 25.9 turns and no targets the read completes, the turns
        // are cut to 25, and the lack of targets is logged.
        bool complete;
        // A part of the expected message; null means that nothing at all may be logged.
        const char* logged;
        unsigned int turns;
        // A value of -1 marks text that is not a JSON object, for which no level is created. In a
        // list with a bad item the good ones before it stay: [1, {"type": 2}, 3] leaves 1.
        int spawnables;
        // Targets with an amount of 0 are dropped and not counted: amounts 0 and 20 leave 1
        // target, and 0 and 0 leave none, which is logged.
        int targets;
        // Unlike spawnables and targets, a bad board entry counts itself: [[1], [2, "x"]] fails at
        // entry 1 and still leaves 2 cells, and [[-1]] leaves 1.
        int cells;
        bool hasMode;
    } cases[] = {
        {"whole",
         R"({"numberOfTurns": 9, "spawnableItems": [1, 2], "itemTargets": [{"type": 1, "amount": 3}], "boardState": [[1]], "gameMode": "classic"})",
         true, nullptr, 9, 2, 1, 1, true},
        {"turns missing", R"({"spawnableItems": [1], "itemTargets": [], "boardState": [], "gameMode": "classic"})",
         false, "\"numberOfTurns\" is missing", 0, 0, 0, 0, false},
        {"turns a string", R"({"numberOfTurns": "9", "spawnableItems": [1]})", false, "\"numberOfTurns\" is a string",
         0, 0, 0, 0, false},
        {"turns negative", R"({"numberOfTurns": -5, "spawnableItems": [1]})", false,
         "\"numberOfTurns\" is a number out of range", 0, 0, 0, 0, false},
        {"turns a real",
         R"({"numberOfTurns": 25.9, "spawnableItems": [1], "itemTargets": [], "boardState": [], "gameMode": "classic"})",
         true, "no item target", 25, 1, 0, 0, true},
        {"turns too many", R"({"numberOfTurns": 5000000000, "spawnableItems": [1]})", false, "numberOfTurns", 0, 0, 0,
         0, false},
        {"spawnables not an array", R"({"numberOfTurns": 9, "spawnableItems": {"type": 1}})", false,
         "\"spawnableItems\" is an object", 9, 0, 0, 0, false},
        {"spawnable without weight", R"({"numberOfTurns": 9, "spawnableItems": [1, {"type": 2}, 3]})", false,
         "spawnable item 1", 9, 1, 0, 0, false},
        {"spawnable a string", R"({"numberOfTurns": 9, "spawnableItems": ["apple"]})", false, "spawnable item 0", 9, 0,
         0, 0, false},
        {"spawnable weight negative", R"({"numberOfTurns": 9, "spawnableItems": [{"type": 2, "weight": -1}]})", false,
         "spawnable item 0", 9, 0, 0, 0, false},
        {"all weights 0",
         R"({"numberOfTurns": 9, "spawnableItems": [{"type": 2, "weight": 0}], "itemTargets": [], "boardState": [], "gameMode": "classic"})",
         true, "no spawnable item has any weight", 9, 1, 0, 0, true},
        {"targets missing", R"({"numberOfTurns": 9, "spawnableItems": [1], "boardState": []})", false,
         "\"itemTargets\" is missing", 9, 1, 0, 0, false},
        {"target without amount",
         R"({"numberOfTurns": 9, "spawnableItems": [1], "itemTargets": [{"type": 1, "amount": 2}, {"type": 4}]})",
         false, "item target 1", 9, 1, 1, 0, false},
        {"target sum of 0",
         R"({"numberOfTurns": 9, "spawnableItems": [1], "itemTargets": [{"type": 3, "amount": 0}, {"type": 4, "amount": 0}],
          "boardState": [], "gameMode": "classic"})",
         true, "no item target with an amount", 9, 1, 0, 0, true},
        {"target of 0 dropped",
         R"({"numberOfTurns": 9, "spawnableItems": [1], "itemTargets": [{"type": 3, "amount": 0}, {"type": 4, "amount": 20}],
          "boardState": [], "gameMode": "classic"})",
         true, nullptr, 9, 1, 1, 0, true},
        {"board not an array",
         R"({"numberOfTurns": 9, "spawnableItems": [1], "itemTargets": [], "boardState": 64, "gameMode": "classic"})",
         false, "\"boardState\" is a number", 9, 1, 0, 0, false},
        {"board cell with a name",
         R"({"numberOfTurns": 9, "spawnableItems": [1], "itemTargets": [], "boardState": [[1], [2, "x"]], "gameMode": "classic"})",
         false, "board state entry 1 holds a string", 9, 1, 0, 2, false},
        {"board cell with a negative type",
         R"({"numberOfTurns": 9, "spawnableItems": [1], "itemTargets": [], "boardState": [[-1]], "gameMode": "classic"})",
         false, "board state entry 0", 9, 1, 0, 1, false},
        {"mode missing", R"({"numberOfTurns": 9, "spawnableItems": [1], "itemTargets": [], "boardState": []})", false,
         "\"gameMode\" is missing", 9, 1, 0, 0, false},
        {"mode a number",
         R"({"numberOfTurns": 9, "spawnableItems": [1], "itemTargets": [], "boardState": [], "gameMode": 1})", false,
         "\"gameMode\" is a number", 9, 1, 0, 0, false},
        {"mode unknown",
         R"({"numberOfTurns": 9, "spawnableItems": [1], "itemTargets": [], "boardState": [], "gameMode": "grell_classic"})",
         false, "game mode \"grell_classic\" is unknown", 9, 1, 0, 0, false},
        {"an array", R"([1, 2, 3])", false, "not a JSON object", 0, -1, -1, -1, false},
        {"not JSON", R"({"numberOfTurns": 9,)", false, "not a JSON object", 0, -1, -1, -1, false},
        {"empty text", "", false, "not a JSON object", 0, -1, -1, -1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Created anew for each case, so that a message from one case cannot satisfy or spoil the
        // next.
        LogCapture capture;
        SP<SwitcherLevelDTO> level;
        EXPECT_EQ(ReadLevel(SwitcherLevelJson(), c.text, level), c.complete);
        // The first captured message is shown on failure, with a guard because the log may be
        // empty just then.
        if (c.logged != nullptr)
            EXPECT_TRUE(capture.Contains(c.logged)) << (capture.Messages().empty() ? "" : capture.Messages()[0]);
        else
            EXPECT_TRUE(capture.Messages().empty());
        // There is no level to look into, so the field checks are skipped for this case.
        if (c.spawnables < 0)
        {
            EXPECT_TRUE(level.IsNull());
            continue;
        }
        ASSERT_FALSE(level.IsNull());
        EXPECT_EQ(level->GetNumberOfTurns(), c.turns);
        EXPECT_EQ(level->GetSpawnableItems().GetSize(), c.spawnables);
        EXPECT_EQ(level->GetItemTargets().GetSize(), c.targets);
        EXPECT_EQ(level->GetBoardState().GetSize(), c.cells);
        EXPECT_EQ(level->GetGameMode() != nullptr, c.hasMode);
    }
}

TEST(SwitcherLevelJson, ASpawnableGivenByItsTypeAloneHasTheDefaultWeight)
{
    SP<SwitcherLevelDTO> level;
    // The result is ignored on purpose: the text ends after the spawnables, so the read as a whole
    // fails for want of "itemTargets", but the items before that point are already filled in.
    ReadLevel(
        SwitcherLevelJson(),
        R"({"numberOfTurns": 1, "spawnableItems": [12, {"type": 4, "weight": 7, "minOnBoard": 2, "maxOnBoard": 5.5}]})",
        level);
    // Guards the two index accesses below.
    ASSERT_EQ(level->GetSpawnableItems().GetSize(), 2);
    const SwitcherSpawnableItemDTO& bare = *level->GetSpawnableItems()[0];
    EXPECT_EQ(bare.GetTypeId(), 12u);
    // The weight of an item that states none. An object, by contrast, must state its weight, as
    // the malformed cases show.
    EXPECT_EQ(bare.GetWeight(), 100u);
    EXPECT_EQ(bare.GetMinOnBoard(), 0u);
    EXPECT_EQ(bare.GetMaxOnBoard(), 0u);
    const SwitcherSpawnableItemDTO& full = *level->GetSpawnableItems()[1];
    EXPECT_EQ(full.GetWeight(), 7u);
    EXPECT_EQ(full.GetMinOnBoard(), 2u);
    // 5.5 is cut to 5, the same way as a real number of turns.
    EXPECT_EQ(full.GetMaxOnBoard(), 5u);
}
