/*
 * Checks the board's answers about cells, and its search for possible swaps, against independent
 * ways of getting the same result. Cell answers are written out as text, once from the board's
 * queries and once from walks over the facet lists, and compared after random changes. Swap
 * searches are compared between two boards loaded alike, one of which finds its swaps by moving
 * pieces. The closing tests pin down when a swap's match is made and how long it lasts. Random
 * generators have fixed seeds, so a failing round can be repeated.
 */
#include "genericswitcher/model/board/BoardCellIndex.h"

#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/facet/AffectedByBoosterFacet.h"
#include "genericswitcher/model/facet/PathBlockingFacet.h"
#include "genericswitcher/model/facet/SpawnerFacet.h"
#include "genericswitcher/model/facet/TileShareFacet.h"
#include "genericswitcher/model/matcher/MatchableGrid.h"
#include "wexmoorswitchertest/TextBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace GenericSwitcher;

namespace
{
// A missing facet becomes a dash, so that finding nothing is compared like any other answer.
// Instance ids tell apart two pieces of the same type, which is enough within one board.
template <typename T>
std::string Id(const SP<T>& facet)
{
    return facet.IsNull() ? "-" : std::to_string(facet->GetInstanceId());
}

// What the board answers about a cell, from its cell index.
std::string CellFromBoard(BoardModel& board, unsigned int column, unsigned int row)
{
    // The labels and their order must stay the same as in CellFromLists, because the two texts are
    // compared whole. The order of the objects in the cell counts as well.
    std::string text = "objects";
    for (const SP<BoardObjectFacet>& object : board.GetBoardObjectsAtTilePosition(column, row))
    {
        text += ' ';
        text += Id(object);
    }
    text += " swappable ";
    text += Id(board.GetSwappableAtTilePosition(column, row));
    text += " blocker ";
    text += Id(board.GetPathBlockingFacetAtTilePosition(column, row));
    text += " booster ";
    text += Id(board.GetAffectedByBoosterFacetAtTilePosition(column, row));
    text += board.IsBoardObjectAtTilePositionLocked(column, row) ? " locked" : "";
    text += board.CanMatchableAtTilePositionBeRemoved(column, row) ? " removable" : "";
    text += board.CanObjectSpawnAtPosition(column, row) ? " spawns" : "";
    text += board.CanBoardObjectBeAddedToTilePosition(column, row) ? " addable" : "";
    return text;
}

// The same worked out from the facet manager's lists, one walk each.
std::string CellFromLists(TextBoard& board, unsigned int column, unsigned int row)
{
    FacetManager& manager = board.facetManager;
    // Off the board, swappable, blocker, booster and addable are expected to be empty or false
    // even if an object stands there. The object list, the lock, the removal and the spawner
    // answers do not depend on this flag.
    const bool onBoard = board.Board().IsTilePositionOnBoard(column, row);
    std::string text = "objects";
    // An empty cell on the board is addable. One object that does not conform to TileShareFacet is
    // enough to turn that off.
    bool addable = onBoard;
    for (const SP<BoardObjectFacet>& object : manager.GetFacetTypeInstancesNonConst<BoardObjectFacet>())
    {
        if (!object->HasTileCoordinatesColumnAndRow(column, row))
            continue;
        text += ' ';
        text += Id(object);
        addable = addable && TileShareFacet::EntityConformsToFacet(object->GetEntity());
    }
    text += " swappable ";
    text += Id(onBoard ? board.FirstAt<SwappableFacet>(column, row) : SP<SwappableFacet>());
    text += " blocker ";
    text += Id(onBoard ? board.FirstAt<PathBlockingFacet>(column, row) : SP<PathBlockingFacet>());
    text += " booster ";
    text += Id(onBoard ? board.FirstAt<AffectedByBoosterFacet>(column, row) : SP<AffectedByBoosterFacet>());
    // One locking facet is enough to lock the cell and one preventing facet is enough to stop
    // removal. A cell with neither, even off the board, therefore reads as unlocked and removable.
    bool locked = false;
    bool removable = true;
    for (const SP<TileShareFacet>& tileShare : manager.GetFacetTypeInstancesNonConst<TileShareFacet>())
    {
        if (!tileShare->HasTileCoordinatesColumnAndRow(column, row))
            continue;
        locked = locked || tileShare->DoesLockObjectInTile();
        removable = removable && !tileShare->PreventsObjectRemoval();
    }
    text += locked ? " locked" : "";
    text += removable ? " removable" : "";
    text += board.FirstAt<SpawnerFacet>(column, row).IsNull() ? "" : " spawns";
    text += addable ? " addable" : "";
    return text;
}

// Every cell of the board and a margin around it, off the board too.
void ExpectCellsAsTheListsSay(TextBoard& board, const std::string& step)
{
    // The margin is two cells on the right and at the bottom: a board of 5 by 4 is checked for
    // columns 0 to 6 and rows 0 to 5, which takes in the stray positions the first test produces.
    const unsigned int columns = board.Board().GetNumberOfColumns();
    const unsigned int rows = board.Board().GetNumberOfRows();
    for (unsigned int row = 0; row < rows + 2; ++row)
    {
        for (unsigned int column = 0; column < columns + 2; ++column)
        {
            // A failed ASSERT leaves only this helper, so a caller that loops has to test
            // HasFatalFailure to stop.
            ASSERT_EQ(CellFromBoard(board.Board(), column, row), CellFromLists(board, column, row))
                << "cell " << column << "," << row << " after " << step;
        }
    }
}

// A piece by its cell and type: instance ids differ from board to board.
template <typename T>
std::string Piece(const SP<T>& facet)
{
    std::string text = TextBoard::Cell(facet);
    text += ':';
    text += std::to_string(facet->GetTypeId());
    return text;
}

// The swaps found, with their pieces and matches.
std::string Swaps(BoardModel& board)
{
    // The order of the swaps and of the pieces in each match is part of the text, so two searches
    // agree only if they list the same things in the same order. Each swap must have a match with
    // at least one piece, as neither is checked here.
    std::string text;
    for (const SP<PossibleSwap>& swap : board.GetPossibleSwaps())
    {
        text += Piece(swap->GetSwappable());
        text += '>';
        text += Piece(swap->GetNeighbour());
        text += " (";
        for (const SP<MatchableFacet>& matchable : swap->GetMatch()->GetMatchables())
        {
            text += ' ';
            text += Piece(matchable);
        }
        // The added t marks a match whose trigger is not its first piece, so that two matches with
        // equal pieces but different triggers do not compare as equal.
        text +=
            swap->GetMatch()->GetTriggerMatchable().Get() == swap->GetMatch()->GetMatchables()[0].Get() ? " )" : " t)";
        text += "\n";
    }
    return text;
}

// The line matcher under another class: the board tries its swaps by moving the pieces.
class MovingLinearMatcher : public StandardLinear3Matcher
{
};
} // namespace

