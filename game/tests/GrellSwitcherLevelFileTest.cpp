// Level files read as the shell would hand them to the level: the game's booster and steal names
// turned into ids, and a file that is no level refused.

#include "switcher/util/GrellSwitcherLevelFile.h"

#include "coretest/LogCapture.h"
#include "switcher/model/GrellCollectionSwitcherGameModeConfigurationDTO.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "switcher/model/GrellSwitcherLevelDTO.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The extra members are pasted directly behind the last fixed one, so a non-empty argument has to
// begin with a comma. An empty argument still leaves valid JSON.
std::string LevelText(const std::string& extraMembers)
{
    return "{\"numberOfTurns\": 5, \"spawnableItems\": [{\"type\": 1, \"weight\": 1}], \"itemTargets\": [], "
           "\"boardState\": [[1], [2], [3]], \"gameMode\": \"grell_classic\"" +
           extraMembers + "}";
}

// Drops ReadText's own result and returns the pointer instead, which starts out empty; a refused
// text is therefore seen by the tests as a null level. The id 9 and the single threshold 50 are
// the same for every text.
SP<GrellSwitcherLevelDTO> Read(const std::string& text)
{
    CVector<unsigned int> thresholds;
    thresholds.PushBack(50);
    SP<GrellSwitcherLevelDTO> level;
    GrellSwitcherLevelFile::ReadText(text.c_str(), static_cast<int>(text.size()), "test", 9, thresholds, level);
    return level;
}
} // namespace

TEST(GrellSwitcherLevelFile, BoosterNamesBecomeTheGameIdsAndOtherNamesTheFallback)
{
    // 99 is the fallback and equals no real id here, so a name that was not found cannot pass for
    // one that was. The match is case sensitive: "PlusOne" gives 2, "plusone" gives 99, as do the
    // empty and the null name.
    const struct
    {
        const char* name;
        unsigned int id;
    } cases[] = {{"PlusOne", 2},     {"Hunter", 3},   {"Tractor", 4}, {"Shovel", 5},
                 {"CleanGrumpy", 7}, {"plusone", 99}, {"", 99},       {nullptr, 99}};
    for (const auto& c : cases)
        EXPECT_EQ(c.id, GrellSwitcherLevelFile::BoosterIdFromName(c.name, 99)) << (c.name ? c.name : "null");
}

TEST(GrellSwitcherLevelFile, TheLevelIdIsTheFirstNumberInTheFileName)
{
    // Digits in directories do not count: "/work/wt34/levels/level7.json" gives 7 and not 34, and
    // "levels9/level.json" gives 0. Without a digit in the file name, or without a name, the id is
    // 0.
    const struct
    {
        const char* name;
        unsigned int id;
    } cases[] = {{"level12.json", 12},
                 {"level1.json", 1},
                 {"level.json", 0},
                 {"", 0},
                 {nullptr, 0},
                 {"/work/wt34/levels/level7.json", 7},
                 {"levels9/level.json", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.id, GrellSwitcherLevelFile::LevelIdFromFileName(c.name)) << (c.name ? c.name : "null");
}

TEST(GrellSwitcherLevelFile, TheLevelCarriesItsBoostersAndStealTypeAsIds)
{
    const SP<GrellSwitcherLevelDTO> named = Read(
        LevelText(", \"suggestedBooster\": \"Tractor\", \"contextualBooster\": \"Shovel\", \"stealType\": \"rabbit\""));
    ASSERT_TRUE(named);
    // The text carries no id; the 9 is the one Read passes in.
    EXPECT_EQ(9u, named->GetId());
    EXPECT_EQ(4u, named->GetSuggestedBoosterId());
    EXPECT_EQ(5u, named->GetContextualBoosterId());
    EXPECT_EQ(716u, named->GetStealTypeId());

    // Without names: the suggested booster falls back to the Hunter, the others to none.
    const SP<GrellSwitcherLevelDTO> plain = Read(LevelText(""));
    ASSERT_TRUE(plain);
    EXPECT_EQ(3u, plain->GetSuggestedBoosterId());
    EXPECT_EQ(0u, plain->GetContextualBoosterId());
    EXPECT_EQ(0u, plain->GetStealTypeId());
}

TEST(GrellSwitcherLevelFile, ACollectionLevelNamesItsRewardsAndLeavesOutThoseWithoutAName)
{
    // Has to exist before the level is read, since the message about the nameless reward is logged
    // during reading.
    LogCapture log(CLog::LEVEL_ERROR);
    const std::string text =
        "{\"numberOfTurns\": 5, \"spawnableItems\": [{\"type\": 1, \"weight\": 1}], \"itemTargets\": [], "
        "\"boardState\": [[1], [2], [3]], \"gameMode\": \"grell_collection\", "
        "\"gameModeConfiguration\": {\"collectibleRewardIds\": [6500, 42, 6501]}}";
    const SP<GrellSwitcherLevelDTO> level = Read(text);
    ASSERT_TRUE(level);
    EXPECT_EQ(&GrellGameModeEnum::GRELL_COLLECTION, level->GetGameMode());
    const auto* collection =
        dynamic_cast<const GrellCollectionSwitcherGameModeConfigurationDTO*>(level->GetGameModeConfiguration().Get());
    // Stops the test here when the configuration has another type, because the cast then gives
    // null and the lines below go through the pointer.
    ASSERT_NE(collection, nullptr);
    // Of the three ids in the text, 42 has no name and is skipped, so 6500 and 6501 move together
    // to indices 0 and 1 in the order of the file.
    ASSERT_EQ(2, collection->GetCollectibleDescriptions().GetSize());
    EXPECT_EQ(6500u, collection->GetCollectibleDescriptions()[0]->GetId());
    EXPECT_STREQ("GrellCollectibleBull", collection->GetCollectibleDescriptions()[0]->GetName().Get());
    EXPECT_EQ(6501u, collection->GetCollectibleDescriptions()[1]->GetId());
    EXPECT_EQ(0, collection->GetOwnedCollectibleIds().GetSize());
    EXPECT_TRUE(log.Contains("collectible 42"));
}

TEST(GrellSwitcherLevelFile, TextThatIsNoJsonObjectGivesNoLevel)
{
    LogCapture log(CLog::LEVEL_ERROR);
    // An array is valid JSON but no object, the second text breaks off after a key, and the third
    // is empty. All three must leave the level null.
    for (const std::string& text : {std::string("[1, 2]"), std::string("{\"numberOfTurns\": "), std::string()})
        EXPECT_FALSE(Read(text)) << text;
    SP<GrellSwitcherLevelDTO> level;
    // A file that cannot be found is refused in the same way: false is returned, the level stays
    // empty and the log names the path.
    EXPECT_FALSE(GrellSwitcherLevelFile::Read("res/levels/no_such_level.json", 1, CVector<unsigned int>(), level));
    EXPECT_FALSE(level);
    EXPECT_TRUE(log.Contains("no_such_level.json"));
}
