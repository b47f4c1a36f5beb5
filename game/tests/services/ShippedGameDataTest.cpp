// The game-service data of the bundle, read by the readers the services use: every level has
// star thresholds, one episode, one lock that opens it (but the first) and its description,
// and that description is the level file's and can be played.
#include "core/io/CAppFileUtil.h"
#include "core/platform/CFileFolders.h"
#include "coretest/TempFolder.h"
#include "derar/leveldata/CLevelDataManager.h"
#include "derar/starlevel/CStarLevel.h"
#include "episodeManager/EpisodeManager.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNamedNode.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "jsonrpctest/CapturingHttpSender.h"
#include "localomniverse/LocalOmniverseManager.h"
#include "shell/model/level/LevelDTO.h"
#include "switcher/host/LevelStartCheck.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"
#include "vedozorari-common/rpc/SApiInitData.h"
#include "vedozorari-common/rpc/SRpcData.h"
#include "vedozorari/staticresource/CStaticResourceProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace
{
// Succeeds only if the text was read, the parser is valid and there is a root, so callers may use
// the root without a check. The length is taken up to the first zero byte, so the text must be
// terminated.
bool Parse(Json::CJsonParser& parser, const char* text)
{
    return Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text),
                                   static_cast<int>(std::strlen(text))) &&
           parser.IsValid() && parser.GetRoot() != nullptr;
}

// The folder is declared before the persistence manager because members are built in that order
// and the manager is given its path. The bundle directory is set through a static call, so it is
// taken back after each test and does not carry over into others.
class ShippedGameData : public ::testing::Test
{
protected:
    void SetUp() override { CFileFolders::SetBundleDirectory(GRELL_RES_DIR); }
    void TearDown() override { CFileFolders::SetBundleDirectory(nullptr); }

    TempFolder folder;
    Vedozorari::CSDPersistenceManager persistence{folder.Path().c_str(), false};
};

