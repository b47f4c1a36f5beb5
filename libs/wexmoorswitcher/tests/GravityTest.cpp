/*
 * Runs gravity and refill on small boards drawn as text and compares the drawing afterwards.
 * Dropping moves objects that are already there, straight down or diagonally round obstacles, and
 * reports the paths in one event; refilling makes new objects in the columns of spawners, with one
 * event per spawner. Two tables feed parameterised tests, and single tests cover tile shares and
 * random draws. The last two tests call both steps in turn while a listener changes the board in
 * between, so the second step has to work from the board as it then is.
 */
#include "genericswitcher/event/BoardObjectsCreatedEvent.h"
#include "genericswitcher/event/GravitationalObjectsDroppedEvent.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/facet/GravityFacet.h"
#include "wexmoorswitchertest/TextBoard.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

using namespace GenericSwitcher;

namespace
{
// Column first, then row, both counted from 0 with row 0 at the top: "0,3" is the fourth cell of
// the first column.
std::string CellText(const TileCoordinates& cell)
{
    return std::to_string(cell.GetColumn()) + "," + std::to_string(cell.GetRow());
}

// One dropped object as "from>step step ...".
std::vector<std::string> DropsOf(const GravitationalObjectsDroppedEvent& event)
{
    std::vector<std::string> drops;
    // The event's lists run in parallel: one index gives the object, the cell it started from and
    // its steps. A straight fall over several rows is a single step, and a slide to a neighbouring
    // column is a step of its own.
    for (int index = 0; index < event.GetGravitationalFacets().GetSize(); ++index)
    {
        std::string text = CellText(event.GetFromTiles()[index]) + ">";
        for (int step = 0; step < event.GetDropTiles()[index].GetSize(); ++step)
            text += (step > 0 ? " " : "") + CellText(event.GetDropTiles()[index][step]);
        drops.push_back(text);
    }
    return drops;
}

struct SDropCase
{
    const char* name;
    // One line per row from the top. '.' is an empty cell, '#' an absent one, 'X' a fixed blocker
    // and 'S' an empty spawner cell. Lower-case crop letters are free items; 'A' and 'B' are the
    // same crops locked in place.
    const char* before;
    const char* after;
    // The dropped objects of the one DROPPED event, in processing order; empty for none.
    std::vector<std::string> drops;
};

// Lower rows are handled first, and a slide to the left is tried before one to the right. In the
// third case 'a' falls from 1,0 to 1,1, is stopped by the blocker, slides to 0,2 and falls on to
// 0,4. In the fourth, 'b' may not slide left to 0,2, because the 'a' above can fall through that
// cell, so it goes right to 2,2 and down to 2,3. It is listed before 'a' since it started lower.
const SDropCase DROP_CASES[] = {
    {"gap of three is one step", "a\n.\n.\n.\n", ".\n.\n.\na\n", {"0,0>0,3"}},
    {"holes close bottom first", "a\n.\nb\n.\n", ".\n.\na\nb\n", {"0,2>0,3", "0,0>0,2"}},
    {"straight, slide left, straight", ".a.\n...\n.X.\n...\n...\n", "...\n...\n.X.\n...\na..\n", {"1,0>1,1 0,2 0,4"}},
    {"lower left taken from above, slides right",
     "a..\n.b.\n.X.\n...\n",
     "...\n...\n.X.\na.b\n",
     {"1,1>2,2 2,3", "0,0>0,3"}},
    {"slides round an absent cell", ".a.\n.#.\n...\n", "...\n.#.\na..\n", {"1,0>0,1 0,2"}},
    {"column 0 never slides left", "a.\n#X\n", "a.\n#X\n", {}},
    {"last column never slides right", "ba\n.#\n", ".a\nb#\n", {"0,0>0,1"}},
    {"locked item stays and holds what is above", "a\nA\n.\n", "a\nA\n.\n", {}},
    {"locked item keeps the cell below it from slides", "Ab\n.X\n..\n", "Ab\n.X\n..\n", {}},
    {"item slides into the cell an item above has left", "ab\n.X\n..\n", "..\n.X\nab\n", {"0,0>0,2", "1,0>0,1 1,2"}},
    {"spawner cell is no slide target", "Xa\nSX\n", "Xa\nSX\n", {}},
    {"spawner above keeps the cell from slides", "Sa\n.X\n..\n", "Sa\n.X\n..\n", {}},
    {"fixed blocker above lets the cell be slid into", "Xa\n.X\n..\n", "X.\n.X\na.\n", {"1,0>0,1 0,2"}},
    {"nothing falls on a settled board", "ab\nba\n", "ab\nba\n", {}},
};

class DropTest : public ::testing::TestWithParam<SDropCase>
{
};
} // namespace

