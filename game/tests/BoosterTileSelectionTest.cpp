// Choosing a booster's tile in a running level with the shipped boosters: the first proposal
// near the middle, and taps, as the real effects accept them; then what the booster takes.

#include "gametest/TestLevelHost.h"
#include "genericswitcher/effect/ISelectableBoosterEffect.h"
#include "genericswitcher/event/BoosterEffectTileClickedEvent.h"
#include "genericswitcher/event/BoosterSelectEvent.h"
#include "genericswitcher/event/UseBoosterEvent.h"
#include "genericswitcher/model/SwitcherBoosterDTO.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "switcher/GrellSwitcherStartupParameters.h"
#include "switcher/event/TileCoordinatesSelectEvent.h"
#include "switcher/event/effect/HorizontalRemoveItemBoosterEffectEvent.h"
#include "switcher/event/effect/RemoveAllItemsWithSameIdBoosterEffectEvent.h"
#include "switcher/util/GrellBoosterFile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using GenericSwitcher::TileCoordinates;

namespace
{
// What the taps left: the tiles refused, and whether the booster still waits for a tile (what
// Accept asks before it uses the booster).
struct SAfterTaps
{
    std::vector<std::string> refused;
    bool waiting = true;
};

std::string Name(const TileCoordinates& tile)
{
    return std::to_string(tile.GetColumn()) + "," + std::to_string(tile.GetRow());
}

// Starts the level with the shipped boosters, selects one and records every selected tile;
// then taps the tiles.
std::vector<std::string> Select(const std::vector<TestLevelHost::SObject>& objects,
                                const std::vector<std::pair<unsigned int, unsigned int>>& emptied, unsigned int booster,
                                const std::vector<TileCoordinates>& taps = {}, SAfterTaps* after = nullptr)
{
    std::vector<std::string> rows = TestLevelHost::AppleBoard();
    for (const auto& cell : emptied)
        rows[cell.second][cell.first] = '.';
    TestLevelHost host;
    host.Build(
        TestLevelHost::MakeLevel(4, 10, {{1, 30}}, rows, &GrellGameModeEnum::GRELL_CLASSIC, {50, 75, 100}, objects));
    EXPECT_TRUE(GrellBoosterFile::Read((std::string(GRELL_RES_DIR) + "/boosters.json").c_str(), 2,
                                       host.Parameters().GetBoosters()));
    host.Startup();
    std::vector<std::string> selected;
    host.LevelDispatcher().AddEventListener(
        TileCoordinatesSelectEvent::TILE_SELECTED, [&selected](const Flash::Event& event)
        { selected.push_back(Name(*static_cast<const TileCoordinatesSelectEvent&>(event).tileCoordinates)); });
    SAfterTaps ignored;
    SAfterTaps& result = after != nullptr ? *after : ignored;
    host.LevelDispatcher().AddEventListener(
        TileCoordinatesSelectEvent::TILE_REFUSED, [&result](const Flash::Event& event)
        { result.refused.push_back(Name(*static_cast<const TileCoordinatesSelectEvent&>(event).tileCoordinates)); });
    host.LevelDispatcher().DispatchEvent(
        GenericSwitcher::BoosterSelectEvent(GenericSwitcher::BoosterSelectEvent::SELECTED_IN_VIEW, booster));
    for (const TileCoordinates& tap : taps)
        host.LevelDispatcher().DispatchEvent(GenericSwitcher::BoosterEffectTileClickedEvent(
            GenericSwitcher::BoosterEffectTileClickedEvent::TILE_CLICKED, tap));
    result.waiting = true;
    for (const SP<GenericSwitcher::ISelectableBoosterEffect>& effect :
         host.Resolve<GenericSwitcher::SwitcherBoostersModel>().selectableEffects)
        result.waiting = result.waiting && effect->NeedsMoreTileCoordinates();
    return selected;
}

const unsigned int HUNTER = 3;
const unsigned int TRACTOR_BOOSTER = 4;
const unsigned int SHOVEL_BOOSTER = 5;
const unsigned int EMPTY = 501;
const unsigned int LOCK = 502;
const unsigned int EGG = 702;
} // namespace

