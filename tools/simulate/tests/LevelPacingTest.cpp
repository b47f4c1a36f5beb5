// The shipped levels as the simulator's seeded player plays them, with many seeds. The levels
// before hero mode play on to their last move once their targets are met, so targets met early
// leave the player swapping for nothing; after them, hero mode plays out the moves left, so
// targets met early leave the player watching; and every level must be within reach.
#include "LevelSimulation.h"
#include "core/platform/CFileFolders.h"
#include "genericswitcher/model/SwitcherBoosterDTO.h"
#include "switcher/controller/StartHeroModeIfAllTargetsHitCommand.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "switcher/model/GrellSwitcherLevelDTO.h"
#include "switcher/util/GrellBoosterFile.h"
#include "switcher/util/GrellSwitcherLevelFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace
{
const unsigned int SEEDS = 20;

class LevelPacing : public ::testing::Test
{
protected:
    LevelPacing() { CFileFolders::SetBundleDirectory(GRELL_RES_DIR); }
    ~LevelPacing() override { CFileFolders::SetBundleDirectory(nullptr); }
};

bool Shipped(unsigned int id)
{
    return std::ifstream(std::string(GRELL_RES_DIR) + "/levels/level" + std::to_string(id) + ".json").good();
}
} // namespace

// With no boosters, as a new player has none yet.
TEST_F(LevelPacing, ClassicLevelsWithoutHeroModeMeetTheirTargetsOnlyInTheSecondHalfOfTheirMoves)
{
    CVector<unsigned int> thresholds;
    for (unsigned int threshold : {100u, 125u, 150u})
        thresholds.PushBack(threshold);
    LevelSimulation simulation;
    int classicLevels = 0;
    for (unsigned int id = 1; id <= StartHeroModeIfAllTargetsHitCommand::LAST_LEVEL_WITHOUT_HERO_MODE; ++id)
    {
        SCOPED_TRACE("level " + std::to_string(id));
        const std::string path = "res/levels/level" + std::to_string(id) + ".json";
        SP<GrellSwitcherLevelDTO> level;
        ASSERT_TRUE(GrellSwitcherLevelFile::Read(path.c_str(), id, thresholds, level));
        if (level->GetGameMode() != &GrellGameModeEnum::GRELL_CLASSIC)
            continue;
        ++classicLevels;
        unsigned int met = 0;
        for (unsigned int seed = 1; seed <= SEEDS; ++seed)
        {
            const SLevelSimulationResult result = simulation.Play(level, seed);
            ASSERT_TRUE(result.ended) << "seed " << seed;
            EXPECT_EQ(result.movesUsed, result.movesAllowed) << "seed " << seed << ": a level without hero mode "
                                                             << "plays to its last move";
            if (result.targetsMetAtMove == 0)
                continue;
            ++met;
            EXPECT_GT(2 * result.targetsMetAtMove, result.movesAllowed)
                << "seed " << seed << ": targets met at move " << result.targetsMetAtMove << " of "
                << result.movesAllowed;
        }
        // Late, but not out of reach.
        EXPECT_GT(met, 0u) << "no seed meets the targets";
    }
    EXPECT_GT(classicLevels, 0);
}

// Some game of every level meets its targets, played as the simulator plays the map: with one use
// of each of the bundle's boosters.
TEST_F(LevelPacing, EveryShippedLevelsTargetsAreMetInOneOfItsGames)
{
    CVector<unsigned int> thresholds;
    for (unsigned int threshold : {100u, 125u, 150u})
        thresholds.PushBack(threshold);
    CVector<SP<GenericSwitcher::SwitcherBoosterDTO>> boosters;
    ASSERT_TRUE(GrellBoosterFile::Read("res/boosters.json", 1, boosters));
    LevelSimulation simulation;
    unsigned int id = 1;
    for (;; ++id)
    {
        const std::string path = "res/levels/level" + std::to_string(id) + ".json";
        if (!Shipped(id))
            break;
        SCOPED_TRACE("level " + std::to_string(id));
        SP<GrellSwitcherLevelDTO> level;
        ASSERT_TRUE(GrellSwitcherLevelFile::Read(path.c_str(), id, thresholds, level));
        bool met = false;
        for (unsigned int seed = 1; seed <= SEEDS && !met; ++seed)
            met = simulation.Play(level, seed, boosters).targetsMetAtMove != 0;
        EXPECT_TRUE(met) << "no game of " << SEEDS << " meets the targets";
    }
    EXPECT_GT(id, 1u);
}

// Every level after the first, played as the simulator plays the map (with one use of each of the
// bundle's boosters): a level whose targets fall within a few moves is won before the player has
// played it, so most games meet them only in the second half of the moves, hardly any in the first
// quarter; and a level the player loses most of the time stalls the map.
TEST_F(LevelPacing, EveryLevelAfterTheFirstMeetsItsTargetsLateAndIsWonInAtLeastAQuarterOfItsGames)
{
    const unsigned int EARLY_GAMES_AT_MOST = 2;
    const unsigned int WON_GAMES_AT_LEAST = 5;
    static_assert(SEEDS % 2 == 0, "the median is the mean of the two middle games");
    CVector<unsigned int> thresholds;
    for (unsigned int threshold : {100u, 125u, 150u})
        thresholds.PushBack(threshold);
    CVector<SP<GenericSwitcher::SwitcherBoosterDTO>> boosters;
    ASSERT_TRUE(GrellBoosterFile::Read("res/boosters.json", 1, boosters));
    LevelSimulation simulation;
    unsigned int id = 2;
    for (; Shipped(id); ++id)
    {
        SCOPED_TRACE("level " + std::to_string(id));
        const std::string path = "res/levels/level" + std::to_string(id) + ".json";
        SP<GrellSwitcherLevelDTO> level;
        ASSERT_TRUE(GrellSwitcherLevelFile::Read(path.c_str(), id, thresholds, level));
        const unsigned int moves = level->GetNumberOfTurns();
        // A game that never meets the targets counts as meeting them after its last move.
        std::vector<unsigned int> metAt;
        unsigned int early = 0;
        unsigned int won = 0;
        for (unsigned int seed = 1; seed <= SEEDS; ++seed)
        {
            const SLevelSimulationResult result = simulation.Play(level, seed, boosters);
            ASSERT_TRUE(result.ended) << "seed " << seed;
            metAt.push_back(result.targetsMetAtMove == 0 ? 2 * moves + 1 : result.targetsMetAtMove);
            if (result.targetsMetAtMove != 0 && 4 * result.targetsMetAtMove <= moves)
                ++early;
            if (result.completed)
                ++won;
        }
        std::sort(metAt.begin(), metAt.end());
        const unsigned int middleSum = metAt[SEEDS / 2 - 1] + metAt[SEEDS / 2];
        EXPECT_GE(middleSum, moves) << "the median game meets the targets at move " << middleSum / 2.0 << " of "
                                    << moves;
        EXPECT_LE(early, EARLY_GAMES_AT_MOST)
            << early << " of " << SEEDS << " games meet the targets by move " << moves / 4 << " of " << moves;
        EXPECT_GE(won, WON_GAMES_AT_LEAST) << "won in " << won << " of " << SEEDS << " games";
    }
    EXPECT_GT(id, 2u);
}