// Each of the 300 steps makes one random change and then compares all cells, margin included. An
// update the index misses therefore shows up right after the change that caused it, and the step's
// name says which kind it was.
TEST(BoardCellIndex, AnswersEveryCellAsTheListsDoWhilePiecesComeGoAndMove)
{
    TextBoard board;
    // These letters put two kinds in one cell, so the comparison covers shared cells from the
    // start.
    board.Define('l', {1, TextBoard::LOCK});
    board.Define('f', {2, TextBoard::FOLLOWER});
    board.Define('n', {3, TextBoard::NO_REMOVAL});
    board.Load("SSSS.\n"
               "abcla\n"
               "fXbn#\n"
               "ab.ca\n");
    ExpectCellsAsTheListsSay(board, "the start");
    std::mt19937 random(7);
    const unsigned int kinds[] = {
        1, 2, 3, TextBoard::LOCK, TextBoard::FOLLOWER, TextBoard::NO_REMOVAL, TextBoard::SPAWNER, TextBoard::STONE};
    // Cells up to two past the board's edges, so that some objects stand off it.
    const auto anyCell = [&random]() { return TileCoordinates(random() % 7, random() % 6); };
    for (int step = 0; step < 300; ++step)
    {
        // The lists are fetched anew in each step, since the previous change may have added or
        // removed objects.
        const CVector<SP<BoardObjectFacet>> objects = board.Board().GetBoardObjects();
        const CVector<SP<SwappableFacet>> swappables = board.Board().GetSwappables();
        std::string done;
        switch (random() % 5)
        {
        case 0:
        {
            const TileCoordinates cell = anyCell();
            // The modulus has to match the number of entries in kinds, which is eight.
            board.Put(kinds[random() % 8], cell.GetColumn(), cell.GetRow());
            done = "an add";
            break;
        }
        case 1:
            // The size is tested first because a remainder by zero is undefined. With nothing to
            // remove, the step still compares the cells.
            if (objects.GetSize() > 0)
                board.Board().RemoveBoardObject(objects[static_cast<int>(random() % objects.GetSize())]);
            done = "a removal";
            break;
        case 2:
            if (objects.GetSize() > 0)
                objects[static_cast<int>(random() % objects.GetSize())]->SetTileCoordinates(anyCell());
            done = "a move";
            break;
        case 3:
            // The two picks are independent, so a piece may also be swapped with itself.
            if (swappables.GetSize() > 1)
                board.Board().SwapSwappables(swappables[static_cast<int>(random() % swappables.GetSize())],
                                             swappables[static_cast<int>(random() % swappables.GetSize())]);
            done = "a swap";
            break;
        default:
            board.Board().DropFloatingGravitationalObjects();
            done = "a drop";
            break;
        }
        done += " in step ";
        done += std::to_string(step);
        ExpectCellsAsTheListsSay(board, done);
        // Without this stop, one wrong cell would be reported again in the steps that follow.
        if (HasFatalFailure())
            return;
    }
}