TEST(BoosterTileSelection, TheFirstProposalIsTheMiddleOrTheNearestRingCellThatTakesIt)
{
    EXPECT_EQ(Select({}, {}, SHOVEL_BOOSTER), std::vector<std::string>{"4,4"});
    EXPECT_EQ(Select({{4, 4, EMPTY}}, {{4, 4}}, SHOVEL_BOOSTER), std::vector<std::string>{"3,4"});
    EXPECT_EQ(Select({{4, 4, EMPTY}, {3, 4, EMPTY}}, {{4, 4}, {3, 4}}, SHOVEL_BOOSTER),
              std::vector<std::string>{"3,3"});
    EXPECT_EQ(Select({}, {}, TRACTOR_BOOSTER), std::vector<std::string>{"4,4"});

    // Every ring cell and the middle locked: the remove-all booster proposes nothing.
    std::vector<TestLevelHost::SObject> locks = {{4, 4, LOCK}};
    for (unsigned int lo = 3, hi = 5; lo >= 1; --lo, ++hi)
    {
        for (const auto& cell : std::vector<std::pair<unsigned int, unsigned int>>{
                 {lo, 4}, {lo, lo}, {4, lo}, {hi, lo}, {hi, 4}, {hi, hi}, {4, hi}, {lo, hi}})
            locks.push_back({cell.first, cell.second, LOCK});
    }
    EXPECT_TRUE(Select(locks, {}, HUNTER).empty());
}

TEST(BoosterTileSelection, ATapIsOfferedTwiceAndATapOffTheBoardSelectsNothing)
{
    EXPECT_EQ(
        Select({}, {}, SHOVEL_BOOSTER, {TileCoordinates(0, 7), TileCoordinates(0, 0xFFFFFFFFu), TileCoordinates(8, 0)}),
        (std::vector<std::string>{"4,4", "0,7", "0,7"}));
}

