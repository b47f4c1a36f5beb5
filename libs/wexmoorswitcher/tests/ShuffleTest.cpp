/*
 * Checks what shuffling a board does to its pieces, which event it reports and how many random
 * numbers it draws. Each test builds a TextBoard from a drawing, calls Record to collect shuffle
 * events, shuffles once per board and then compares the event, the text of the board and the
 * recorded random bounds. Record has to come before ShuffleItems, or the event would be missed.
 * The last test runs the same shuffle under two matcher classes and expects identical results.
 */
#include "genericswitcher/event/BoardObjectsShuffledEvent.h"
#include "genericswitcher/model/matcher/StandardLinear3Matcher.h"
#include "wexmoorswitchertest/TextBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace GenericSwitcher;

namespace
{
// A plain copy of what the tests need from an event, so they can look at it after the shuffle has
// ended.
struct SShuffleRecord
{
    CStringId type;
    int objects;
    int followers;
};

class ShuffleTest : public ::testing::Test
{
protected:
    // Listens for success and failure alike and appends both to one list. A size of one therefore
    // proves that a shuffle reported exactly one outcome.
    void Record(TextBoard& board)
    {
        auto copy = [](const BoardObjectsShuffledEvent& event)
        {
            int followers = 0;
            // The event carries a list of lists, so the total is the sum of their sizes; empty
            // lists add nothing.
            for (const CVector<SP<TileShareFacet>>& list : event.tileShares)
                followers += list.GetSize();
            return SShuffleRecord{event.GetType(), event.GetBoardObjects().GetSize(), followers};
        };
        board.Record<BoardObjectsShuffledEvent, SShuffleRecord>(BoardObjectsShuffledEvent::SHUFFLED, records, copy);
        board.Record<BoardObjectsShuffledEvent, SShuffleRecord>(BoardObjectsShuffledEvent::SHUFFLE_FAILED, records,
                                                                copy);
    }

    // Makes two boards comparable by content alone: equal results mean the same characters in the
    // same numbers, wherever they stand.
    static std::string Sorted(std::string text)
    {
        std::sort(text.begin(), text.end());
        return text;
    }

    std::vector<SShuffleRecord> records;
};
} // namespace

// All nine pieces are candidates. The result must differ from the start, since the start has no
// possible swap, and must hold the same pieces.
TEST_F(ShuffleTest, BoardWithoutPossibleSwapIsShuffledIntoOneWithOne)
{
    TextBoard board("aab\n"
                    "aab\n"
                    "bcc\n");
    Record(board);
    ASSERT_FALSE(board.Board().HasPossibleSwaps());
    ASSERT_FALSE(board.Board().HasMatches());
    const std::string before = board.ToText();

    board.Board().ShuffleItems();

    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].type, BoardObjectsShuffledEvent::SHUFFLED);
    EXPECT_EQ(records[0].objects, 9);
    EXPECT_TRUE(board.Board().HasPossibleSwaps());
    EXPECT_FALSE(board.Board().HasMatches());
    EXPECT_NE(board.ToText(), before);
    EXPECT_EQ(Sorted(board.ToText()), Sorted(before));
}

// Three pieces of three different types can never line up, so every arrangement is rejected and
// the attempts run out.
TEST_F(ShuffleTest, BoardThatCannotBeShuffledFailsWithItsStartingArrangement)
{
    TextBoard board("abc\n");
    Record(board);

    board.Board().ShuffleItems();

    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].type, BoardObjectsShuffledEvent::SHUFFLE_FAILED);
    EXPECT_EQ(board.ToText(), "abc\n");
    // Every attempt shuffles, the last one too: one draw fewer than the pieces, each time.
    std::vector<unsigned int> expected;
    // Three pieces draw with bound 3 and then bound 2, so 100 attempts leave 200 recorded bounds.
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        expected.push_back(3);
        expected.push_back(2);
    }
    EXPECT_EQ(board.random.bounds, expected);
}

TEST_F(ShuffleTest, LockedAndFixedObjectsKeepTheirCellsAndFollowersTravel)
{
    TextBoard board;
    // Makes 'w' a type 2 crop with a follower in its cell, so the drawing below holds exactly one
    // follower.
    board.Define('w', {2, TextBoard::FOLLOWER});
    board.Load("aAb\n"
               "wab\n"
               "bc#\n");
    Record(board);
    const std::string before = board.ToText();

    board.Board().ShuffleItems();

    ASSERT_EQ(records.size(), 1u);
    // The locked crop and the absent cell are no candidates.
    EXPECT_EQ(records[0].objects, 7);
    EXPECT_EQ(records[0].followers, 1);
    EXPECT_EQ(board.TypesAt(1, 0), (std::vector<unsigned int>{1, TextBoard::LOCK}));
    EXPECT_EQ(board.TypesAt(2, 2), (std::vector<unsigned int>{TextBoard::ABSENT}));
    // The follower stands with its crop, wherever that went.
    EXPECT_EQ(Sorted(board.ToText()), Sorted(before));
}