// Takes a count of changes, alters the board and asks the index which cells changed since that
// count. The index may decline to answer, but when it does answer, each cell whose text differs
// must be among those named.
TEST(BoardCellIndex, NamesEveryCellWhoseObjectsChangedSinceACountOfChanges)
{
    TextBoard board;
    board.Define('l', {1, TextBoard::LOCK});
    board.Define('f', {2, TextBoard::FOLLOWER});
    board.Load("SSSS.\n"
               "abcla\n"
               "fXb.#\n"
               "ab.ca\n");
    const BoardCellIndex& index = board.facetManager.GetCellIndex();
    const unsigned int columns = board.Board().GetNumberOfColumns();
    const unsigned int rows = board.Board().GetNumberOfRows();
    // Cells are listed row by row, so a cell's position is row * columns + column: with five
    // columns, column 2 of row 1 is entry 7. The named flags use the same formula.
    const auto cells = [&board, columns, rows]()
    {
        std::vector<std::string> text;
        for (unsigned int row = 0; row < rows; ++row)
        {
            for (unsigned int column = 0; column < columns; ++column)
                text.push_back(CellFromLists(board, column, row));
        }
        return text;
    };
    std::mt19937 random(11);
    const unsigned int kinds[] = {1, 2, 3, TextBoard::LOCK, TextBoard::FOLLOWER, TextBoard::STONE};
    const auto anyCell = [&random]() { return TileCoordinates(random() % 7, random() % 6); };
    // Both outcomes are counted, so the test can show at the end that neither was left out.
    int answered = 0;
    int refused = 0;
    for (int round = 0; round < 200; ++round)
    {
        // The count and the snapshot are both taken before the changes, so they describe the same
        // moment.
        const unsigned long long since = index.GetNumberOfChanges();
        const std::vector<std::string> before = cells();
        // From none to many changes, so that some rounds outrun what the index keeps.
        const int steps = round % 10 == 9 ? 80 : static_cast<int>(random() % 6);
        // Rounds 9, 19 and so on make 80 changes and the others 0 to 5, which gives 20 long rounds
        // out of 200.
        for (int step = 0; step < steps; ++step)
        {
            const CVector<SP<BoardObjectFacet>> objects = board.Board().GetBoardObjects();
            const CVector<SP<SwappableFacet>> swappables = board.Board().GetSwappables();
            // The value -1 stands for an empty board. The removal and the move test for it, and
            // the loop that gathers a few objects does not start with it.
            const int any = objects.GetSize() > 0 ? static_cast<int>(random() % objects.GetSize()) : -1;
            // Adds as often as removals take objects away, so that the board stays full.
            switch (random() % 8)
            {
            case 0:
            case 1:
            case 2:
            {
                const TileCoordinates cell = anyCell();
                board.Put(kinds[random() % 6], cell.GetColumn(), cell.GetRow());
                break;
            }
            case 3:
                if (any >= 0)
                    board.Board().RemoveBoardObject(objects[any]);
                break;
            case 4:
            {
                // A few at once, as matches are taken off.
                CVector<SP<BoardObjectFacet>> few;
                // Every second object is taken, up to three: in a list of seven, starting at 4
                // gives objects 4 and 6.
                for (int i = any; i >= 0 && i < objects.GetSize() && few.GetSize() < 3; i += 2)
                    few.PushBack(objects[i]);
                board.facetManager.RemoveEntitiesByFacets(few);
                break;
            }
            case 5:
                if (any >= 0)
                    objects[any]->SetTileCoordinates(anyCell());
                break;
            case 6:
                if (swappables.GetSize() > 1)
                    board.Board().SwapSwappables(swappables[static_cast<int>(random() % swappables.GetSize())],
                                                 swappables[static_cast<int>(random() % swappables.GetSize())]);
                break;
            default:
                board.Board().DropFloatingGravitationalObjects();
                break;
            }
        }
        std::vector<bool> named(before.size(), false);
        // The bounds are asserted before the flag is written, and a failure returns from the
        // callback, so a cell off the board cannot write outside the vector.
        const bool known = index.VisitCellsChangedSince(since,
                                                        [&named, columns, rows](unsigned int column, unsigned int row)
                                                        {
                                                            ASSERT_LT(column, columns);
                                                            ASSERT_LT(row, rows);
                                                            named[row * columns + column] = true;
                                                        });
        // Declining is an allowed answer when the count lies too far back, so such a round is only
        // counted.
        if (!known)
        {
            ++refused;
            continue;
        }
        ++answered;
        // With no change made, no cell may be named at all. This is the only round in which a
        // surplus cell counts as an error.
        if (steps == 0)
        {
            EXPECT_EQ(std::count(named.begin(), named.end(), true), 0) << "round " << round;
        }
        const std::vector<std::string> after = cells();
        for (size_t cell = 0; cell < before.size(); ++cell)
        {
            // The check runs one way only: a named cell may read the same as before, for instance
            // after a piece moved away and came back.
            if (before[cell] != after[cell])
            {
                EXPECT_TRUE(named[cell]) << "cell " << cell % columns << "," << cell / columns << " in round " << round;
            }
        }
    }
    // These bounds keep the test meaningful: an index that always declined, or one that never did,
    // would fail here.
    EXPECT_GT(answered, 100);
    EXPECT_GT(refused, 0);
}

