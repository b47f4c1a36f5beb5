/*
 * Checks how a BoardSnapshot remembers the pieces of a board and tells which of them have changed
 * since. The usual course is to build a small text board, store its matchables with the lookup of
 * unmatchable cells, alter the board and compare again. The comparison by cell asks about the
 * pieces present now, while HoldsExactly also notices pieces that are gone. The matchables and the
 * lookup are fetched from the board anew for each call, so a comparison sees the board as it
 * stands at that moment.
 */
#include "genericswitcher/model/board/BoardSnapshot.h"

#include "core/strings/CStringId.h"
#include "genericswitcher/model/board/UnmatchableTileSharesLookup.h"
#include "wexmoorswitchertest/TextBoard.h"

#include <gtest/gtest.h>

using namespace GenericSwitcher;

namespace
{
SP<const UnmatchableTileSharesLookup> LookupOf(TextBoard& board) { return board.Board().GetUnmatchableLookup(); }

// Gives the cells of the differing pieces as text, in the order the snapshot lists them, and on
// the way holds IsDifferent against that list. A disagreement fails the test that called it.
std::string Different(const BoardSnapshot& snapshot, TextBoard& board)
{
    const CVector<SP<MatchableFacet>>& matchables = board.Board().GetMatchables();
    CVector<SP<MatchableFacet>> different;
    snapshot.GetDifferentMatchables(matchables, LookupOf(board), different);
    // Asked piece by piece, a piece alone in its cell is different exactly when the list has it.
    for (const SP<MatchableFacet>& matchable : matchables)
    {
        // The count includes the piece itself, so 1 means it is alone in its cell.
        int inCell = 0;
        for (const SP<MatchableFacet>& other : matchables)
            inCell += other->GetTileCoordinates() == matchable->GetTileCoordinates() ? 1 : 0;
        bool listed = false;
        for (const SP<MatchableFacet>& piece : different)
            listed = listed || piece.Get() == matchable.Get();
        if (inCell == 1)
        {
            EXPECT_EQ(snapshot.IsDifferent(*matchable, LookupOf(board)), listed) << TextBoard::Cell(matchable);
        }
    }
    return TextBoard::Cells(different);
}
} // namespace

TEST(BoardSnapshot, NothingStoredNothingDiffers)
{
    TextBoard board("ab\nba\n");
    BoardSnapshot snapshot;
    EXPECT_FALSE(snapshot.HasDifferentMatchables(board.Board().GetMatchables(), LookupOf(board)));

    snapshot.UpdateMatchables(board.Board().GetMatchables(), LookupOf(board));
    // The swap makes the board differ from what was stored, so the check below fails if clearing
    // leaves any of the stored pieces to compare with.
    board.Board().SwapSwappables(board.SwappableAt(0, 0), board.SwappableAt(1, 0));
    snapshot.ClearMatchables();
    EXPECT_FALSE(snapshot.HasDifferentMatchables(board.Board().GetMatchables(), LookupOf(board)));
}

TEST(BoardSnapshot, SwappedItemsDifferUntilSwappedBack)
{
    TextBoard board("ab\nba\n");
    BoardSnapshot snapshot;
    snapshot.UpdateMatchables(board.Board().GetMatchables(), LookupOf(board));

    board.Board().SwapSwappables(board.SwappableAt(0, 0), board.SwappableAt(1, 0));
    // The piece that began at 0,0 is listed first, now at 1,0: the text follows the order of the
    // matchables and not the order of the cells.
    EXPECT_EQ(Different(snapshot, board), "1,0 0,0");

    board.Board().SwapSwappables(board.SwappableAt(0, 0), board.SwappableAt(1, 0));
    EXPECT_EQ(Different(snapshot, board), "");
}

TEST(BoardSnapshot, ComparesEntitiesNotColours)
{
    TextBoard board("ab\nba\n");
    BoardSnapshot snapshot;
    snapshot.UpdateMatchables(board.Board().GetMatchables(), LookupOf(board));

    // A removed item leaves no difference; a new one of the same colour in its place does.
    board.Board().RemoveBoardObject(board.FirstAt<BoardObjectFacet>(0, 0));
    EXPECT_EQ(Different(snapshot, board), "");
    board.Put(1, 0, 0);
    // The new piece has the type of the removed one and stands in its cell, but it is another
    // entity, and that is what is compared.
    EXPECT_EQ(Different(snapshot, board), "0,0");
}