// First gathers what the world text says about stars, episodes, locks and boosters, then walks the
// levels once and holds each against those tables and its own file.
TEST_F(ShippedGameData, EveryLevelHasThresholdsAnEpisodeALockAndTheDescriptionOfItsFile)
{
    LocalOmniverseManager omniverse(persistence, LocalOmniverseManager::mDefaultPath);
    const char* world = omniverse.GetOmniverse();
    Derar::CStarLevelProvider stars;
    // The star levels, the episodes and the raw parse further down all read this one text, so a
    // mismatch between them lies in the data or its readers, not in differing sources.
    stars.InitFromJson(world, static_cast<int>(std::strlen(world)));
    const CVector<Derar::CStarLevelDefinition>& definitions = stars.GetLevelDefinitions();
    ASSERT_GE(definitions.GetSize(), 8);

    EpisodeProvider episodes(world);
    // The levels of all episodes in order, laid end to end. A level that is missing, repeated or
    // out of order shifts the positions compared below.
    std::vector<int> episodeLevels;
    for (const SP<EpisodeDefinition>& episode : episodes.GetEpisodeDefinitions())
    {
        for (const ObjectId& level : episode->GetObjectIds())
            episodeLevels.push_back(level.GetId());
    }

    CapturingHttpSender http;
    Vedozorari::SRpcData rpc;
    Vedozorari::SApiInitData init;
    Vedozorari::CStaticResourceProvider resources(persistence, rpc, &http, init, false);
    Derar::CLevelDataManager levelData("/game/mobile/levels.json", "res/derar_init_data/levels.json", resources);
    // Equal sizes, together with the lookup by id for each level further down, rule out level data
    // for a level that has no star definition.
    ASSERT_EQ(levelData.GetAllLevelData().GetSize(), definitions.GetSize());

    // Which level each lock opens.
    Json::CJsonParser parser;
    ASSERT_TRUE(Parse(parser, world));
    std::map<long long, int> opened;
    std::map<long long, int> unlockedBoosters;
    // Each lock is an array under its id: the first part is its kind, the third its conditions and
    // the fourth the targets it opens.
    for (const Json::CJsonNamedNode* lock : *parser.GetRoot()->GetObjectValue("lock")->GetObject())
    {
        const CVector<Json::CJsonNode*>& parts = *lock->GetValue()->GetArray();
        // A level's new stars re-test only the lock named by the level's id.
        if (std::string(parts[0]->GetString()) == "starlock")
        {
            // A star lock named "5" must therefore have star level 5 as its first condition.
            EXPECT_EQ(std::string(lock->GetName()),
                      std::to_string((*parts[2]->GetArray())[0]->GetObjectValue("starlevel")->GetInteger()));
        }
        // A lock with fewer than four parts has no targets and opens nothing, so it adds to
        // neither count.
        if (parts.GetSize() < 4)
            continue;
        for (const Json::CJsonNode* target : *parts[3]->GetArray())
        {
            if (const Json::CJsonNode* level = target->GetObjectValue("starlevel"))
                ++opened[level->GetInteger()];
            else
            {
                // Besides the next level, a star lock may unlock a booster.
                const Json::CJsonNode* booster = target->GetObjectValue("booster");
                // A target that is neither a level nor a booster stops the test here, before the
                // missing node is read.
                ASSERT_NE(booster, nullptr) << lock->GetName();
                EXPECT_EQ(std::string(parts[0]->GetString()), "starlock") << lock->GetName();
                ++unlockedBoosters[booster->GetInteger()];
            }
        }
    }
    // Each booster unlocked once, and only boosters the world lists.
    std::map<long long, int> listedBoosters;
    // Used as a set: the value 1 has no meaning, and only the presence of the key is asked for
    // below.
    for (const Json::CJsonNode* id : *parser.GetRoot()->GetObjectValue("boosterIds")->GetArray())
        listedBoosters[id->GetInteger()] = 1;
    for (const auto& [booster, count] : unlockedBoosters)
    {
        EXPECT_EQ(count, 1) << booster;
        EXPECT_EQ(listedBoosters.count(booster), 1u) << booster;
    }

    for (int i = 0; i < definitions.GetSize(); ++i)
    {
        const int id = definitions[i].id;
        SCOPED_TRACE(id);
        // Ids run from 1 without gaps, which lets the position stand for the level in the episode
        // list: position 0 holds level 1.
        EXPECT_EQ(id, i + 1);
        EXPECT_EQ(definitions[i].starScores.GetSize(), 3);
        // Guards the read by index on the next line when the episodes list too few levels.
        ASSERT_LT(static_cast<size_t>(i), episodeLevels.size());
        EXPECT_EQ(episodeLevels[i], id);
        // Looking up a level that no lock opens adds it with 0, so a forgotten lock shows as 0
        // against 1, and a level opened by two locks as 2 against 1.
        EXPECT_EQ(opened[id], id == 1 ? 0 : 1);

        const Derar::CLevelData* data = levelData.GetLevelData(id);
        ASSERT_NE(data, nullptr);
        unsigned int size = 0;
        unsigned char* file =
            CAppFileUtil::LoadFileData(("res/levels/level" + std::to_string(id) + ".json").c_str(), size);
        ASSERT_NE(file, nullptr);
        // The copy adds the terminating zero that Parse relies on, and lets the buffer be freed
        // before the next fatal check could leave the test.
        const std::string text(reinterpret_cast<const char*>(file), size);
        delete[] file;
        Json::CJsonParser levelParser;
        ASSERT_TRUE(Parse(levelParser, text.c_str()));
        // Both sides are parsed and written out by the same encoder, so a difference in white
        // space between the two files does not matter.
        EXPECT_EQ(Json::CJsonEncoder::Encode(*data->level), Json::CJsonEncoder::Encode(*levelParser.GetRoot()));
        std::string why;
        EXPECT_TRUE(LevelDTO::CheckPlayable(*levelParser.GetRoot(), why)) << why;
    }
    // The bundle's level file would pass as a download of itself, every board made.
    LevelStartCheck startCheck;
    // The level file check is handed the ids of the star definitions as the levels it has to deal
    // with.
    CVector<int> ids;
    for (const Derar::CStarLevelDefinition& definition : definitions)
        ids.PushBack(definition.id);
    unsigned int size = 0;
    unsigned char* bundled = CAppFileUtil::LoadFileData("res/derar_init_data/levels.json", size);
    ASSERT_NE(bundled, nullptr);
    std::string why;
    // Not fatal, so that the buffer is freed below even when the check fails; the reason it gives
    // is printed.
    EXPECT_TRUE(Derar::CLevelDataManager::CheckLevelFile(
        reinterpret_cast<const char*>(bundled), size, ids,
        [&startCheck](const Json::CJsonNode& level, std::string& levelWhy)
        { return startCheck.Check(level, levelWhy); },
        why))
        << why;
    delete[] bundled;
    // The loop compared only as many positions as there are definitions, so levels listed after
    // those would show up only here.
    EXPECT_EQ(episodeLevels.size(), static_cast<size_t>(definitions.GetSize()));

    const CVector<Json::CJsonNode*>& boosters = *parser.GetRoot()->GetObjectValue("boosterIds")->GetArray();
    ASSERT_EQ(boosters.GetSize(), 10);
    // The ids must stand in the list in rising order, from 6100 to 6109.
    for (int i = 0; i < boosters.GetSize(); ++i)
        EXPECT_EQ(boosters[i]->GetInteger(), 6100 + i);
    EXPECT_EQ(parser.GetRoot()->GetObjectValue("collaboration")->GetObject()->GetSize(), 11);
}
} // namespace

