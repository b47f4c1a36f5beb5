// The level check asks the game's own board whether a level can start: levels whose board cannot
// be made with one of the first seeds, or whose made board cannot meet a target that nothing
// brings, are refused with the reason; every level the project plays and wins passes.
#include "switcher/host/LevelStartCheck.h"

#include "core/platform/CFileFolders.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// The won test board's pieces, row by row: no match, possible swaps, three apples (1).
const unsigned int PIECES[64] = {2, 3, 4, 5, 6, 2, 3, 4, 4, 5, 6, 2, 3, 4, 5, 6, 6, 2, 3, 4, 5, 6,
                                 2, 3, 3, 4, 5, 6, 2, 3, 4, 5, 5, 6, 2, 3, 4, 5, 6, 2, 2, 3, 4, 5,
                                 6, 2, 3, 4, 4, 5, 1, 2, 3, 4, 5, 6, 1, 1, 3, 4, 5, 6, 2, 3};
const char FIVE_KINDS[] = "[{\"type\": 2, \"weight\": 100}, {\"type\": 3, \"weight\": 100}, "
                          "{\"type\": 4, \"weight\": 100}, {\"type\": 5, \"weight\": 100}, "
                          "{\"type\": 6, \"weight\": 100}]";

// The board's cells: each the cell's own text, given its index and the piece the won board has.
template <typename TCell>
std::string Board(TCell cell)
{
    std::string cells;
    for (unsigned int i = 0; i < 64; ++i)
        cells += (i == 0 ? "" : ", ") + cell(i, PIECES[i]);
    return "[" + cells + "]";
}

std::string LevelText(const std::string& spawnable, const std::string& targets, const std::string& board,
                      const std::string& mode = "\"grell_classic\"")
{
    return "{\"numberOfTurns\": 10, \"spawnableItems\": " + spawnable + ", \"itemTargets\": " + targets +
           ", \"boardState\": " + board + ", \"gameMode\": " + mode + "}";
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The won board with its top row free under spawners.
std::string TopRowFree()
{
    return Board([](unsigned int i, unsigned int piece)
                 { return i < 8 ? std::string("[901]") : "[" + std::to_string(piece) + "]"; });
}

class LevelStartCheckTest : public ::testing::Test
{
protected:
    void SetUp() override { CFileFolders::SetBundleDirectory(GRELL_RES_DIR); }
    void TearDown() override { CFileFolders::SetBundleDirectory(nullptr); }

    // The check's verdict on the level text: its reason, empty when it passes.
    std::string Why(const std::string& text)
    {
        Json::CJsonParser parser;
        if (!Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()),
                                     static_cast<int>(text.size())) ||
            parser.GetRoot() == nullptr)
            return "does not parse";
        std::string why = "left over";
        const bool passed = check.Check(*parser.GetRoot(), why);
        if (passed != why.empty())
            return "passed " + std::to_string(passed) + " with \"" + why + "\"";
        return why;
    }

    LevelStartCheck check;
};
} // namespace