// A tapped tile the booster does not take (an egg for the shovel, the tractor's every tile being
// taken) is refused aloud, and whatever tile the booster had, proposed or tapped, is dropped: the
// booster waits for a tile again and Accept uses nothing until the player taps one it takes. A
// tap off the board is no answer and changes nothing.
TEST(BoosterTileSelection, ARefusedTapDropsTheTileTheBoosterHadUntilATakenOneIsTapped)
{
    const std::vector<TestLevelHost::SObject> egg = {{2, 2, EGG}};
    const std::vector<std::pair<unsigned int, unsigned int>> eggCell = {{2, 2}};
    struct SCase
    {
        const char* name;
        unsigned int booster;
        std::vector<TileCoordinates> taps;
        std::vector<std::string> selected;
        std::vector<std::string> refused;
        bool waiting;
    };
    const SCase cases[] = {
        {"the proposal, then the egg", SHOVEL_BOOSTER, {TileCoordinates(2, 2)}, {"4,4"}, {"2,2", "2,2"}, true},
        {"a crop, then the egg",
         SHOVEL_BOOSTER,
         {TileCoordinates(5, 5), TileCoordinates(2, 2)},
         {"4,4", "5,5", "5,5"},
         {"2,2", "2,2"},
         true},
        {"the egg, then a crop",
         SHOVEL_BOOSTER,
         {TileCoordinates(2, 2), TileCoordinates(5, 5)},
         {"4,4", "5,5", "5,5"},
         {"2,2", "2,2"},
         false},
        {"the tractor on the egg's row", TRACTOR_BOOSTER, {TileCoordinates(2, 2)}, {"4,4", "2,2", "2,2"}, {}, false},
        {"off the board", SHOVEL_BOOSTER, {TileCoordinates(8, 0), TileCoordinates(0, 0xFFFFFFFFu)}, {"4,4"}, {}, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SAfterTaps after;
        EXPECT_EQ(Select(egg, eggCell, c.booster, c.taps, &after), c.selected);
        EXPECT_EQ(after.refused, c.refused);
        EXPECT_EQ(after.waiting, c.waiting);
    }
}

namespace
{
// What a shipped booster, used on the tapped tile of the running level, announces it took, the
// pieces of the tapped one's kind and of its row before, and those of them left afterwards (as
// instance ids).
struct SUse
{
    std::set<unsigned int> taken;
    std::set<unsigned int> ofTheKind;
    std::set<unsigned int> inTheRow;
    std::set<unsigned int> left;
};

SUse Use(unsigned int booster, const TileCoordinates& tap)
{
    using GenericSwitcher::BoardObjectFacet;
    TestLevelHost host;
    host.Build(TestLevelHost::MakeLevel(4, 10, {{1, 30}}, TestLevelHost::AppleBoard()));
    EXPECT_TRUE(GrellBoosterFile::Read((std::string(GRELL_RES_DIR) + "/boosters.json").c_str(), 2,
                                       host.Parameters().GetBoosters()));
    host.Startup();
    GenericSwitcher::IBoardModel& board = host.Resolve<GenericSwitcher::IBoardModel>();
    SUse use;
    // The pieces, not the cells' other objects.
    unsigned int kind = 0;
    for (const SP<GenericSwitcher::SwappableFacet>& piece : board.GetSwappables())
    {
        if (piece->GetTileCoordinates().GetColumn() == tap.GetColumn() &&
            piece->GetTileCoordinates().GetRow() == tap.GetRow())
            kind = piece->GetTypeId();
    }
    EXPECT_NE(kind, 0u);
    for (const SP<GenericSwitcher::SwappableFacet>& piece : board.GetSwappables())
    {
        if (piece->GetTypeId() == kind)
            use.ofTheKind.insert(piece->GetInstanceId());
        if (piece->GetTileCoordinates().GetRow() == tap.GetRow())
            use.inTheRow.insert(piece->GetInstanceId());
    }
    auto take = [&use](const CVector<SP<BoardObjectFacet>>& pieces)
    {
        for (const SP<BoardObjectFacet>& piece : pieces)
            EXPECT_TRUE(use.taken.insert(piece->GetInstanceId()).second) << "taken twice";
    };
    host.LevelDispatcher().AddEventListener(
        RemoveAllItemsWithSameIdBoosterEffectEvent::REMOVE_ALL_ITEMS_WITH_SAME_ID_BOOSTER_EFFECT,
        [&take](const Flash::Event& event)
        { take(static_cast<const RemoveAllItemsWithSameIdBoosterEffectEvent&>(event).removed); });
    host.LevelDispatcher().AddEventListener(
        HorizontalRemoveItemBoosterEffectEvent::HORIZONTAL_REMOVE_ITEM_BOOSTER_EFFECT,
        [&take](const Flash::Event& event)
        {
            const auto& tractor = static_cast<const HorizontalRemoveItemBoosterEffectEvent&>(event);
            take(tractor.collected);
            take(tractor.removed);
        });
    host.LevelDispatcher().DispatchEvent(
        GenericSwitcher::BoosterSelectEvent(GenericSwitcher::BoosterSelectEvent::SELECTED_IN_VIEW, booster));
    host.LevelDispatcher().DispatchEvent(GenericSwitcher::BoosterEffectTileClickedEvent(
        GenericSwitcher::BoosterEffectTileClickedEvent::TILE_CLICKED, tap));
    host.LevelDispatcher().DispatchEvent(
        GenericSwitcher::UseBoosterEvent(GenericSwitcher::UseBoosterEvent::USE_BOOSTER, booster, true));
    for (const SP<BoardObjectFacet>& piece : board.GetBoardObjects())
    {
        if (use.ofTheKind.count(piece->GetInstanceId()) != 0 || use.inTheRow.count(piece->GetInstanceId()) != 0)
            use.left.insert(piece->GetInstanceId());
    }
    return use;
}
} // namespace

// The hunter takes every piece of the tapped one's kind from the whole board, the tractor the
// tapped one's row, each piece once.
TEST(BoosterTileSelection, TheHunterTakesEveryPieceOfTheTappedKindAndTheTractorItsRow)
{
    {
        SCOPED_TRACE("the hunter on a pepper");
        const SUse use = Use(HUNTER, TileCoordinates(0, 0));
        ASSERT_GE(use.ofTheKind.size(), 8u);
        EXPECT_EQ(use.taken, use.ofTheKind);
        for (unsigned int id : use.ofTheKind)
            EXPECT_EQ(use.left.count(id), 0u) << id;
    }
    {
        SCOPED_TRACE("the tractor on row 3");
        const SUse use = Use(TRACTOR_BOOSTER, TileCoordinates(5, 3));
        ASSERT_EQ(use.inTheRow.size(), 8u);
        EXPECT_EQ(use.taken, use.inTheRow);
        for (unsigned int id : use.inTheRow)
            EXPECT_EQ(use.left.count(id), 0u) << id;
    }
}
