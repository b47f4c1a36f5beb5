// The shell's levels, boosters, toplists and collaborations as the board and the map get them.
#include "shell/util/ConvertUtils.h"

#include "boss/model/BossDifficultySelectionEnum.h"
#include "derar/starlevel/AppToplistDto.h"
#include "derar/starlevel/AppToplistEntryDto.h"
#include "gametest/FakeShellModule.h"
#include "genericswitcher/model/SwitcherItemTargetDTO.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "map/model/MapLevel.h"
#include "shell/model/BossPowerUpProductMappingModel.h"
#include "shell/model/Collaboration.h"
#include "shell/model/CollectibleDescription.h"
#include "shell/model/CollectiblesDescriptionModel.h"
#include "shell/model/ILevelOutputCalculator.h"
#include "shell/model/Level.h"
#include "shell/model/LevelsModel.h"
#include "shell/model/level/GameModeConfigurations.h"
#include "shell/model/level/LevelDescriptionItems.h"
#include "switcher/model/GrellBossSwitcherGameModeConfigurationDTO.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "switcher/model/GrellSwitcherLevelDTO.h"
#include "switcher/model/GrellSwitcherToplistDTO.h"
#include "switcher/model/GrellSwitcherToplistEntryDTO.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Gives the same three outputs whatever it is asked for. The converter to the board needs a
// calculator, but the tests here make no assertion on these figures.
class FixedOutputs : public ILevelOutputCalculator
{
public:
    void StoreNumberOfStarsForAllLevels() override {}
    CVector<unsigned int> CalculateOutputs(unsigned int) override { return MakeVector<unsigned int>({10, 20, 30}); }
};

// Name and first name are the same, and the picture URL is never empty, so a missing picture in a
// converted result can only mean that the user wasn't found.
Vedozorari::CAppSocialUser User(long long id, const char* firstName)
{
    Vedozorari::CAppSocialUser user;
    user.userId = id;
    user.name = CString(firstName);
    user.firstName = CString(firstName);
    user.pictureUrl = CString((std::string("http://pictures/") + firstName).c_str());
    return user;
}

// A configuration as a level file gives it.
template <typename TDTO>
TDTO Read(const std::string& text)
{
    Json::CJsonParser parser;
    EXPECT_TRUE(Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size())));
    TDTO dto;
    // The root is reached through the parser, so the DTO is filled while the parser is still
    // alive.
    dto.FromJsonObject(*parser.GetRoot());
    return dto;
}

// Lists the difficulties as hard, medium, easy, the order in which the costs are expected later.
// The inputs 2000, 1000 and 500 don't appear among those costs, which follow the package prices
// instead; the multipliers do come through.
SP<IGameModeConfiguration> BossInfos()
{
    return SP<IGameModeConfiguration>(new BossGameModeConfiguration(Read<BossGameModeConfigurationDTO>(
        "{\"levelSoftCurrencyInfos\": [{\"id\": \"hard\", \"multiplier\": 3, \"input\": 2000}, "
        "{\"id\": \"medium\", \"multiplier\": 2, \"input\": 1000}, "
        "{\"id\": \"easy\", \"multiplier\": 1, \"input\": 500}]}")));
}

class ConvertUtilsTest : public ::testing::Test
{
protected:
    ConvertUtilsTest()
    {
        // Only users 1, 2 and 3 are known. The tests use 42, 77 and 99 as ids that no user has, so
        // don't add those here.
        derar.socialUsers = MakeVector<Vedozorari::CAppSocialUser>({User(1, "Me"), User(2, "Ada"), User(3, "Bo")});
        derar.currentUserId = 1;
        // The order of the pair matters: for level 4 the first package prices medium and the
        // second easy.
        powerUps.AddMapping(4, MakeVector<Vedozorari::ProductPackageType>({5201, 5202}));
        derar.prices[5201] = SP<Vedozorari::Money>(new Vedozorari::Money(1250, "GBA"));
        derar.prices[5202] = SP<Vedozorari::Money>(new Vedozorari::Money(3000, "GBA"));
    }