TEST_P(DropTest, BoardAfterDropAndItsAnnouncement)
{
    const SDropCase& drop = GetParam();
    TextBoard board(drop.before);
    // One entry per event, so a drop split over several events fails the size check below.
    std::vector<std::vector<std::string>> events;
    board.Record<GravitationalObjectsDroppedEvent, std::vector<std::string>>(GravitationalObjectsDroppedEvent::DROPPED,
                                                                             events, DropsOf);

    board.Board().DropFloatingGravitationalObjects();

    EXPECT_EQ(board.ToText(), drop.after);
    // A board on which nothing moves sends no event at all, not an event with empty lists.
    if (drop.drops.empty())
    {
        EXPECT_TRUE(events.empty());
    }
    else
    {
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0], drop.drops);
    }
}

INSTANTIATE_TEST_SUITE_P(Gravity, DropTest, ::testing::ValuesIn(DROP_CASES),
                         [](const ::testing::TestParamInfo<SDropCase>& info)
                         {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs unique names, so two cases must not differ in punctuation
                             // alone. The cast is there because isalnum is undefined for negative
                             // char values.
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(Gravity, FollowingTileShareFallsWithItsObject)
{
    TextBoard board;
    // Draws crop 1 together with a following tile share as 'w'. The letter is defined before Load
    // has to read it.
    board.Define('w', {1, TextBoard::FOLLOWER});
    board.Load("w\n.\n.\n");
    std::vector<int> followers;
    board.Record<GravitationalObjectsDroppedEvent, int>(GravitationalObjectsDroppedEvent::DROPPED, followers,
                                                        [](const GravitationalObjectsDroppedEvent& event)
                                                        { return event.tileShares[0].GetSize(); });

    board.Board().DropFloatingGravitationalObjects();

    EXPECT_EQ(board.ToText(), ".\n.\nw\n");
    EXPECT_EQ(followers, std::vector<int>{1});
}

namespace
{
// A spawner fills its own cell and then the empty cells below it. Items in the way, locked or not,
// are passed over, while a fixed blocker or an absent cell ends the column. From "S\nb\n.\nc\n.\n"
// rows 0, 2 and 4 get an 'a', and 'b' and 'c' stay where they are.
struct SFillCase
{
    const char* name;
    const char* before;
    const char* after;
};

// Every spawned object is crop 'a'.
const SFillCase FILL_CASES[] = {
    {"spawner fills its own cell and the column", "S.\n..\n..\n", "s.\na.\na.\n"},
    {"fixed blocker stops the column", "S\n.\n.\nX\n.\n", "s\na\na\nX\n.\n"},
    {"cells below a locked item are fed", "S\nB\n.\n", "s\nB\na\n"},
    {"occupied cells are passed over", "S\nb\n.\nc\n.\n", "s\nb\na\nc\na\n"},
    {"absent cell stops the column", "S\n#\n.\n", "s\n#\n.\n"},
    {"no spawner, nothing made", "..\n..\n", "..\n..\n"},
};

class FillTest : public ::testing::TestWithParam<SFillCase>
{
};
} // namespace

TEST_P(FillTest, BoardAfterRefill)
{
    TextBoard board(GetParam().before);
    // With type 1 as the only spawnable, the outcome does not depend on the random numbers.
    board.level.AddSpawnable(1, 1);
    board.Generator().Initialize();

    board.Board().FillEmptyTilesWithRandomItems();

    EXPECT_EQ(board.ToText(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Gravity, FillTest, ::testing::ValuesIn(FILL_CASES),
                         [](const ::testing::TestParamInfo<SFillCase>& info)
                         {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(Gravity, SpawnerOrderTakesOneDrawPerSpawnerBeforeAnythingIsMade)
{
    TextBoard board("S.S\n...\n");
    // Two types make the type draws visible on the board: a draw of 0 gives 'a' and a draw of 1
    // gives 'b'.
    board.level.AddSpawnable(1, 1);
    board.level.AddSpawnable(2, 1);
    board.Generator().Initialize();
    std::vector<std::vector<std::string>> created;
    board.Record<BoardObjectsCreatedEvent, std::vector<std::string>>(
        BoardObjectsCreatedEvent::CREATED_OUT_OF_POSITION, created,
        [](const BoardObjectsCreatedEvent& event)
        {
            std::vector<std::string> cells;
            for (const SP<BoardObjectFacet>& object : event.GetBoardObjects())
                cells.push_back(TextBoard::Cell(object));
            return cells;
        });
    // Spawners exchanged (draws 1 and 1 of bound 2), then the spawned types.
    board.random.script = {1, 1, 0, 1, 0, 1};

    board.Board().FillEmptyTilesWithRandomItems();

    // The first two draws are bounded by 2, the number of spawners, so their order is settled
    // before a type is drawn. The remaining 0, 1, 0, 1 put 'a' above 'b' in column 2 and then the
    // same in column 0.
    EXPECT_EQ((std::vector<unsigned int>(board.random.bounds.begin(), board.random.bounds.begin() + 2)),
              (std::vector<unsigned int>{2, 2}));
    // One announcement per spawner, each top to bottom; the order of the two is the drawn one.
    EXPECT_EQ(created, (std::vector<std::vector<std::string>>{{"2,0", "2,1"}, {"0,0", "0,1"}}));
    EXPECT_EQ(board.ToText(), "s.s\nb.b\n");
}

TEST(Gravity, WithoutSpawnersNothingIsDrawn)
{
    TextBoard board("a.\n..\n");
    // Something could be spawned, so it is the lack of a spawner that keeps the random model idle.
    // A needless draw would shift the numbers drawn later.
    board.level.AddSpawnable(1, 1);
    board.Generator().Initialize();

    board.Board().FillEmptyTilesWithRandomItems();

    EXPECT_TRUE(board.random.bounds.empty());
    EXPECT_EQ(board.ToText(), "a.\n..\n");
}

TEST(Gravity, RefillSeesWhatTheDropListenersChanged)
{
    struct SCase
    {
        const char* name;
        // Removes the dropped object when true, else puts a 'b' where it fell from.
        bool removeDropped;
        const char* after;
    };
    const SCase cases[] = {
        {"dropped object removed", true, "s\na\na\n"},
        {"object put in the emptied cell", false, "s\nb\nc\n"},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        TextBoard board("S\nc\n.\n");
        board.level.AddSpawnable(1, 1);
        board.Generator().Initialize();
        // The event is sent after 'c' has moved from row 1 to row 2, so the listener finds it in
        // row 2 and row 1 empty.
        board.dispatcher.AddEventListener(GravitationalObjectsDroppedEvent::DROPPED,
                                          [&board, &test](const Flash::Event&)
                                          {
                                              if (test.removeDropped)
                                                  board.Board().RemoveBoardObject(
                                                      board.FirstAt<BoardObjectFacet>(0, 2));
                                              else
                                                  board.Put(2, 0, 1);
                                          });

        board.Board().DropFloatingGravitationalObjects();
        // Must read the board as the listener left it. With 'c' removed, rows 0 to 2 are filled;
        // with a 'b' put in row 1, only the spawner's own cell is empty.
        board.Board().FillEmptyTilesWithRandomItems();

        EXPECT_EQ(board.ToText(), test.after);
    }
}

TEST(Gravity, DropSeesWhatTheRefillListenersChanged)
{
    struct SCase
    {
        // The row whose new object a CREATED_OUT_OF_POSITION listener removes again.
        unsigned int removedRow;
        const char* after;
    };
    // The refill makes three objects. Removing the one in row 2 lets both others fall one row;
    // removing the one in row 1 lets only the top one fall. Either way rows 1 and 2 end up full
    // and the spawner cell empty, as no second refill follows.
    const SCase cases[] = {{2, "S\na\na\n"}, {1, "S\na\na\n"}};
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.removedRow);
        TextBoard board("S\n.\n.\n");
        board.level.AddSpawnable(1, 1);
        board.Generator().Initialize();
        // One spawner means one event, sent when its whole column has been made; the object in row
        // 2 could not be found otherwise.
        board.dispatcher.AddEventListener(
            BoardObjectsCreatedEvent::CREATED_OUT_OF_POSITION, [&board, &test](const Flash::Event&)
            { board.Board().RemoveBoardObject(board.FirstAt<BoardObjectFacet>(0, test.removedRow)); });

        board.Board().FillEmptyTilesWithRandomItems();
        board.Board().DropFloatingGravitationalObjects();

        EXPECT_EQ(board.ToText(), test.after);
    }
}