TEST(BoardSnapshot, ItemWhoseCellChangesMatchabilityDiffers)
{
    TextBoard board("ab\nba\n");
    BoardSnapshot snapshot;
    snapshot.UpdateMatchables(board.Board().GetMatchables(), LookupOf(board));

    const SP<BoardObjectFacet> blocker = board.Put(TextBoard::NO_MATCHES, 1, 1);
    // The item at 1,1 has not moved. It differs because its cell is now marked unmatchable, and a
    // snapshot stores that mark along with the piece.
    EXPECT_EQ(Different(snapshot, board), "1,1");

    snapshot.UpdateMatchables(board.Board().GetMatchables(), LookupOf(board));
    board.Board().RemoveBoardObject(blocker);
    // The change counts in both directions: this snapshot was stored with the mark, and removing
    // the blocker takes it away.
    EXPECT_EQ(Different(snapshot, board), "1,1");
}

TEST(BoardSnapshot, EveryCellHasItsOwnKey)
{
    // Written without a separator, both cells would read 123 and share a key.
    EXPECT_NE(BoardSnapshot::GetKeyForCell(1, 23), BoardSnapshot::GetKeyForCell(12, 3));
    // The key is the string id of column, comma, space and row, so the text has to keep exactly
    // that form.
    EXPECT_EQ(BoardSnapshot::GetKeyForCell(3, 5), CStringId("3, 5").GetId());
    EXPECT_EQ(BoardSnapshot::GetKeyForCell(0, 0), CStringId("0, 0").GetId());
}

TEST(UnmatchableTileSharesLookup, MarksOnlyCellsOnTheBoard)
{
    TextBoard board("ab\nba\n");
    board.Put(TextBoard::NO_MATCHES, 1, 0);
    board.Put(TextBoard::NO_MATCHES, 2, 0);
    // This column is -1 as an unsigned number. Counted as row times width plus column in 32 bits,
    // 1 * 2 + 0xFFFFFFFF wraps to 1, the index of the marked cell 1,0, so the column has to be
    // checked by itself.
    board.Put(TextBoard::NO_MATCHES, 0xFFFFFFFFu, 1);
    board.Put(TextBoard::LOCK, 0, 1);
    const SP<const UnmatchableTileSharesLookup> lookup = LookupOf(board);

    EXPECT_TRUE(lookup->IsPositionIsUnmatchable(1, 0));
    EXPECT_FALSE(lookup->IsPositionIsUnmatchable(0, 0));
    // A lock does not mark its cell. This also shows that the blocker at 2,0 has not spilled over:
    // on a board two wide its index would be 2, which is the index of 0,1.
    EXPECT_FALSE(lookup->IsPositionIsUnmatchable(0, 1));
    EXPECT_FALSE(lookup->IsPositionIsUnmatchable(2, 0));
    EXPECT_FALSE(lookup->IsTileIsUnmatchable(TileCoordinates(0xFFFFFFFFu, 1)));
}

TEST(BoardSnapshot, PiecesFarOffTheBoardAreComparedLikeThoseOnIt)
{
    TextBoard board("ab\nba\n");
    const SP<BoardObjectFacet> far = board.Put(1, 40, 3);
    BoardSnapshot snapshot;
    snapshot.UpdateMatchables(board.Board().GetMatchables(), LookupOf(board));
    EXPECT_EQ(Different(snapshot, board), "");
    board.Board().SwapSwappables(board.SwappableAt(0, 0), board.SwappableAt(1, 0));
    EXPECT_EQ(Different(snapshot, board), "1,0 0,0");

    // Stored while every piece was near, the far one sharing a cell and kept as the later;
    // compared when it has gone far again.
    far->SetTileCoordinates(TileCoordinates(0, 1));
    snapshot.UpdateMatchables(board.Board().GetMatchables(), LookupOf(board));
    far->SetTileCoordinates(TileCoordinates(40, 3));
    // The piece standing at 0,1 differs because the far one was kept for that cell, and the far
    // one differs because nothing was stored for 40,3.
    EXPECT_EQ(Different(snapshot, board), "0,1 40,3");
}