    // GoogleTest builds a new fixture for each test, so what one test changes in these services
    // and models doesn't reach the next.
    FakeDerarService derar;
    CollectiblesDescriptionModel collectibles;
    BossPowerUpProductMappingModel powerUps;
    FixedOutputs outputs;
};
} // namespace

TEST(ConvertUtilsEpisodes, AnEpisodeIdIsReadAsItsDecimalNumber)
{
    const struct
    {
        const char* id;
        unsigned int number;
    } cases[] = {{"12", 12}, {"3", 3}, {"", 0}, {"x", 0}};
    for (const auto& test : cases)
        EXPECT_EQ(ConvertUtils::EpisodeNumber(CString(test.id)), test.number) << test.id;
    // A default-constructed string gives 0 too, so 0 serves as the number of an episode that is
    // absent or unreadable.
    EXPECT_EQ(ConvertUtils::EpisodeNumber(CString()), 0u);
}

TEST_F(ConvertUtilsTest, TheBoardDropsTargetsOfNothingWhileTheMapKeepsThem)
{
    SP<Level> level(new Level(7, CString("12"), false, MakeVector<unsigned int>({100, 200, 300}), 0, 0,
                              SP<Derar::AppToplistDto>(), 0));
    level->SetGameMode(&GrellGameModeEnum::GRELL_CLASSIC);
    level->SetNumberOfTurns(24);
    // The first argument is the amount and the second the item type: none of type 4, and ten of
    // type 5. Only the latter is left on the board.
    level->SetItemTargets(MakeVector<SP<ItemTargetDTO>>(
        {SP<ItemTargetDTO>(new ItemTargetDTO(0, 4)), SP<ItemTargetDTO>(new ItemTargetDTO(10, 5))}));
    // This isn't a boss level, so no difficulty is passed.
    const SP<GrellSwitcherLevelDTO> board =
        ConvertUtils::ConvertLevelToGrellSwitcherLevelDTO(level, nullptr, collectibles, derar, outputs, powerUps);
    ASSERT_FALSE(board.IsNull());
    EXPECT_EQ(board->GetEpisodeId(), 12u);
    ASSERT_EQ(board->GetItemTargets().GetSize(), 1);
    EXPECT_EQ(board->GetItemTargets()[0]->GetTypeId(), 5u);
    const MapLevelDTO map = ConvertUtils::ConvertLevelToMapLevelDTO(*level, derar, collectibles, powerUps);
    EXPECT_EQ(map.itemTargets.GetSize(), 2);
    // The map's level dialog shows the level's goals: its stars' thresholds and its moves.
    EXPECT_EQ(map.scoreTargets.GetSize(), 3);
    EXPECT_EQ(map.numberOfTurns, 24u);
    // Building the map's model from the DTO has to carry the moves along as well.
    EXPECT_EQ(MapLevel(map).GetNumberOfTurns(), 24u);
}