// Adding an entity a second time makes the index report itself unreliable, yet the board's answers
// must still agree with the lists. Reliability returns once the level holds no entities.
TEST(BoardCellIndex, ObjectAddedTwiceLeavesTheAnswersToTheListsUntilTheLevelIsEmpty)
{
    TextBoard board("ab\nba\n");
    BoardCellIndex& index = board.facetManager.GetCellIndex();
    board.Board();
    EXPECT_TRUE(index.IsReliable());
    const SP<BoardObjectFacet> twice = board.FirstAt<BoardObjectFacet>(0, 0);
    board.facetManager.AddEntity(twice->GetEntity());
    EXPECT_FALSE(index.IsReliable());
    // The object is listed twice, so its cell is expected to report two objects.
    EXPECT_EQ(board.Board().GetBoardObjectsAtTilePosition(0, 0).GetSize(), 2);
    ExpectCellsAsTheListsSay(board, "the second add");

    // The first removal takes it out of every list but leaves one in the level.
    for (const SP<Entity>& entity : CVector<SP<Entity>>(board.facetManager.GetEntities()))
        board.facetManager.RemoveEntityByFacet(FacetUtils::CreateFacet<BoardObjectFacet>(entity));
    EXPECT_EQ(board.facetManager.GetEntities().GetSize(), 0);
    // Emptying the level clears the doubt. The piece put next shows that the answers are right
    // again afterwards.
    EXPECT_TRUE(index.IsReliable());
    board.Put(1, 1, 1);
    ExpectCellsAsTheListsSay(board, "the level was emptied");
}

