#include "genericswitcher/event/BoardObjectsShuffledEvent.h"
#include "wexmoorswitchertest/TextBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace GenericSwitcher;

namespace
{
struct SShuffleRecord
{
    CStringId type;
    int objects;
    int followers;
};

class ShuffleTest : public ::testing::Test
{
protected:
    void Record(TextBoard& board)
    {
        auto copy = [](const BoardObjectsShuffledEvent& event)
        {
            int followers = 0;
            for (const CVector<SP<TileShareFacet>>& list : event.tileShares)
                followers += list.GetSize();
            return SShuffleRecord{event.GetType(), event.GetBoardObjects().GetSize(), followers};
        };
        board.Record<BoardObjectsShuffledEvent, SShuffleRecord>(BoardObjectsShuffledEvent::SHUFFLED, records, copy);
        board.Record<BoardObjectsShuffledEvent, SShuffleRecord>(BoardObjectsShuffledEvent::SHUFFLE_FAILED, records,
                                                                copy);
    }

    static std::string Sorted(std::string text)
    {
        std::sort(text.begin(), text.end());
        return text;
    }

    std::vector<SShuffleRecord> records;
};
} // namespace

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