TEST_F(ConvertUtilsTest, ABossLevelCostsWholeUnitsPerDifficultyAndTakesTheChosenMultiplier)
{
    SP<Level> level(new Level(4));
    level->SetGameMode(&GrellGameModeEnum::GRELL_BOSS);
    level->SetGameModeConfiguration(BossInfos());
    // With no difficulty chosen the multiplier is 0, not that of some default difficulty.
    const struct
    {
        const BossDifficultySelectionEnum* chosen;
        unsigned int multiplier;
    } cases[] = {{&BossDifficultySelectionEnum::MEDIUM, 2}, {&BossDifficultySelectionEnum::HARD, 3}, {nullptr, 0}};
    for (const auto& test : cases)
    {
        const SP<GrellSwitcherLevelDTO> board = ConvertUtils::ConvertLevelToGrellSwitcherLevelDTO(
            level, test.chosen, collectibles, derar, outputs, powerUps);
        // The board holds its configuration by a base type. The cast gives null if the converter
        // made another kind, and the assertion below then ends the test before the pointer is
        // used.
        const GrellBossSwitcherGameModeConfigurationDTO* boss =
            dynamic_cast<const GrellBossSwitcherGameModeConfigurationDTO*>(board->GetGameModeConfiguration().Get());
        ASSERT_NE(boss, nullptr);
        // Hard is free; medium buys the first package of the pair (1250 cents), easy the second (3000).
        EXPECT_EQ(std::vector<unsigned int>(boss->GetInputAmounts().begin(), boss->GetInputAmounts().end()),
                  (std::vector<unsigned int>{0, 12, 30}));
        EXPECT_EQ(boss->GetMatchBonus(), test.multiplier);
    }
    // The map's conversion takes no difficulty: it shows the costs of all three, in the same order
    // as the board.
    const MapLevelDTO map = ConvertUtils::ConvertLevelToMapLevelDTO(*level, derar, collectibles, powerUps);
    EXPECT_TRUE(map.isBossLevel);
    const MapBossGameModeConfigurationDTO* costs =
        dynamic_cast<const MapBossGameModeConfigurationDTO*>(map.gameModeConfiguration.Get());
    ASSERT_NE(costs, nullptr);
    EXPECT_EQ(std::vector<int>(costs->inputAmounts.begin(), costs->inputAmounts.end()), (std::vector<int>{0, 12, 30}));
}

TEST_F(ConvertUtilsTest, AToplistLeavesOutUnknownUsersAndMarksThePlayer)
{
    // User 99 is unknown and sits in the middle, so dropping him moves the player from index 2 to
    // index 1 while the order of the others is kept.
    const SP<Derar::AppToplistDto> toplist(new Derar::AppToplistDto(MakeVector<Derar::AppToplistEntryDto>(
        {Derar::AppToplistEntryDto(2, 900), Derar::AppToplistEntryDto(99, 800), Derar::AppToplistEntryDto(1, 700)})));
    const SP<GrellSwitcherToplistDTO> board = ConvertUtils::ConvertTopListDtoToSwitcherToplistDTO(5, toplist, derar);
    const SP<MapToplistDTO> map = ConvertUtils::ConvertToplistDtoToMapToplistDTO(toplist, derar);
    ASSERT_EQ(board->GetEntries().GetSize(), 2);
    ASSERT_EQ(map->entries.GetSize(), 2);
    EXPECT_EQ(board->GetEntries()[0]->userId, 2);
    EXPECT_FALSE(board->GetEntries()[0]->isCurrentUser);
    EXPECT_EQ(map->entries[1]->userId, 1);
    EXPECT_TRUE(map->entries[1]->isCurrentUser);
    EXPECT_EQ(map->entries[1]->value, 700u);
    // A null toplist still gives an object, with no entries, so callers can read it without a null
    // check.
    EXPECT_EQ(ConvertUtils::ConvertTopListDtoToSwitcherToplistDTO(5, SP<Derar::AppToplistDto>(), derar)
                  ->GetEntries()
                  .GetSize(),
              0);
}

