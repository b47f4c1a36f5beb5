// The shipped levels as the simulator's seeded player plays them, with many seeds. The levels
// before hero mode play on to their last move once their targets are met, so targets met early
// leave the player swapping for nothing; and every level must be within reach.
#include "LevelSimulation.h"
#include "core/platform/CFileFolders.h"
#include "genericswitcher/model/SwitcherBoosterDTO.h"
#include "switcher/controller/StartHeroModeIfAllTargetsHitCommand.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "switcher/model/GrellSwitcherLevelDTO.h"
#include "switcher/util/GrellBoosterFile.h"
#include "switcher/util/GrellSwitcherLevelFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{
const unsigned int SEEDS = 20;

class LevelPacing : public ::testing::Test
{
protected:
    LevelPacing() { CFileFolders::SetBundleDirectory(GRELL_RES_DIR); }
    ~LevelPacing() override { CFileFolders::SetBundleDirectory(nullptr); }
};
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
        if (!std::ifstream(std::string(GRELL_RES_DIR) + "/levels/level" + std::to_string(id) + ".json").good())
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