TEST(BoardCellIndex, ObjectsFiledBeforeTheBoardStartsAreFoundAndLetGoWithTheIndex)
{
    // Declared outside the block so that the piece outlives the board and the index that filed it.
    SP<BoardObjectFacet> kept;
    {
        TextBoard board("ab\nSa\n");
        kept = board.FirstAt<BoardObjectFacet>(1, 1);
        ExpectCellsAsTheListsSay(board, "the start");
    }
    // The index is gone; moving the object it filed must not reach it.
    kept->SetTileCoordinates(TileCoordinates(0, 0));
    // The move must still work on the piece itself, with no index left to tell about it.
    EXPECT_EQ(kept->GetTileCoordinates(), TileCoordinates(0, 0));
}

// Loads the same random text into two boards that search in different ways and expects equal
// swaps, in equal order, before and after a change. The moving search serves as the reference for
// the grid search.
TEST(PossibleSwaps, GridSearchFindsWhatMovingThePiecesFinds)
{
    // Crops of three colours, locked ones, unmatchable cells, stones, absent cells, two crops
    // in one cell, and a swappable that does not match standing over a crop.
    const char characters[] = "aaabbbcccAnX#.dw";
    std::mt19937 random(11);
    for (int example = 0; example < 300; ++example)
    {
        std::string text;
        for (int row = 0; row < 5; ++row)
        {
            for (int column = 0; column < 6; ++column)
            {
                // Most boards have neither two crops in a cell nor a swappable over a crop.
                const unsigned int choices = example % 4 == 0 ? 16 : 14;
                // The order of the characters matters: d and w come last, so a limit of 14 leaves
                // both out and only every fourth example can contain them.
                text += characters[random() % choices];
            }
            text += '\n';
        }
        TextBoard onGrid;
        TextBoard byMoving;
        MovingLinearMatcher movingMatcher;
        // Only this board gets the subclass; the other keeps the matcher that TextBoard gives it.
        byMoving.locator.RegisterUnmanagedSingleton<IMatcher, MovingLinearMatcher>(&movingMatcher);
        for (TextBoard* board : {&onGrid, &byMoving})
        {
            // This kind is swappable but has no matchable facet, so it can change places without
            // ever being part of a match. It has to be added before the letter w refers to it.
            board->kinds.Add(800, "{\"instanceId\": {}, \"tileCoordinates\": {}, \"swappable\": {}}");
            board->Define('n', {2, TextBoard::NO_MATCHES});
            board->Define('d', {1, 2});
            board->Define('w', {800, 3});
            board->Load(text.c_str());
        }
        EXPECT_EQ(Swaps(onGrid.Board()), Swaps(byMoving.Board())) << text;
        EXPECT_EQ(onGrid.Board().HasPossibleSwaps(), byMoving.Board().HasPossibleSwaps()) << text;
        // The search must leave the board as it was loaded, with no piece out of place.
        EXPECT_EQ(onGrid.ToText(), text);
        // A later search on the same board sees what the swap and the removal changed, not
        // what the last one read.
        if (onGrid.Board().GetPossibleSwaps().GetSize() == 0)
            continue;
        for (TextBoard* board : {&onGrid, &byMoving})
        {
            // Pieces belong to their board, so each board takes the swap from its own list. The
            // first entries correspond because the two listings were compared in order above.
            const SP<PossibleSwap> swap = board->Board().GetPossibleSwaps()[0];
            board->Board().SwapSwappables(swap->GetSwappable(), swap->GetNeighbour());
            board->Board().RemoveBoardObject(
                FacetUtils::CreateFacet<BoardObjectFacet>(swap->GetSwappable()->GetEntity()));
        }
        // The yes-or-no question comes before the listing here, so it is the first to meet the
        // changed board.
        EXPECT_EQ(onGrid.Board().HasPossibleSwaps(), byMoving.Board().HasPossibleSwaps()) << text;
        EXPECT_EQ(Swaps(onGrid.Board()), Swaps(byMoving.Board())) << text;
        EXPECT_EQ(onGrid.ToText(), byMoving.ToText()) << text;
    }
}

