/*
 * Feeds the star level rules small literal inputs and checks what they return, with no manager,
 * backend or file involved. The tests cover merging two results for a level, turning a score into
 * stars, reading and writing the level and toplist texts, and placing the player's score in a
 * toplist. Most results are compared as the text the writers produce, which covers each written
 * field and the order at once; the round-trip tests hold those writers to literal strings.
 */
#include "derar/starlevel/StarLevelRules.h"

#include "coretest/LogCapture.h"
#include "derar/starlevel/CStarLevel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace Derar;
using namespace Derar::StarLevelRules;

std::string Levels(const CVector<CStarLevel>& levels) { return WriteLevels(levels); }

CVector<CStarLevel> Read(const std::string& text) { return ReadLevels(text.data(), static_cast<int>(text.size())); }

TEST(StarLevelRulesTest, MergeTakesScoresOnlyWithStarsRaisesStarsAndOnlyUnlocks)
{
    struct SCase
    {
        const char* what;
        CStarLevel stored;
        CStarLevel incoming;
        CStarLevel expected;
        bool changed;
    };
    // Levels are given as id, score, stars, locked and, where it matters, unlock time. Score and
    // stars merge separately: in the third case 300 is below the stored 500, so 500 stays while
    // the stars rise from 1 to 2.
    const SCase cases[] = {
        {"higher score with stars", {1, 100, 1, false}, {1, 200, 1, false}, {1, 200, 1, false}, true},
        {"higher score without stars", {1, 100, 1, false}, {1, 900, 0, false}, {1, 100, 1, false}, false},
        {"more stars, lower score", {1, 500, 1, false}, {1, 300, 2, false}, {1, 500, 2, false}, true},
        {"no stars but unlocks", {2, 0, 0, true}, {2, 50, 0, false}, {2, 0, 0, false}, true},
        {"an unlocked level stays unlocked", {2, 0, 0, false}, {2, 0, 0, true}, {2, 0, 0, false}, false},
        {"id and unlock time untouched", {3, 0, 0, true, 7}, {9, 10, 1, true, 99}, {3, 10, 1, true, 7}, true},
    };
    for (const SCase& c : cases)
    {
        // Merge changes its first argument in place, so each case works on a copy of the constant
        // table.
        CStarLevel stored = c.stored;
        EXPECT_EQ(Merge(stored, c.incoming), c.changed) << c.what;
        // The writer takes a list, so the single levels are wrapped in one to be compared as text.
        CVector<CStarLevel> got;
        got.PushBack(stored);
        CVector<CStarLevel> want;
        want.PushBack(c.expected);
        EXPECT_EQ(Levels(got), Levels(want)) << c.what;
    }
}

TEST(StarLevelRulesTest, StarsAreTheHighestThresholdReached)
{
    CStarLevelProvider provider;
    // Level 2 has no thresholds at all, and the middle one of level 3 is not a number; both still
    // count as definitions.
    const std::string omniverse = "{\"starlevel\": {\"1\": [100, 200, 300], \"2\": [], \"3\": [10, \"x\", 30]}}";
    provider.InitFromJson(omniverse.data(), static_cast<int>(omniverse.size()));
    ASSERT_EQ(provider.GetLevelDefinitions().GetSize(), 3);
    struct SCase
    {
        int level;
        int score;
        int stars;
    };
    // The odd threshold of level 3 reads as 0. A score of 0 therefore reaches the second threshold
    // and gives two stars although the first, 10, is not reached: the highest one reached decides.
    // Level 4 is not defined and gives no stars.
    const SCase cases[] = {{1, 99, 0}, {1, 100, 1}, {1, 299, 2}, {1, 5000, 3}, {2, 5000, 0},
                           {3, 0, 2},  {3, 10, 2},  {3, 30, 3},  {4, 5000, 0}};
    for (const SCase& c : cases)
        EXPECT_EQ(ResolveStars(provider.GetLevelDefinitions(), c.level, c.score), c.stars) << c.level << "/" << c.score;
}

TEST(StarLevelRulesTest, AnOmniverseWithoutStarLevelsGivesNoDefinitionsButInitialises)
{
    for (const std::string& text : {std::string("{}"), std::string("{\"starlevel\": []}"), std::string("[1]"),
                                    std::string("nonsense"), std::string()})
    {
        // A new capture for each text, so the single error expected below is counted per input and
        // not over the loop.
        LogCapture log(CLog::LEVEL_ERROR);
        CStarLevelProvider provider;
        provider.InitFromJson(text.data(), static_cast<int>(text.size()));
        EXPECT_TRUE(provider.IsInitialized()) << text;
        EXPECT_EQ(provider.GetLevelDefinitions().GetSize(), 0) << text;
        EXPECT_EQ(log.ErrorCount(), 1) << text;
    }
}