TEST_F(LevelStartCheckTest, RefusesALevelWhoseBoardCannotBeMadeOrWhoseMadeBoardCannotMeetItsTargets)
{
    const std::string apples = "[{\"type\": 1, \"amount\": 3}]";
    const std::string fiveAndApples = "[{\"type\": 1, \"weight\": 100}, " + std::string(FIVE_KINDS + 1);
    const struct
    {
        const char* name;
        std::string level;
        // The start of the reason.
        const char* why;
    } cases[] = {
        {"63 locked pieces and one spawner cell",
         LevelText(fiveAndApples, apples,
                   Board([](unsigned int i, unsigned int piece)
                         { return i == 0 ? std::string("[901]") : "[" + std::to_string(piece) + ", 502]"; })),
         "its board cannot be made (first seed 1)"},
        {"63 empty cells and one free cell",
         LevelText(fiveAndApples, apples,
                   Board([](unsigned int i, unsigned int) { return std::string(i == 0 ? "[901]" : "[501]"); })),
         "its board cannot be made (first seed 1)"},
        {"a minimum filling the free top row with apples",
         LevelText("[{\"type\": 1, \"weight\": 100, \"minOnBoard\": 11}, " + std::string(FIVE_KINDS + 1), apples,
                   TopRowFree()),
         "its board cannot be made (first seed 1)"},
        {"apples that spawn into three free cells only, asked for three",
         LevelText("[{\"type\": 1, \"weight\": 100}, {\"type\": 2, \"weight\": 100}]", apples,
                   Board([](unsigned int i, unsigned int piece)
                         { return i < 3 ? std::string("[]") : "[" + std::to_string(piece == 1 ? 4 : piece) + "]"; })),
         "target kind 1 asks for 3 pieces, the board made holds "},
        {"a description the rules refuse", LevelText(FIVE_KINDS, "[{\"type\": 1, \"amount\": 4}]", TopRowFree()),
         "target kind 1 asks for 4 pieces, at most 3 can be collected"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        const std::string why = Why(test.level);
        EXPECT_EQ(why.rfind(test.why, 0), 0u) << why;
    }
}

// The levels the project ships and the test levels it wins pass; the test levels made to be lost
// ask for more than their boards can ever give.
TEST_F(LevelStartCheckTest, PassesEveryLevelThatCanBeWon)
{
    const std::string data = std::string(GRELL_RES_DIR) + "/../platform/tests/data/levels/";
    const struct
    {
        std::string path;
        const char* why;
    } files[] = {
        {data + "won/level1.json", ""},
        {data + "hero/level5.json", ""},
        // Its paid difficulties give less than the free one: run with --level it is played as it
        // stands, but no file may describe a boss so.
        {data + "boss/level4.json", "the boss's \"medium\" difficulty gives 2 per match, less than the cheaper "
                                    "\"hard\" gives (3)"},
        {data + "bossbonus/level4.json", ""},
        {data + "failed/level1.json", "target kind 1 asks for 30 pieces, at most 3 can be collected"},
        {data + "fourmatch/level2.json", "target kind 1 asks for 30 pieces, at most 5 can be collected"},
        {data + "collection/level1014.json", "target kind 1 asks for 6 pieces, at most 3 can be collected"},
    };
    for (const auto& file : files)
        EXPECT_EQ(Why(ReadFile(file.path)), file.why) << file.path;
    for (int id = 1; id <= 30; ++id)
    {
        const std::string path = std::string(GRELL_RES_DIR) + "/levels/level" + std::to_string(id) + ".json";
        EXPECT_EQ(Why(ReadFile(path)), "") << path;
    }
}

// A description exactly as a trusted file (the bundle's) gives it is taken without a start; any
// other, however close, is still started.
TEST_F(LevelStartCheckTest, TakesOnlyDescriptionsExactlyAsATrustedFileGivesThem)
{
    EXPECT_FALSE(check.TrustFile("res/derar_init_data/no_such_levels.json"));
    const std::string unmakeable =
        LevelText(FIVE_KINDS, "[{\"type\": 2, \"amount\": 3}]",
                  Board([](unsigned int i, unsigned int) { return std::string(i == 0 ? "[901]" : "[501]"); }));
    const std::string path = ::testing::TempDir() + "trusted_levels.json";
    std::ofstream(path) << "{\"levels\": [{\"id\": 1, \"level\": " << unmakeable << "}]}";
    ASSERT_TRUE(check.TrustFile(path.c_str()));
    EXPECT_EQ(Why(unmakeable), "");
    EXPECT_EQ(check.GetStarts(), 0u);
    std::string changed = unmakeable;
    changed.replace(changed.find("10"), 2, "11");
    const std::string why = Why(changed);
    EXPECT_EQ(why.rfind("its board cannot be made", 0), 0u) << why;
    EXPECT_EQ(check.GetStarts(), 1u);
    std::remove(path.c_str());

    ASSERT_TRUE(check.TrustFile("res/derar_init_data/levels.json"));
    EXPECT_EQ(Why(ReadFile(std::string(GRELL_RES_DIR) + "/levels/level1.json")), "");
    EXPECT_EQ(check.GetStarts(), 1u);
}

// A description found playable once is taken without a start the next time, and a copy of it
// written with other spacing alike; a description found unplayable is started again.
TEST_F(LevelStartCheckTest, ADescriptionFoundPlayableIsNotStartedAgain)
{
    const std::string won = ReadFile(std::string(GRELL_RES_DIR) + "/../platform/tests/data/levels/won/level1.json");
    ASSERT_FALSE(won.empty());
    EXPECT_EQ(Why(won), "");
    EXPECT_EQ(check.GetStarts(), LevelStartCheck::NUMBER_OF_SEEDS);
    EXPECT_EQ(Why(won), "");
    EXPECT_EQ(check.GetStarts(), LevelStartCheck::NUMBER_OF_SEEDS);
    EXPECT_EQ(Why(" " + won + " "), "");
    EXPECT_EQ(check.GetStarts(), LevelStartCheck::NUMBER_OF_SEEDS);

    const std::string unmakeable =
        LevelText(FIVE_KINDS, "[{\"type\": 2, \"amount\": 3}]",
                  Board([](unsigned int i, unsigned int) { return std::string(i == 0 ? "[901]" : "[501]"); }));
    for (unsigned int time = 1; time <= 2; ++time)
    {
        EXPECT_EQ(Why(unmakeable).rfind("its board cannot be made", 0), 0u);
        EXPECT_EQ(check.GetStarts(), LevelStartCheck::NUMBER_OF_SEEDS + time);
    }
}
