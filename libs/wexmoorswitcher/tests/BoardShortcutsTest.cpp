/*
 * Compares the quick answers of the matcher and the board with a plain full search over the same
 * pieces. Boards come from numbered seeds, so a failure can be repeated, and the trial swaps move
 * pieces directly and put them back before anything is asserted. Some tests add pieces off the
 * board or several to a cell, where a shortcut could easily differ from the search. Others check
 * that remembered lookups and cell keys stay equal to freshly computed ones.
 */
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/board/BoardSnapshot.h"
#include "genericswitcher/model/board/UnmatchableTileSharesLookup.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "genericswitcher/model/matcher/SortedMatchableCollection.h"
#include "genericswitcher/model/matcher/StandardLinear3Matcher.h"
#include "genericswitcher/model/matcher/UnsortedMatchableCollection.h"
#include "wexmoorswitchertest/TextBoard.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace GenericSwitcher;

namespace
{
// The matcher's questions answered by the full search alone, as the matches are built.
bool HasMatchesByFullSearch(unsigned int columns, unsigned int rows, const CVector<SP<MatchableFacet>>& matchables)
{
    const CVector<SP<MatchableFacet>> none;
    SortedMatchableCollection collection(matchables);
    while (!collection.IsEmpty())
    {
        // The item leaves the collection for good, so the loop ends after at most one round per
        // piece. No run is missed: the first member of a run to be taken still finds all the
        // others in the collection.
        const SP<MatchableFacet> item = collection.TakeLast();
        if (!StandardLinear3Matcher::GetMatchForItemFromCollection(item, columns, rows, collection, none).IsNull())
            return true;
    }
    return false;
}

int MatchSizeByFullSearch(const SP<MatchableFacet>& item, unsigned int columns, unsigned int rows,
                          const CVector<SP<MatchableFacet>>& matchables)
{
    const CVector<SP<MatchableFacet>> none;
    UnsortedMatchableCollection collection(matchables);
    // The item is the start of the search and must not be met again as its own neighbour, which
    // would make the match too large.
    collection.RemoveMatchable(item);
    const SP<Match> match =
        StandardLinear3Matcher::GetMatchForItemFromCollection(item, columns, rows, collection, none);
    // Zero stands for no match, so callers can compare sizes without a separate null check.
    return match.IsNull() ? 0 : match->GetNumberOfMatchables();
}

std::string RandomBoardText(unsigned int seed, unsigned int size)
{
    std::string text;
    // Unsigned arithmetic wraps by definition, so a seed gives the same board on every platform.
    unsigned int state = seed * 2654435761u + 1;
    for (unsigned int row = 0; row < size; ++row)
    {
        for (unsigned int column = 0; column < size; ++column)
        {
            // One step of a linear congruential generator. The pick below uses the bits from 16
            // up, because the lowest bits of such a generator repeat after very few steps.
            state = state * 1103515245u + 12345u;
            // Four colours, now and then a hole.
            const unsigned int pick = (state >> 16) % 10;
            // Picks 0, 4 and 8 give 'a', 1 and 5 'b', 2 and 6 'c', 3 and 7 'd', and 9 a hole. So
            // 'a' takes three cells in ten on average and each other colour two.
            text += pick == 9 ? '.' : static_cast<char>('a' + pick % 4);
        }
        text += '\n';
    }
    return text;
}
} // namespace

