// Choosing a booster's tile in a running level with the shipped boosters: the first proposal
// near the middle, and taps, as the real effects accept them.

#include "gametest/TestLevelHost.h"
#include "genericswitcher/event/BoosterEffectTileClickedEvent.h"
#include "genericswitcher/event/BoosterSelectEvent.h"
#include "genericswitcher/model/SwitcherBoosterDTO.h"
#include "switcher/GrellSwitcherStartupParameters.h"
#include "switcher/event/TileCoordinatesSelectEvent.h"
#include "switcher/util/GrellBoosterFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using GenericSwitcher::TileCoordinates;

namespace
{
// Starts the level with the shipped boosters, selects one and records every selected tile;
// then taps the tiles.
std::vector<std::string> Select(const std::vector<TestLevelHost::SObject>& objects,
                                const std::vector<std::pair<unsigned int, unsigned int>>& emptied, unsigned int booster,
                                const std::vector<TileCoordinates>& taps = {})
{
    std::vector<std::string> rows = TestLevelHost::AppleBoard();
    for (const auto& cell : emptied)
        rows[cell.second][cell.first] = '.';
    TestLevelHost host;
    host.Build(
        TestLevelHost::MakeLevel(4, 10, {{1, 30}}, rows, &GrellGameModeEnum::GRELL_CLASSIC, {50, 75, 100}, objects));
    EXPECT_TRUE(GrellBoosterFile::Read(GRELL_RES_DIR "/boosters.json", 2, host.Parameters().GetBoosters()));
    host.Startup();
    std::vector<std::string> selected;
    host.LevelDispatcher().AddEventListener(
        TileCoordinatesSelectEvent::TILE_SELECTED,
        [&selected](const Flash::Event& event)
        {
            const TileCoordinates& tile = *static_cast<const TileCoordinatesSelectEvent&>(event).tileCoordinates;
            selected.push_back(std::to_string(tile.GetColumn()) + "," + std::to_string(tile.GetRow()));
        });
    host.LevelDispatcher().DispatchEvent(
        GenericSwitcher::BoosterSelectEvent(GenericSwitcher::BoosterSelectEvent::SELECTED_IN_VIEW, booster));
    for (const TileCoordinates& tap : taps)
        host.LevelDispatcher().DispatchEvent(GenericSwitcher::BoosterEffectTileClickedEvent(
            GenericSwitcher::BoosterEffectTileClickedEvent::TILE_CLICKED, tap));
    return selected;
}

const unsigned int TRACTOR = 4;
const unsigned int SHOVEL = 5;
const unsigned int WHIRLWIND = 6;
const unsigned int EMPTY = 501;
const unsigned int LOCK = 502;
} // namespace

TEST(BoosterTileSelection, TheFirstProposalIsTheMiddleOrTheNearestRingCellThatTakesIt)
{
    EXPECT_EQ(Select({}, {}, SHOVEL), std::vector<std::string>{"4,4"});
    EXPECT_EQ(Select({{4, 4, EMPTY}}, {{4, 4}}, SHOVEL), std::vector<std::string>{"3,4"});
    EXPECT_EQ(Select({{4, 4, EMPTY}, {3, 4, EMPTY}}, {{4, 4}, {3, 4}}, SHOVEL), std::vector<std::string>{"3,3"});
    EXPECT_EQ(Select({}, {}, TRACTOR), std::vector<std::string>{"4,4"});

    // Every ring cell and the middle locked: the remove-all booster proposes nothing.
    std::vector<TestLevelHost::SObject> locks = {{4, 4, LOCK}};
    for (unsigned int lo = 3, hi = 5; lo >= 1; --lo, ++hi)
    {
        for (const auto& cell : std::vector<std::pair<unsigned int, unsigned int>>{
                 {lo, 4}, {lo, lo}, {4, lo}, {hi, lo}, {hi, 4}, {hi, hi}, {4, hi}, {lo, hi}})
            locks.push_back({cell.first, cell.second, LOCK});
    }
    EXPECT_TRUE(Select(locks, {}, WHIRLWIND).empty());
}

TEST(BoosterTileSelection, ATapIsOfferedTwiceAndATapOffTheBoardSelectsNothing)
{
    EXPECT_EQ(Select({}, {}, SHOVEL, {TileCoordinates(0, 7), TileCoordinates(0, 0xFFFFFFFFu), TileCoordinates(8, 0)}),
              (std::vector<std::string>{"4,4", "0,7", "0,7"}));
}