TEST_F(ConvertUtilsTest, ThePlayerStandsLastOnHisLastUnlockedLevelOnly)
{
    // The last argument marks a level as locked: 3 is locked, which makes 2 the player's last
    // unlocked level.
    derar.backendLevels = MakeVector<Derar::CStarLevel>(
        {Derar::CStarLevel(1, 0, 3, false), Derar::CStarLevel(2, 0, 0, false), Derar::CStarLevel(3, 0, 0, true)});
    // The player, user 1, is listed on both levels. On level 2 he is kept and 42 is dropped as
    // unknown, giving 3, 1; on level 1 he is taken out, which leaves 2. Level 3 has no list and
    // gives no users.
    derar.friendProgression[2] = MakeVector<long long>({3, 1, 42});
    derar.friendProgression[1] = MakeVector<long long>({1, 2});
    const struct
    {
        int levelId;
        std::vector<long long> users;
    } cases[] = {{2, {3, 1}}, {1, {2}}, {3, {}}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.levelId);
        const SP<MapLevelUsersDTO> users = ConvertUtils::GetMapLevelUsersOnLevel(test.levelId, derar);
        EXPECT_EQ(std::vector<long long>(users->userIds.begin(), users->userIds.end()), test.users);
        // Names and ids run in parallel, so a user who is left out must be missing from both.
        EXPECT_EQ(users->names.GetSize(), users->userIds.GetSize());
        if (test.levelId == 2)
        {
            // Index 1 on level 2 is the player, who can't send a life to himself.
            EXPECT_FALSE(users->canSendLife[1]);
        }
    }
    EXPECT_EQ(ConvertUtils::GetLastUnlockedLevelId(derar), 2u);
}

TEST_F(ConvertUtilsTest, AnUnknownHelperKeepsHisIdAndHasNoPicture)
{
    // Two helpers are given while three are required; the lock keeps the required number as it
    // stands. User 2 is known and 77 is not.
    const CVector<SP<MapCollaboration>> converted = ConvertUtils::ConvertCollaborationsToMapCollaborations(
        MakeVector<SP<Collaboration>>({SP<Collaboration>(new Collaboration(1, MakeVector<long long>({2, 77}), 3))}),
        derar);
    ASSERT_EQ(converted.GetSize(), 1);
    const MapCollaboration& lock = *converted[0];
    EXPECT_EQ(lock.GetRequiredFriends(), 3u);
    ASSERT_EQ(lock.GetFriendPictureUrls().GetSize(), 2);
    EXPECT_FALSE(lock.GetFriendPictureUrls()[0].IsNull());
    // The unknown helper keeps his place with a null picture, so that one index still finds the
    // picture and the id of the same helper.
    EXPECT_TRUE(lock.GetFriendPictureUrls()[1].IsNull());
    EXPECT_EQ(lock.GetFriendUserIds()[1], 77);
}

TEST_F(ConvertUtilsTest, ACollectibleBelongsToTheFirstCollectionLevelRewardingIt)
{
    const CollectionGameModeConfigurationDTO dto =
        Read<CollectionGameModeConfigurationDTO>("{\"collectibleRewardIds\": [6500, 6501]}");
    LevelsModel levels;
    // This level has no collection configuration and comes first, so the search has to pass over
    // it to reach level 14.
    SP<Level> classic(new Level(1));
    SP<Level> collection(new Level(14));
    collection->SetGameModeConfiguration(SP<IGameModeConfiguration>(new CollectionGameModeConfiguration(dto)));
    levels.AddLevel(classic);
    levels.AddLevel(collection);
    // 6501 is the second reward of its level, so the whole list of rewards must be searched. An id
    // that no level rewards gives 0.
    EXPECT_EQ(ConvertUtils::GetLevelForCollectible(6501, levels), 14u);
    EXPECT_EQ(ConvertUtils::GetLevelForCollectible(6530, levels), 0u);
}

TEST_F(ConvertUtilsTest, ALevelNoEpisodeListsHasAnEmptyEpisodeOnTheMap)
{
    // Neither level is given an episode of its own; the map takes it from the services, which know
    // only level 8.
    derar.episodeIds[8] = CString("2");
    const MapLevelDTO listed = ConvertUtils::ConvertLevelToMapLevelDTO(Level(8), derar, collectibles, powerUps);
    const MapLevelDTO unlisted = ConvertUtils::ConvertLevelToMapLevelDTO(Level(9), derar, collectibles, powerUps);
    EXPECT_STREQ(listed.episodeId.Get(), "2");
    EXPECT_EQ(ConvertUtils::EpisodeNumber(unlisted.episodeId), 0u);
}