TEST(BoardSnapshot, HoldsExactlyTheStoredPiecesInTheirOrderCellsAndMarks)
{
    TextBoard board("ab\nba\n");
    BoardSnapshot snapshot;
    snapshot.UpdateMatchables(board.Board().GetMatchables(), LookupOf(board));
    // Reads the board at each call, so the same line can be asked again after every change.
    const auto holds = [&]() { return snapshot.HoldsExactly(board.Board().GetMatchables(), LookupOf(board)); };
    EXPECT_TRUE(holds());

    board.Board().SwapSwappables(board.SwappableAt(0, 0), board.SwappableAt(1, 0));
    EXPECT_FALSE(holds());
    board.Board().SwapSwappables(board.SwappableAt(0, 0), board.SwappableAt(1, 0));
    EXPECT_TRUE(holds());

    // Another lookup marking the same cells as the stored one agrees with it.
    const SP<BoardObjectFacet> blocker = board.Put(TextBoard::NO_MATCHES, 1, 1);
    EXPECT_FALSE(holds());
    board.Board().RemoveBoardObject(blocker);
    EXPECT_TRUE(holds());

    // Two pieces stored in one cell are held as they were, where the cell comparison keeps
    // only the later and sees the earlier as different.
    const SP<BoardObjectFacet> second = board.Put(1, 0, 0);
    EXPECT_FALSE(holds());
    snapshot.UpdateMatchables(board.Board().GetMatchables(), LookupOf(board));
    EXPECT_TRUE(holds());
    EXPECT_TRUE(snapshot.HasDifferentMatchables(board.Board().GetMatchables(), LookupOf(board)));
    board.Board().RemoveBoardObject(second);
    EXPECT_FALSE(holds());

    snapshot.UpdateMatchables(board.Board().GetMatchables(), LookupOf(board));
    EXPECT_TRUE(holds());
    board.Board().RemoveBoardObject(board.FirstAt<BoardObjectFacet>(1, 0));
    // A removed piece is no difference to the comparison by cell, but here it counts, since the
    // snapshot still holds one piece more than the board.
    EXPECT_FALSE(holds());
}

TEST(BoardSnapshot, PieceBackInACellItHadLeftWhenLastStoredDiffers)
{
    TextBoard board("ab\nba\n");
    BoardSnapshot snapshot;
    snapshot.UpdateMatchables(board.Board().GetMatchables(), LookupOf(board));
    const SP<MatchableFacet> piece = board.MatchableAt(0, 0);
    // The piece is parked outside the two by two board so that the second store finds 0,0 empty.
    piece->SetTileCoordinates(TileCoordinates(5, 5));
    snapshot.UpdateMatchables(board.Board().GetMatchables(), LookupOf(board));

    piece->SetTileCoordinates(TileCoordinates(0, 0));
    // If the entry from the first store had survived the second, the piece would match it and seem
    // unchanged.
    EXPECT_EQ(Different(snapshot, board), "0,0");
}

TEST(BoardSnapshot, LetsGoOfPiecesNoLongerStored)
{
    TextBoard board("ab\nba\n");
    BoardSnapshot snapshot;
    snapshot.UpdateMatchables(board.Board().GetMatchables(), LookupOf(board));
    const SP<Entity> first = board.MatchableAt(0, 0)->GetEntity();
    board.Board().RemoveBoardObject(board.FirstAt<BoardObjectFacet>(0, 0));
    snapshot.UpdateMatchables(board.Board().GetMatchables(), LookupOf(board));
    // Only the handle in this test is left. No piece stood at 0,0 to replace the old entry, so the
    // second store has to release it by itself.
    EXPECT_EQ(first.GetReferenceCount(), 1);
    EXPECT_TRUE(snapshot.HoldsExactly(board.Board().GetMatchables(), LookupOf(board)));

    const SP<Entity> second = board.MatchableAt(1, 1)->GetEntity();
    board.Board().RemoveBoardObject(board.FirstAt<BoardObjectFacet>(1, 1));
    snapshot.ClearMatchables();
    // Clearing has to drop the stored entities too, and not merely stop comparing with them.
    EXPECT_EQ(second.GetReferenceCount(), 1);
}