// Repeats the comparison with up to 11 extra pieces dropped on each pair of boards, where they can
// share cells or stand outside the grid.
TEST(PossibleSwaps, GridSearchFindsWhatMovingThePiecesFindsWithStrayPieces)
{
    // Stray crops and non-matching swappables over the board, several in one cell, off its
    // edges and far away; then a piece moves between a question and the listing that follows.
    const char characters[] = "aaabbbcccAnX#.w";
    std::mt19937 random(23);
    const auto anyCell = [&random]()
    {
        // The largest unsigned value wraps to 0 when one is added, so a neighbour worked out
        // carelessly from it would land on the board. About one stray in ten gets a far column;
        // the rest reach at most two cells past an edge.
        const unsigned int far[] = {1000, 0xFFFFFFFFu};
        const unsigned int column = random() % 10 == 0 ? far[random() % 2] : random() % 8;
        return TileCoordinates(column, random() % 7);
    };
    int sharedBoards = 0;
    for (int example = 0; example < 300; ++example)
    {
        std::string text;
        for (int row = 0; row < 5; ++row)
        {
            // The size of the array includes the terminating zero, hence the minus one: 15
            // characters can be picked.
            for (int column = 0; column < 6; ++column)
                text += characters[random() % (sizeof(characters) - 1)];
            text += '\n';
        }
        TextBoard onGrid;
        TextBoard byMoving;
        MovingLinearMatcher movingMatcher;
        byMoving.locator.RegisterUnmanagedSingleton<IMatcher, MovingLinearMatcher>(&movingMatcher);
        const unsigned int strayKinds[] = {1, 2, 3, 1, 2, 3, 800};
        // Strays are drawn once, before either board is filled, so that both boards get the same
        // pieces in the same order.
        std::vector<std::pair<unsigned int, TileCoordinates>> strays;
        for (int stray = static_cast<int>(random() % 12); stray > 0; --stray)
            strays.emplace_back(strayKinds[random() % 7], anyCell());
        for (TextBoard* board : {&onGrid, &byMoving})
        {
            board->kinds.Add(800, "{\"instanceId\": {}, \"tileCoordinates\": {}, \"swappable\": {}}");
            board->Define('n', {2, TextBoard::NO_MATCHES});
            board->Define('w', {800, 3});
            board->Load(text.c_str());
            for (const auto& stray : strays)
                board->Put(stray.first, stray.second.GetColumn(), stray.second.GetRow());
        }
        std::string shown = text;
        for (const auto& stray : strays)
        {
            shown += std::to_string(stray.first) + "@" + std::to_string(stray.second.GetColumn()) + "," +
                     std::to_string(stray.second.GetRow()) + " ";
        }
        // Counts the boards for which Fill returns false. More than 100 of the 300 must do so, or
        // the test would hardly exercise that case.
        sharedBoards += !MatchableGrid().Fill(onGrid.Board().GetMatchables(), 6, 5, true) ? 1 : 0;
        EXPECT_EQ(onGrid.Board().HasPossibleSwaps(), byMoving.Board().HasPossibleSwaps()) << shown;
        EXPECT_EQ(Swaps(onGrid.Board()), Swaps(byMoving.Board())) << shown;
        // A question, a piece moved, and the listing: it sees the piece where it went.
        EXPECT_EQ(onGrid.Board().HasPossibleSwaps(), byMoving.Board().HasPossibleSwaps()) << shown;
        const int objects = onGrid.Board().GetBoardObjects().GetSize();
        // The sizes must agree before going on, because one index picks the piece on both boards.
        ASSERT_EQ(byMoving.Board().GetBoardObjects().GetSize(), objects);
        const int moved = static_cast<int>(random() % objects);
        // The target is drawn once for both boards and may lie off the board, which takes the
        // piece out of play.
        const TileCoordinates to = anyCell();
        for (TextBoard* board : {&onGrid, &byMoving})
            board->Board().GetBoardObjects()[moved]->SetTileCoordinates(to);
        EXPECT_EQ(Swaps(onGrid.Board()), Swaps(byMoving.Board())) << shown << "moved " << moved;
        EXPECT_EQ(onGrid.Board().HasPossibleSwaps(), byMoving.Board().HasPossibleSwaps()) << shown;
    }
    EXPECT_GT(sharedBoards, 100);
}