TEST(BoardShortcuts, MatcherAnswersAsTheFullSearchOnSeededBoards)
{
    const unsigned int size = 6;
    TextBoard board(RandomBoardText(0, size).c_str());
    StandardLinear3Matcher matcher;
    const CVector<SP<MatchableFacet>> none;
    int boardsWithMatches = 0;
    int trialsThatMatch = 0;
    for (unsigned int seed = 1; seed <= 120; ++seed)
    {
        // Load adds to the pieces that already stand, so the board has to be emptied between
        // seeds.
        board.Board().RemoveAllBoardObjects();
        board.Load(RandomBoardText(seed, size).c_str());
        const CVector<SP<MatchableFacet>> matchables = board.Board().GetMatchables();
        const bool hasMatches = HasMatchesByFullSearch(size, size, matchables);
        boardsWithMatches += hasMatches ? 1 : 0;
        ASSERT_EQ(matcher.HasMatches(size, size, matchables), hasMatches) << board.ToText();
        ASSERT_EQ(matcher.GetMatches(size, size, matchables, none).GetSize() > 0, hasMatches) << board.ToText();
        // Every trial swap with the piece to the right and the one below.
        for (const SP<MatchableFacet>& mover : matchables)
        {
            // A copy of the cell, needed because the mover's own coordinates are about to change.
            const TileCoordinates from = mover->GetTileCoordinates();
            // Right and below are enough: every pair of neighbours is then tried once, from its
            // left or upper piece.
            const TileCoordinates sides[] = {TileCoordinates(from.GetColumn() + 1, from.GetRow()),
                                             TileCoordinates(from.GetColumn(), from.GetRow() + 1)};
            for (const TileCoordinates& side : sides)
            {
                const SP<MatchableFacet> neighbour = board.MatchableAt(side.GetColumn(), side.GetRow());
                // There is no piece in a hole or beyond the last row or column, so there is
                // nothing to exchange.
                if (neighbour.IsNull())
                    continue;
                // The pieces are moved by their coordinates alone. The list of matchables holds
                // the same pieces, so both searches see the exchanged cells without a new list.
                mover->SetTileCoordinates(side);
                neighbour->SetTileCoordinates(from);
                const int expected = MatchSizeByFullSearch(mover, size, size, matchables);
                const SP<Match> match = matcher.GetMatchForItem(mover, size, size, matchables, none);
                // Put back before the assertion, so that a failure prints the board as it was and
                // the next trial starts from it.
                mover->SetTileCoordinates(from);
                neighbour->SetTileCoordinates(side);
                trialsThatMatch += expected > 0 ? 1 : 0;
                ASSERT_EQ(match.IsNull() ? 0 : match->GetNumberOfMatchables(), expected) << board.ToText();
            }
        }
    }
    // The seeds give both answers plenty of times.
    EXPECT_GE(boardsWithMatches, 10);
    EXPECT_LE(boardsWithMatches, 110);
    EXPECT_GT(trialsThatMatch, 100) << boardsWithMatches;
}

TEST(BoardShortcuts, PiecesOffTheBoardOrSharingACellTakeTheFullSearch)
{
    TextBoard board("...\n...\n");
    // A run below the last row: the full search walks along it all the same.
    board.Put(1, 0, 5);
    board.Put(1, 1, 5);
    board.Put(1, 2, 5);
    StandardLinear3Matcher matcher;
    // True although row 5 lies outside the two rows given: the run is found by walking from piece
    // to piece, not from cell to cell.
    EXPECT_TRUE(matcher.HasMatches(3, 2, board.Board().GetMatchables()));

    TextBoard shared("aa.\n...\n");
    // Cell 2,0 gets a piece of type 2 first and one of type 1 second, next to two of type 1.
    // Whether that is a run depends on which piece the search meets, so the answer is taken from
    // the full search and not written down.
    shared.Put(2, 2, 0);
    shared.Put(1, 2, 0);
    EXPECT_EQ(matcher.HasMatches(3, 2, shared.Board().GetMatchables()),
              HasMatchesByFullSearch(3, 2, shared.Board().GetMatchables()));
}