// The locked 'A' is no candidate, which leaves only 'b'. One piece has nothing to trade places
// with, so the shuffle fails without touching the random source.
TEST_F(ShuffleTest, SingleCandidateTakesNoDraws)
{
    TextBoard board("A.b\n");
    Record(board);

    board.Board().ShuffleItems();

    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].type, BoardObjectsShuffledEvent::SHUFFLE_FAILED);
    EXPECT_TRUE(board.random.bounds.empty());
    EXPECT_EQ(board.ToText(), "A.b\n");
}

namespace
{
// The line matcher under another class: the board judges no arrangement before placing it.
class UnjudgedMatcher : public StandardLinear3Matcher
{
};

// Every object's type and cell, in the board's order.
std::string ObjectCells(TextBoard& board)
{
    // Type 1 in column 0, row 2 becomes "1@0,2 ". Nothing is sorted, so a different object order
    // shows up as a difference too.
    std::string text;
    for (const SP<BoardObjectFacet>& object : board.Board().GetBoardObjects())
    {
        text += std::to_string(object->GetTypeId()) + "@" + std::to_string(object->GetTileCoordinates().GetColumn()) +
                "," + std::to_string(object->GetTileCoordinates().GetRow()) + " ";
    }
    return text;
}
} // namespace

// Builds each random board twice, identical but for the matcher class, and shuffles both from the
// same seed. Any difference in placement, outcome or use of random numbers makes the two end
// strings differ.
TEST_F(ShuffleTest, JudgedArrangementsEndAsPlacedOnes)
{
    // Crops, locked ones, unmatchable cells, followers, absent cells and stray crops sharing
    // cells or standing off the board: small boards, so that many shuffles fail. The second
    // mix has many crops on unmatchable cells, which can be swapped all the same.
    const std::string mixes[] = {"aaabbbcccAnf#.", "aabbcnnnf."};
    // The fixed seed repeats the same 400 boards on every run.
    std::mt19937 random(3);
    int failed = 0;
    for (int example = 0; example < 400; ++example)
    {
        // Repeated letters act as weights: in the first mix 'a' takes 3 of 14 places, 'A' just
        // one.
        const std::string& characters = mixes[example % 2];
        std::string text;
        const int columns = 2 + static_cast<int>(random() % 4);
        for (int row = 0; row < 4; ++row)
        {
            for (int column = 0; column < columns; ++column)
                text += characters[random() % characters.size()];
            text += '\n';
        }
        std::vector<std::vector<unsigned int>> strays;
        // Zero to four extra crops of types 1 to 3. Columns reach two past the board and rows run
        // from 0 to 5 on a board of four, so some land outside. Braced values are evaluated left
        // to right, which fixes the order of the draws.
        for (int stray = static_cast<int>(random() % 5); stray > 0; --stray)
            strays.push_back({1 + static_cast<unsigned int>(random() % 3),
                              static_cast<unsigned int>(random() % (columns + 2)),
                              static_cast<unsigned int>(random() % 6)});
        TextBoard judged;
        TextBoard placed;
        UnjudgedMatcher matcher;
        placed.locator.RegisterUnmanagedSingleton<IMatcher, UnjudgedMatcher>(&matcher);
        std::vector<std::string> ends;
        for (TextBoard* board : {&judged, &placed})
        {
            board->Define('n', {2, TextBoard::NO_MATCHES});
            board->Define('f', {3, TextBoard::FOLLOWER});
            board->Load(text.c_str());
            for (const std::vector<unsigned int>& stray : strays)
                board->Put(stray[0], stray[1], stray[2]);
            board->random.SetSeed(static_cast<unsigned int>(example));
            // Both boards write to the same list, so it is emptied before each shuffle for the
            // count of one to hold.
            records.clear();
            Record(*board);
            board->Board().ShuffleItems();
            ASSERT_EQ(records.size(), 1u);
            failed += records[0].type == BoardObjectsShuffledEvent::SHUFFLE_FAILED ? 1 : 0;
            // The next number drawn shows whether both generators are in the same state, which an
            // equal count of draws alone would not prove.
            ends.push_back(ObjectCells(*board) + std::to_string(records[0].type.GetId()) + " draws " +
                           std::to_string(board->random.bounds.size()) + " next " +
                           std::to_string(board->random.NextInt(1000)));
        }
        EXPECT_EQ(ends[0], ends[1]) << text;
    }
    // Both ends come up, on each board of the pair.
    EXPECT_GT(failed, 10);
    // Both boards count, so there are 800 shuffles in all, and fewer than 780 failures leaves at
    // least 21 successes.
    EXPECT_LT(failed, 780);
}