// A level may ask to collect exactly the kinds whose pieces fly to the goal counters.
TEST_F(ShippedGameData, TheTargetKindsALevelMayNameAreTheEntitiesWithAGoalCounterView)
{
    std::vector<unsigned int> viewed;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GRELL_RES_DIR) + "/entities"))
    {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        Json::CJsonParser parser;
        ASSERT_TRUE(Parse(parser, text.c_str())) << entry.path();
        const Json::CJsonNode* components = parser.GetRoot()->GetObjectValue("components");
        // An entity without components, or without this one, is simply not a target kind.
        if (components != nullptr && components->GetObjectValue("itemTargetView") != nullptr)
            viewed.push_back(static_cast<unsigned int>(parser.GetRoot()->GetObjectValue("id")->GetInteger()));
    }
    // Directory order is not specified, so both lists are sorted before they are compared.
    // Comparing whole vectors finds a kind missing on either side and also an id used twice.
    std::sort(viewed.begin(), viewed.end());
    std::vector<unsigned int> kinds(LevelDTO::ITEM_TARGET_KINDS,
                                    LevelDTO::ITEM_TARGET_KINDS + LevelDTO::NUMBER_OF_ITEM_TARGET_KINDS);
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, viewed);
}

// The level check counts free cells and cells that can hold a piece by the kinds the entities
// describe: those with a tile share leave their cell free, the empty space holds nothing, and
// pieces come through the spawner.
TEST_F(ShippedGameData, TheKindsTheLevelCheckTakesForFreeCellsAreTheEntitiesThatShareTheirTile)
{
    // Counts the files read, since an empty folder would otherwise pass without a single
    // comparison.
    int described = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GRELL_RES_DIR) + "/entities"))
    {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        Json::CJsonParser parser;
        ASSERT_TRUE(Parse(parser, text.c_str())) << entry.path();
        const unsigned int id = static_cast<unsigned int>(parser.GetRoot()->GetObjectValue("id")->GetInteger());
        const Json::CJsonNode* components = parser.GetRoot()->GetObjectValue("components");
        ASSERT_NE(components, nullptr) << entry.path();
        // Comparing the two truth values tests both directions: a kind the check lists but whose
        // entity lacks the component fails, and so does an entity that has the component but is
        // not listed.
        EXPECT_EQ(LevelDTO::SharesTile(id), components->GetObjectValue("tileShare") != nullptr) << id;
        // Here one id is allowed, so a second entity with this component fails as well; the
        // spawner below is held to the same rule.
        EXPECT_EQ(id == LevelDTO::EMPTY_SPACE_KIND, components->GetObjectValue("emptySpaceView") != nullptr) << id;
        EXPECT_EQ(id == LevelDTO::SPAWNER_KIND, components->GetObjectValue("spawner") != nullptr) << id;
        ++described;
    }
    EXPECT_GT(described, 0);
    // Kind 0 is asked for directly, because the loop only covers ids that have an entity file.
    EXPECT_TRUE(LevelDTO::SharesTile(0));
}
