/*
 * Drives the commands that turn taps and drags into a selected piece or a request to swap, and
 * checks when the swap effects of two pieces count. The fixture keeps one small text board and a
 * log of the TRY_SWAP events dispatched on it. Tap and Drag build an event and run the matching
 * command at once; the tests then read the selection and the log. Both carry over from one table
 * row to the next, so the loops reset them first. The last test has its own board and makes pieces
 * from JSON kinds.
 */
#include "genericswitcher/controller/command/EnsureNoBoardSelectionCommand.h"
#include "genericswitcher/controller/command/HandleSwapableClickedCommand.h"
#include "genericswitcher/controller/command/HandleSwappableDraggedCommand.h"
#include "genericswitcher/controller/command/TrySwapSwappablesCommand.h"
#include "genericswitcher/event/SwapEvent.h"
#include "genericswitcher/event/SwappableClickedEvent.h"
#include "genericswitcher/event/SwappableDraggedEvent.h"
#include "wexmoorswitchertest/TextBoard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace GenericSwitcher;

namespace
{
// A board with a locked piece ('A' at 1,1); the cells that taps and drags name are "column,row".
class TapAndDragTest : public ::testing::Test
{
protected:
    TapAndDragTest()
        : board("abab\n"
                "bAba\n"
                "abab\n")
    {
        board.Board();
        // The text keeps the order of the event: first is the piece tapped or dragged onto, second
        // the one selected before. Selecting 0,0 and then tapping 1,0 therefore logs "1,0 with
        // 0,0".
        board.Record<SwapEvent, std::string>(
            SwapEvent::TRY_SWAP, trySwaps,
            [](const SwapEvent& e) { return TextBoard::Cell(e.first) + " with " + TextBoard::Cell(e.second); });
    }

    void Tap(const std::string& cell)
    {
        // Column and row are read as single digits at positions 0 and 2, so "3,2" gives 3 and 2,
        // and a coordinate must stay below 10. An empty cell sends a null piece to the command.
        const SwappableClickedEvent event(SwappableClickedEvent::CLICKED,
                                          cell.empty() ? SP<SwappableFacet>()
                                                       : board.SwappableAt(cell[0] - '0', cell[2] - '0'));
        HandleSwapableClickedCommand command(board.locator, event);
        command.Execute();
    }

    void Drag(SwappableDraggedEvent::EDirection direction)
    {
        const SwappableDraggedEvent event(direction);
        HandleSwappableDraggedCommand command(board.locator, event);
        command.Execute();
    }

    std::string Selected() { return TextBoard::Cell(board.Board().GetSelectedSwappable()); }

    TextBoard board;
    std::vector<std::string> trySwaps;
};
} // namespace

TEST_F(TapAndDragTest, TapsSelectUnselectMoveTheSelectionOrAskForASwap)
{
    const struct
    {
        std::vector<std::string> taps;
        const char* selected;
        const char* trySwap;
    } cases[] = {
        {{"0,0"}, "0,0", ""},
        {{"0,0", "0,0"}, "none", ""},
        {{"0,0", "3,2"}, "3,2", ""},
        {{"0,0", "1,0"}, "none", "1,0 with 0,0"},
        {{"0,1", "0,0"}, "none", "0,0 with 0,1"},
        // A locked piece is neither selected nor swapped, and leaves the selection alone.
        {{"1,1"}, "none", ""},
        {{"1,0", "1,1"}, "1,0", ""},
        {{"3,2", "1,1"}, "3,2", ""},
        // An empty tap changes nothing.
        {{"2,2", ""}, "2,2", ""},
    };
    for (const auto& c : cases)
    {
        // The fixture is built once for the whole table, so a selection or request left by one
        // case would leak into the next.
        board.Board().UnselectSwappable();
        trySwaps.clear();
        for (const std::string& tap : c.taps)
            Tap(tap);
        EXPECT_EQ(Selected(), c.selected) << c.taps.back();
        // An empty expectation means that no swap was asked for; otherwise the latest request is
        // compared.
        EXPECT_EQ(trySwaps.empty() ? std::string() : trySwaps.back(), c.trySwap) << c.taps.back();
    }
}

