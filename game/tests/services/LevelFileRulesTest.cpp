// The shipped level file read within the game's bounds, and files a hostile server or a careless
// designer could send: each is refused with one line naming the level and the member, and what
// passes keeps only what the levels use.
#include "shell/model/level/LevelFileRules.h"

#include "derar/leveldata/CLevelDataManager.h"
#include "gametest/LevelFileText.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "shell/model/level/LevelDTO.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace
{
std::string Shipped()
{
    std::ifstream file(std::string(GRELL_RES_DIR) + "/derar_init_data/levels.json", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The file with count levels off the map after its own.
std::string OffTheMap(std::string text, int count)
{
    std::string entries;
    for (int i = 0; i < count; ++i)
        entries += ",{\"id\":" + std::to_string(31 + i) + ",\"level\":0}";
    return text.insert(text.rfind(']'), entries);
}

CVector<int> Map()
{
    CVector<int> map;
    for (int id = 1; id <= 30; ++id)
        map.PushBack(id);
    return map;
}

std::string Why(const std::string& text)
{
    std::string why = "not checked";
    if (text.empty())
        return "the file was not made";
    Derar::CLevelDataManager::CheckLevelFile(text.data(), static_cast<unsigned int>(text.size()), Map(),
                                             &LevelDTO::CheckPlayable, why, &LevelFileRules::Get());
    return why;
}
} // namespace

// What the server or a designer could send, as the found cases wrote it, each refused at its
// bound with the line a player's log shows.
TEST(LevelFileRules, RefusesEachMemberPastWhatTheGameUses)
{
    const std::string good = Shipped();
    const std::string longNumber = "1" + std::string(100000, '0');
    struct SCase
    {
        const char* name;
        std::string text;
        const char* why;
    };
    const SCase cases[] = {
        {"the shipped file", good, ""},
        {"a reward per star", WithMember(good, 14, "collectibleRewardIds", "[6500,6500,6500]"), ""},
        {"a fourth reward",
         WithMember(good, 14, "collectibleRewardIds", "[6500,6501,6502," + Repeated(100000, "6500") + "]"),
         "level 14: \"gameModeConfiguration.collectibleRewardIds\" lists more than 3 entries"},
        {"a reward id past 32 bits", WithMember(good, 14, "collectibleRewardIds", "[6500,4294967296,6502]"),
         "level 14: \"gameModeConfiguration.collectibleRewardIds[1]\" is 4294967296, not 0 to 4294967295"},
        {"a fourth star's beans", WithMember(good, 1, "outputs", "[10,20,30," + Repeated(100000, "0") + "]"),
         "level 1: \"gameModeConfiguration.outputs\" lists more than 3 entries"},
        {"a board of 100,000 cells", WithMember(good, 1, "boardState", "[" + Repeated(100000, "[]") + "]"),
         "level 1: \"boardState\" lists more than 64 entries"},
        {"a 17th layer", WithMember(good, 1, "boardState", "[[" + Repeated(2000, "901") + "]]"),
         "level 1: \"boardState[0]\" lists more than 16 entries"},
        {"pieces 1 to 6 in each cell", WithMember(good, 1, "boardState", "[" + Repeated(64, "[1,2,3,4,5,6]") + "]"),
         "level 1: cell 0 of \"boardState\" holds the pieces 1 and 2, not one"},
        {"16 grass layers",
         WithMember(good, 1, "boardState", "[" + Repeated(64, "[" + Repeated(15, "707") + ",1]") + "]"),
         "level 1: cell 0 of \"boardState\" holds kind 707 twice"},
        {"a fifth target",
         WithMember(WithMember(good, 1, "spawnableItems", "[1,2,3,4,5]"), 1, "itemTargets",
                    "[{\"type\":1,\"amount\":3},{\"type\":2,\"amount\":3},{\"type\":3,\"amount\":3},{\"type\":4,"
                    "\"amount\":3},{\"type\":5,\"amount\":40}]"),
         "level 1: 5 targets, more than the 4 the goal panel shows"},
        {"an id past 32 bits, 1 wrapped", WithMember(good, 1, "id", "4294967297"),
         "entry 0 of \"levels\": \"id\" is 4294967297, not a level from 1 to 2147483647"},
        {"100,001 digits of moves", WithMember(good, 1, "numberOfTurns", longNumber),
         "level 1: \"numberOfTurns\" is 100000000000000000000000... (100001 characters), not 1 to 999"},
        {"moves of 2^64", WithMember(good, 1, "numberOfTurns", "18446744073709551616"),
         "level 1: \"numberOfTurns\" is 18446744073709551616, not 1 to 999"},
        {"a mode's name of 100,000 bytes", WithMember(good, 2, "gameMode", "\"" + std::string(100000, 'x') + "\""),
         "level 2: \"gameMode\" is a text of 100000 bytes, more than 64"},
        {"1,000 unread members", WithMember(good, 3, "stealType", "\"none\"," + Repeated(1000, "\"x\":[]")),
         "level 3: the description carries more than 32 members"},
        {"1,000 levels off the map", OffTheMap(good, 1000), "\"levels\" lists more than 1000 entries"},
        {"970 levels off the map", OffTheMap(good, 970), ""},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(Why(test.text), test.why);
    }
}

// The shipped levels read within the bounds are the levels as the file describes them, member
// for member, so that a download equal to the bundle is still taken as the bundle's; padding
// around them and levels off the map are not kept.
TEST(LevelFileRules, KeepsTheMapsLevelsWholeAndNothingElse)
{
    const std::string good = Shipped();
    Json::CJsonParser plain;
    ASSERT_TRUE(Json::CJsonReader::Read(plain, reinterpret_cast<const unsigned char*>(good.data()),
                                        static_cast<int>(good.size())));
    const std::string padded = "{\"padding\": [[[]], {}, " + Repeated(1000, "{\"a\": [1]}") + "], " + good.substr(1);
    const std::string offTheMap = OffTheMap(padded, 1);
    Derar::SLevelFileRead read;
    ASSERT_TRUE(Derar::CLevelDataManager::Parse(offTheMap.data(), static_cast<unsigned int>(offTheMap.size()),
                                                &LevelFileRules::Get(), Map(), read));
    ASSERT_EQ(read.levels.GetSize(), 30);
    const Json::CJsonNode* list = plain.GetRoot()->GetObjectValue("levels");
    for (int i = 0; i < 30; ++i)
    {
        EXPECT_EQ(read.levels[i]->id, i + 1);
        EXPECT_EQ(Json::CJsonEncoder::Encode(*read.levels[i]->level),
                  Json::CJsonEncoder::Encode(*(*list->GetArray())[i]->GetObjectValue("level")));
    }
    EXPECT_EQ(read.parser->GetRoot()->GetObjectValue("padding"), nullptr);
    for (Derar::CLevelData* level : read.levels)
        delete level;
    delete read.parser;
}