// A swap makes its match when first asked for it. Once made, the match is kept whatever moves
// later; if the board has changed before the first request, there is none to give.
TEST(PossibleSwaps, AMatchIsMadeFromTheBoardTheSearchSaw)
{
    TextBoard board("aab\nbba\nccd\n");
    const SP<PossibleSwap> asked = board.Board().GetPossibleSwaps()[0];
    const SP<PossibleSwap> notAsked = board.Board().GetPossibleSwaps()[1];
    const std::string before = Swaps(board.Board());
    // Asking now is what sets this swap apart from the other one, which is left unasked until
    // after the move.
    ASSERT_FALSE(asked->GetMatch().IsNull());
    const SP<Match> made = asked->GetMatch();
    // A piece moves: a match not yet made would no longer be the one found.
    board.Board().SwapSwappables(board.SwappableAt(0, 2), board.SwappableAt(1, 2));
    EXPECT_TRUE(notAsked->GetMatch().IsNull());
    // The same object is expected, not merely an equal match built again.
    EXPECT_EQ(asked->GetMatch().Get(), made.Get());
    EXPECT_EQ(made->GetNumberOfMatchables(), 3);
    // Swapping the same two cells again restores the board, so a new search has to list what it
    // listed before.
    board.Board().SwapSwappables(board.SwappableAt(0, 2), board.SwappableAt(1, 2));
    EXPECT_EQ(Swaps(board.Board()), before);
}

// Searches that run while a caller holds a swap must not reuse or refill it. The pieces and the
// match are compared by address, since another piece of the same type would look equal as text.
TEST(PossibleSwaps, ASwapHeldAcrossSearchesKeepsItsPiecesAndMatch)
{
    TextBoard board("aab\nbba\n");
    const SP<PossibleSwap> held = board.Board().GetPossibleSwaps()[0];
    const SP<SwappableFacet> swappable = held->GetSwappable();
    const SP<SwappableFacet> neighbour = held->GetNeighbour();
    const SP<Match> match = held->GetMatch();
    ASSERT_FALSE(match.IsNull());
    const std::string pieces = Swaps(board.Board());
    // The repeated searches also have to agree with one another on an unchanged board.
    for (int search = 0; search < 3; ++search)
        EXPECT_EQ(Swaps(board.Board()), pieces);
    EXPECT_EQ(held->GetSwappable().Get(), swappable.Get());
    EXPECT_EQ(held->GetNeighbour().Get(), neighbour.Get());
    EXPECT_EQ(held->GetMatch().Get(), match.Get());
    EXPECT_EQ(match->GetNumberOfMatchables(), 3);
}

TEST(PossibleSwaps, ASwapOutlivingItsBoardHasNoMatchToMake)
{
    // Declared outside the block so that the swap outlives its board. Its match is not requested
    // while the board exists, so nothing has been kept.
    SP<PossibleSwap> held;
    {
        TextBoard board("aab\nbba\n");
        held = board.Board().GetPossibleSwaps()[0];
    }
    // The answer has to be an empty match, without reaching for the board that is gone.
    EXPECT_TRUE(held->GetMatch().IsNull());
}