TEST(BoardShortcuts, StrayPiecesAnswerAsTheFullSearch)
{
    // Stray crops over the board, several in a cell, off its edges, in runs off it and far away.
    const unsigned int size = 5;
    TextBoard board(RandomBoardText(0, size).c_str());
    StandardLinear3Matcher matcher;
    // The standard fixes the numbers this engine gives for a seed. The code takes remainders and
    // avoids the library's distributions, whose results may differ between implementations.
    std::mt19937 random(5);
    int boardsWithMatches = 0;
    for (unsigned int seed = 1; seed <= 400; ++seed)
    {
        board.Board().RemoveAllBoardObjects();
        board.Load(RandomBoardText(seed, size).c_str());
        for (int stray = static_cast<int>(random() % 10); stray > 0; --stray)
        {
            // Just past the edge, far away, and the values that -3 and -1 become when unsigned. A
            // pair that starts at 0xFFFFFFFF takes its second step to 0, so it reaches across the
            // edge onto the board.
            const unsigned int far[] = {size, size + 1, 1000, 0xFFFFFFFDu, 0xFFFFFFFFu};
            // One time in three a far column, else 0 to 6, of which 5 and 6 are already off a
            // board five wide. Rows are drawn likewise, with the far values one time in four.
            const unsigned int column = random() % 3 == 0 ? far[random() % 5] : random() % (size + 2);
            const unsigned int row = random() % 4 == 0 ? far[random() % 5] : random() % (size + 2);
            // Now and then two alike in a line from there, along the row or the column.
            const unsigned int length = random() % 3 == 0 ? 2 : 1;
            const bool alongRow = random() % 2 == 0;
            const unsigned int colour = 1 + random() % 4;
            for (unsigned int step = 0; step < length; ++step)
                board.Put(colour, alongRow ? column + step : column, alongRow ? row : row + step);
        }
        const CVector<SP<MatchableFacet>> matchables = board.Board().GetMatchables();
        const bool expected = HasMatchesByFullSearch(size, size, matchables);
        boardsWithMatches += expected ? 1 : 0;
        ASSERT_EQ(matcher.HasMatches(size, size, matchables), expected) << board.ToText() << "seed " << seed;
    }
    // Of the 400 boards more than 40 must have a match and more than 40 must have none, so both
    // answers are really tested.
    EXPECT_GT(boardsWithMatches, 40);
    EXPECT_LT(boardsWithMatches, 360);
}

namespace
{
// Lists the swaps in the order they were found, so comparing two texts checks the order as well as
// the set.
std::string SwapsOf(BoardModel& board)
{
    std::string text;
    for (const SP<PossibleSwap>& swap : board.GetPossibleSwaps())
        text += TextBoard::Cell(swap->GetSwappable()) + "-" + TextBoard::Cell(swap->GetNeighbour()) + " ";
    return text;
}
} // namespace

TEST(BoardShortcuts, PiecesOffTheBoardChangeNoTrialSwap)
{
    // Runs of crops just below the last row, just right of the last column and far away: the
    // walks from a piece on the board never reach them, whichever way the board answers.
    const unsigned int size = 6;
    // With columns and rows 0 to 5 on the board, three pieces lie in row 6, three in column 6 and
    // one far off. Those next to the edge touch real pieces, so a walk without a check for the
    // edge would run into them.
    const unsigned int strays[][2] = {{0, size}, {1, size}, {2, size}, {size, 0}, {size, 1}, {size, 2}, {1000, 3}};
    TextBoard board(RandomBoardText(0, size).c_str());
    StandardLinear3Matcher matcher;
    const CVector<SP<MatchableFacet>> none;
    int trialsThatMatch = 0;
    for (unsigned int seed = 1; seed <= 40; ++seed)
    {
        board.Board().RemoveAllBoardObjects();
        board.Load(RandomBoardText(seed, size).c_str());
        // Taken before the strays are added; the same list is expected once they are there.
        const std::string alone = SwapsOf(board.Board());
        CVector<SP<BoardObjectFacet>> added;
        for (const auto& stray : strays)
            added.PushBack(board.Put(1 + seed % 4, stray[0], stray[1]));
        ASSERT_EQ(SwapsOf(board.Board()), alone) << board.ToText();
        const CVector<SP<MatchableFacet>> matchables = board.Board().GetMatchables();
        for (const SP<MatchableFacet>& mover : matchables)
        {
            const TileCoordinates from = mover->GetTileCoordinates();
            const SP<MatchableFacet> neighbour = board.MatchableAt(from.GetColumn() + 1, from.GetRow());
            // The list of matchables contains the strays as well. Only exchanges with both pieces
            // on the board are tried, since one with a stray is not a move this test speaks of.
            if (from.GetColumn() + 1 >= size || from.GetRow() >= size || neighbour.IsNull())
                continue;
            const TileCoordinates side = neighbour->GetTileCoordinates();
            mover->SetTileCoordinates(side);
            neighbour->SetTileCoordinates(from);
            const int expected = MatchSizeByFullSearch(mover, size, size, matchables);
            const SP<Match> match = matcher.GetMatchForItem(mover, size, size, matchables, none);
            // Both pieces go back before the assertion, which also leaves the strays as the only
            // change to the board.
            mover->SetTileCoordinates(from);
            neighbour->SetTileCoordinates(side);
            trialsThatMatch += expected > 0 ? 1 : 0;
            ASSERT_EQ(match.IsNull() ? 0 : match->GetNumberOfMatchables(), expected) << board.ToText();
        }
        for (const SP<BoardObjectFacet>& stray : added)
            board.Board().RemoveBoardObject(stray);
    }
    EXPECT_GT(trialsThatMatch, 20);
}