TEST(StarLevelRulesTest, LevelFilesRoundTripAndOddEntriesReadAsTheirDefaults)
{
    EXPECT_EQ(Levels(CVector<CStarLevel>()), "[]");
    CVector<CStarLevel> levels;
    levels.PushBack(CStarLevel(1, 1200, 3, false, 5));
    levels.PushBack(CStarLevel(2, 0, 0, true));
    const std::string text = Levels(levels);
    EXPECT_EQ(text, "[{\"id\":1,\"score\":1200,\"stars\":3,\"locked\":false,\"unlockTime\":5},"
                    "{\"id\":2,\"score\":0,\"stars\":0,\"locked\":true,\"unlockTime\":0}]");
    // The unlock time is not read back.
    levels[0].unlockTime = 0;
    EXPECT_EQ(Levels(Read(text)), Levels(levels));

    // A missing id reads as -1, but an id of the wrong type as 0. A score given as text, a
    // fractional star count and a number for the locked flag fall back to 0 and false, and the
    // entries themselves are kept.
    const CVector<CStarLevel> odd = Read("[{\"score\": \"9\", \"stars\": 2.5, \"locked\": 1}, {\"id\": \"4\"}]");
    ASSERT_EQ(odd.GetSize(), 2);
    EXPECT_EQ(Levels(odd), "[{\"id\":-1,\"score\":0,\"stars\":0,\"locked\":false,\"unlockTime\":0},"
                           "{\"id\":0,\"score\":0,\"stars\":0,\"locked\":false,\"unlockTime\":0}]");
    // Text that is broken or not an array gives an empty list, so a caller can't tell it from a
    // file without levels.
    for (const char* bad : {"", "{}", "[1", "\"x\""})
        EXPECT_EQ(Read(bad).GetSize(), 0) << bad;
}

TEST(StarLevelRulesTest, FileEntriesForLevelsNotInTheGameAreLoggedAndLeftOut)
{
    // The stored list decides which levels exist: entries from a file are merged into it and don't
    // add to it.
    CVector<CStarLevel> stored;
    stored.PushBack(CStarLevel(1, 0, 0, false));
    stored.PushBack(CStarLevel(2, 0, 0, true));
    LogCapture log(CLog::LEVEL_WARNING);
    MergeFileEntries(stored,
                     Read("[{\"id\":2,\"score\":50,\"stars\":1,\"locked\":false},"
                          "{\"id\":77,\"score\":9,\"stars\":3,\"locked\":false}]"),
                     "level-progression.dat");
    EXPECT_EQ(Levels(stored), "[{\"id\":1,\"score\":0,\"stars\":0,\"locked\":false,\"unlockTime\":0},"
                              "{\"id\":2,\"score\":50,\"stars\":1,\"locked\":false,\"unlockTime\":0}]");
    // The warning names both the file and the id, so a stray entry can be traced to where it was
    // read.
    EXPECT_TRUE(log.Contains("level-progression.dat"));
    EXPECT_TRUE(log.Contains("77"));
}

// Keeps the order of the toplist, so comparing the ids also checks the ranking.
std::vector<long long> Ids(const AppToplistDto& toplist)
{
    std::vector<long long> ids;
    for (const AppToplistEntryDto& entry : toplist.GetEntries())
        ids.push_back(entry.GetUserId());
    return ids;
}

// Each pair is a user id and a score, put in the list as given: the caller has to pass them
// already ranked.
AppToplistDto Toplist(const std::vector<std::pair<long long, long long>>& entries)
{
    CVector<AppToplistEntryDto> list;
    for (const auto& entry : entries)
        list.PushBack(AppToplistEntryDto(entry.first, entry.second));
    return AppToplistDto(list);
}

TEST(StarLevelRulesTest, ThePlayersNewScoreIsSortedInAndTheUsersPassedAreReported)
{
    struct SCase
    {
        const char* what;
        std::vector<std::pair<long long, long long>> cached;
        int score;
        std::vector<long long> order;
        std::vector<long long> overtaken;
    };
    // The player is user 9. In the third case 350 lifts the player from fourth to second: users 2
    // and 3, with 300 and 200, are passed, and user 1 with 400 is not. A player who was absent
    // counts as passing everyone ranked below the new score.
    const SCase cases[] = {
        {"absent, ranks first of five", {{1, 400}, {2, 300}, {3, 200}, {4, 100}}, 900, {9, 1, 2, 3, 4}, {1, 2, 3, 4}},
        {"absent, ranks last", {{1, 400}, {2, 300}}, 10, {1, 2, 9}, {}},
        {"present, passes two", {{1, 400}, {2, 300}, {3, 200}, {9, 100}}, 350, {1, 9, 2, 3}, {2, 3}},
        {"present, passes nobody", {{1, 400}, {9, 300}}, 310, {1, 9}, {}},
        {"empty toplist", {}, 5, {9}, {}},
    };
    for (const SCase& c : cases)
    {
        // Filled by the call below, while the updated toplist comes back as the return value.
        CVector<long long> overtaken;
        const AppToplistDto updated = UpdatePlayerEntry(Toplist(c.cached), 9, c.score, overtaken);
        EXPECT_EQ(Ids(updated), c.order) << c.what;
        EXPECT_EQ(std::vector<long long>(overtaken.begin(), overtaken.end()), c.overtaken) << c.what;
    }
}

TEST(StarLevelRulesTest, ToplistFilesRoundTripAndBadTextsGiveAnEmptyToplist)
{
    const AppToplistDto toplist = Toplist({{5, 700}, {6, 600}});
    const std::string text = WriteToplist(toplist);
    EXPECT_EQ(text, "[{\"userId\":5,\"value\":700},{\"userId\":6,\"value\":600}]");
    EXPECT_EQ(WriteToplist(ReadToplist(text.data(), static_cast<int>(text.size()))), text);
    const std::string odd = "[{\"userId\": \"5\", \"value\": 1.5}]";
    // Values of the wrong type read as 0 and the entry stays in the list, as with the level files.
    EXPECT_EQ(WriteToplist(ReadToplist(odd.data(), static_cast<int>(odd.size()))), "[{\"userId\":0,\"value\":0}]");
    for (const std::string bad : {"", "{}", "[", "null"})
        EXPECT_EQ(ReadToplist(bad.data(), static_cast<int>(bad.size())).GetEntries().GetSize(), 0) << bad;
}
} // namespace