TEST_F(TapAndDragTest, ADragAsksForTheSwapWithTheNeighbourInItsDirection)
{
    const struct
    {
        const char* selected;
        SwappableDraggedEvent::EDirection direction;
        const char* trySwap;
    } cases[] = {
        {"2,1", SwappableDraggedEvent::LEFT, ""}, // onto the locked piece
        {"2,1", SwappableDraggedEvent::RIGHT, "3,1 with 2,1"},
        {"2,1", SwappableDraggedEvent::UP, "2,0 with 2,1"},
        {"2,1", SwappableDraggedEvent::DOWN, "2,2 with 2,1"},
        {"0,0", SwappableDraggedEvent::LEFT, ""},
        {"0,0", SwappableDraggedEvent::UP, ""},
        {"3,2", SwappableDraggedEvent::RIGHT, ""},
        {"3,2", SwappableDraggedEvent::DOWN, ""},
        {"", SwappableDraggedEvent::RIGHT, ""},
    };
    for (const auto& c : cases)
    {
        board.Board().UnselectSwappable();
        trySwaps.clear();
        // The empty string stands for no selection. It must be caught here, because index 2 lies
        // past its end.
        if (c.selected[0] != '\0')
            board.Board().SelectSwappable(board.SwappableAt(c.selected[0] - '0', c.selected[2] - '0'));
        Drag(c.direction);
        EXPECT_EQ(trySwaps.empty() ? std::string() : trySwaps.back(), c.trySwap) << c.selected << " " << c.direction;
        // Asking for a swap also drops the selection, just as the second tap on a neighbour does.
        if (!trySwaps.empty())
        {
            EXPECT_EQ(Selected(), "none");
        }
    }
}

TEST_F(TapAndDragTest, ChoosingABoosterDropsTheSelectedPiece)
{
    Tap("0,0");
    EnsureNoBoardSelectionCommand command(board.locator);
    command.Execute();
    EXPECT_EQ(Selected(), "none");
}

TEST(TrySwapSwappablesCommand, SwapEffectsCountWhenEachPieceAcceptsTheOther)
{
    TextBoard board;
    // Index i becomes type 10 + i: 10 is plain, 11 has an effect without limits, 12 accepts type
    // 11 alone, 13 refuses 11, and 14 has no effect but refuses 11. An effect on either side is
    // enough, but a refusal from either piece blocks the pair: 13 with 11 is false although 11 has
    // an effect of its own.
    const char* const kinds[] = {
        R"({"instanceId": {}, "tileCoordinates": {}, "swappable": {}})",
        R"({"instanceId": {}, "tileCoordinates": {}, "swappable": {"swapEffectClassNames": ["Burst"]}})",
        R"({"instanceId": {}, "tileCoordinates": {}, "swappable": {"swapEffectClassNames": ["Burst"], "validSwapEffectIds": [11]}})",
        R"({"instanceId": {}, "tileCoordinates": {}, "swappable": {"swapEffectClassNames": ["Burst"], "invalidSwapEffectIds": [11]}})",
        R"({"instanceId": {}, "tileCoordinates": {}, "swappable": {"invalidSwapEffectIds": [11]}})",
    };
    for (unsigned int i = 0; i < 5; ++i)
        ASSERT_TRUE(board.kinds.Add(10 + i, kinds[i]));
    const struct
    {
        unsigned int first;
        unsigned int second;
        bool valid;
    } cases[] = {
        {10, 10, false},                                  // no effects at all
        {11, 10, true},  {10, 11, true},  {12, 11, true}, // only type 11 may set it off
        {12, 10, false}, {13, 11, false},                 // type 11 may not
        {13, 10, true},  {11, 14, false},                 // the other piece refuses type 11
        {12, 14, false},
    };
    for (const auto& c : cases)
    {
        const SP<SwappableFacet> first =
            FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, SwappableFacet>(board.kinds.MakeAt(c.first, 0, 0));
        const SP<SwappableFacet> second =
            FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, SwappableFacet>(board.kinds.MakeAt(c.second, 1, 0));
        // Both pieces are dereferenced below, so a kind that yields no swappable facet has to stop
        // the test here.
        ASSERT_FALSE(first.IsNull());
        ASSERT_FALSE(second.IsNull());
        EXPECT_EQ(TrySwapSwappablesCommand::SwappablesHaveValidSwapEffects(*first, *second), c.valid)
            << c.first << " with " << c.second;
    }
}