TEST(BoardShortcuts, UnmatchableLookupFollowsTileSharesThatComeAndGo)
{
    TextBoard board("ab\nba\n");
    const SP<const UnmatchableTileSharesLookup> before = board.Board().GetUnmatchableLookup();
    // Nothing changed in between, so the very same lookup object comes back instead of a new one.
    EXPECT_EQ(board.Board().GetUnmatchableLookup().Get(), before.Get());

    const SP<BoardObjectFacet> first = board.Put(TextBoard::NO_MATCHES, 1, 0);
    const SP<const UnmatchableTileSharesLookup> marked = board.Board().GetUnmatchableLookup();
    EXPECT_TRUE(marked->IsPositionIsUnmatchable(1, 0));
    // A lookup already handed out keeps the state it was built from; a change gives later callers
    // another object.
    EXPECT_FALSE(before->IsPositionIsUnmatchable(1, 0));

    // Moved on the piece itself, without a call to the board, so the board has to notice the new
    // cell when it is next asked.
    first->SetTileCoordinates(TileCoordinates(0, 1));
    const SP<const UnmatchableTileSharesLookup> moved = board.Board().GetUnmatchableLookup();
    EXPECT_FALSE(moved->IsPositionIsUnmatchable(1, 0));
    EXPECT_TRUE(moved->IsPositionIsUnmatchable(0, 1));

    // A second marker on the same cell, then one on another cell while the first goes.
    const SP<BoardObjectFacet> second = board.Put(TextBoard::NO_MATCHES, 0, 1);
    EXPECT_TRUE(board.Board().GetUnmatchableLookup()->IsPositionIsUnmatchable(0, 1));
    board.Board().RemoveBoardObject(first);
    // With the first marker removed and the second moved away, cell 0,1 has lost both and must be
    // free again. Counting the markers would not be enough, as their cells changed too.
    second->SetTileCoordinates(TileCoordinates(1, 1));
    const SP<const UnmatchableTileSharesLookup> last = board.Board().GetUnmatchableLookup();
    EXPECT_FALSE(last->IsPositionIsUnmatchable(0, 1));
    EXPECT_TRUE(last->IsPositionIsUnmatchable(1, 1));
}

TEST(BoardShortcuts, CellKeysAreTheKeysOfTheirTextsOnEveryBoard)
{
    // The cells lie on both sides of 32 in each direction, and well beyond it.
    const unsigned int cells[][2] = {{0, 0}, {31, 31}, {32, 0}, {0, 32}, {40, 7}, {1000, 3}};
    for (const auto& cell : cells)
    {
        // The key is the hash of exactly this text, column, comma, space, row, as in "40, 7".
        // Another spacing would give another key.
        const std::string text = std::to_string(cell[0]) + ", " + std::to_string(cell[1]);
        EXPECT_EQ(BoardSnapshot::GetKeyForCell(cell[0], cell[1]), CStringId::CalculateFNV(text.c_str())) << text;
    }
}
