// The game's eight booster effects on small boards, and the shipped booster file.

#include "coretest/LogCapture.h"
#include "gametest/GameBoard.h"
#include "genericswitcher/event/BoardObjectsCollectedEvent.h"
#include "genericswitcher/event/BoardObjectsRemovedEvent.h"
#include "genericswitcher/event/BoardObjectsTransformedEvent.h"
#include "genericswitcher/event/DestructiblesLostHealthEvent.h"
#include "genericswitcher/model/SwitcherBooster.h"
#include "genericswitcher/model/SwitcherBoosterDTO.h"
#include "genericswitcher/model/facet/DestructibleFacet.h"
#include "switcher/controller/PopulateSwitcherBoostersModelCommand.h"
#include "switcher/event/BonusAccumulatorsUpdatedEvent.h"
#include "switcher/event/StealEvent.h"
#include "switcher/event/effect/AddChameleonBoosterEffectEvent.h"
#include "switcher/event/effect/HorizontalRemoveItemBoosterEffectEvent.h"
#include "switcher/event/effect/RemoveAllItemsWithSameIdBoosterEffectEvent.h"
#include "switcher/event/effect/ShovelBoosterEffectEvent.h"
#include "switcher/model/effect/AddBonusQuantityToAllItemTargetsBoosterEffect.h"
#include "switcher/model/effect/AddChameleonBoosterEffect.h"
#include "switcher/model/effect/AddMovesBoosterEffect.h"
#include "switcher/model/effect/HorizontalRemoveItemBoosterEffect.h"
#include "switcher/model/effect/RemoveAllItemsWithSameIdBoosterEffect.h"
#include "switcher/model/effect/ShovelBoosterEffect.h"
#include "switcher/model/effect/TransformGrumpyTuberkinsBoosterEffect.h"
#include "switcher/model/effect/WhirlwindBoosterEffect.h"
#include "switcher/model/facet/StealFacet.h"
#include "switcher/util/GrellBoosterFile.h"
#include "switcher/util/StealHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using GenericSwitcher::BoardObjectFacet;
using GenericSwitcher::TileCoordinates;

namespace
{
// These numbers match the ids in the shipped booster file, as the test that reads it shows: 4 is
// the tractor, 5 the shovel, 6 the whirlwind and 8 the chameleon.
const unsigned int TRACTOR = 4;
const unsigned int SHOVEL = 5;
const unsigned int WHIRLWIND = 6;
const unsigned int CHAMELEON = 8;

// "name cells" for each event of the types, in order.
class EventLog
{
public:
    // The listeners capture this and write into lines, so the log must stay in place while the
    // board dispatches. It is created after the setup, so that only the booster's own events are
    // recorded.
    explicit EventLog(GameBoard& board)
    {
        using GenericSwitcher::BoardObjectsCollectedEvent;
        using GenericSwitcher::BoardObjectsRemovedEvent;
        board.dispatcher.AddEventListener(
            BoardObjectsCollectedEvent::COLLECTED, [this](const Flash::Event& event)
            { Add("collected", static_cast<const BoardObjectsCollectedEvent&>(event).boardObjects); });
        board.dispatcher.AddEventListener(
            BoardObjectsRemovedEvent::REMOVED, [this](const Flash::Event& event)
            { Add("removed", static_cast<const BoardObjectsRemovedEvent&>(event).boardObjects); });
        board.dispatcher.AddEventListener(
            GenericSwitcher::DestructiblesLostHealthEvent::LOST_HEALTH,
            [this](const Flash::Event& event) {
                Add("lost health",
                    static_cast<const GenericSwitcher::DestructiblesLostHealthEvent&>(event).destructibles);
            });
        // The event holds a single steal facet, so One wraps it into a list that Add can print.
        board.dispatcher.AddEventListener(StealEvent::KNOCKED_OUT, [this](const Flash::Event& event)
                                          { Add("knocked out", One(static_cast<const StealEvent&>(event).steal)); });
        // The four shovel events share one event class and one payload, so a table of type and
        // label replaces four nearly equal listeners.
        const struct
        {
            const CStringId* type;
            const char* name;
        } digs[] = {{&ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_REMOVE, "shovel REMOVE"},
                    {&ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_CRACK, "shovel CRACK"},
                    {&ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_DESTRUCTIBLE, "shovel DESTRUCTIBLE"},
                    {&ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_STEAL, "shovel STEAL"}};
        // The label is copied into the closure because the table is local to the constructor and
        // gone when an event arrives.
        for (const auto& dig : digs)
            board.dispatcher.AddEventListener(*dig.type,
                                              [this, name = dig.name](const Flash::Event& event)
                                              {
                                                  const auto& dig = static_cast<const ShovelBoosterEffectEvent&>(event);
                                                  Add(name, One(dig.boardObject));
                                                  // Add has just pushed the line, so the suffix goes
                                                  // to the last one: a cracked sprout reads "shovel
                                                  // CRACK 0,0 made 1". The other digs create nothing
                                                  // and get no suffix.
                                                  if (!dig.created.IsNull())
                                                      lines.back() +=
                                                          " made " + std::to_string(dig.created->GetTypeId());
                                              });
    }

    template <typename T>
    static CVector<SP<T>> One(const SP<T>& object)
    {
        CVector<SP<T>> list;
        list.PushBack(object);
        return list;
    }

    template <typename T>
    void Add(const char* name, const CVector<SP<T>>& objects)
    {
        // An empty list still gives a line, with the name and a trailing space, so an event
        // without objects is not mistaken for a missing event.
        lines.push_back(std::string(name) + " " + GameBoard::Cells(objects));
    }

    std::vector<std::string> lines;
};
} // namespace

// The tractor takes the crops of the chosen row and raises target crops in the rows directly above
// and below. Carrots are a target in each case, which is why they are collected while the apples
// are merely removed.
TEST(BoosterEffects, TractorClearsItsRowAndRaisesTheRowsBesideIt)
{
    const struct
    {
        const char* name;
        const char* board;
        unsigned int row;
        // A grower gives an apple when it cracks, so making apples a target decides whether the
        // tractor may touch it.
        bool applesAreATarget;
        // One line per list of the booster's event, then the events after it.
        std::vector<std::string> event;
        // Events sent besides the booster's own event, such as the pair for the broken lock.
        // Knock-outs are left out, as the booster's event already lists them.
        std::vector<std::string> after;
        // One type id per cell, a dot for an empty cell and a plus between stacked pieces. In the
        // third case the grower 701 has become apple 1, and the rabbit 716 is still on the board
        // after its knock-out.
        std::string kinds;
        // One digit per crop and a dot for a cell without one. In the first case row 1 reads 1101:
        // the three carrots grew, and the crop in column 2 is no target.
        std::string bonuses;
    } cases[] = {
        {"row 0 raises only the row below",
         "abab\nbbcb\nbbbb\n",
         0,
         false,
         {"0", "collected 1,0 3,0", "removed 0,0 2,0", "raised 0,1 1,1 3,1", "knocked out ", "damaged ", "created ",
          "crafted "},
         {},
         ". . . .\n2 2 3 2\n2 2 2 2\n",
         "....\n1101\n0000\n"},
        {"the last row raises only the row above",
         "bbbb\nbcbb\nabab\n",
         2,
         false,
         {"2", "collected 1,2 3,2", "removed 0,2 2,2", "raised 0,1 2,1 3,1", "knocked out ", "damaged ", "created ",
          "crafted "},
         {},
         "2 2 2 2\n2 3 2 2\n. . . .\n",
         "0000\n1011\n....\n"},
        {"a locked crop stays and its lock breaks; a grower cracks; a rabbit is knocked out",
         "bb..\n....\n",
         0,
         false,
         {"0", "collected 0,0", "removed 2,0", "raised ", "knocked out 3,0", "damaged 1,0", "created 2,0",
          "crafted 2,0"},
         {"collected 1,0", "removed 1,0"},
         ". 2 1 716\n. . . .\n",
         ".00.\n....\n"},
        {"a grower whose crop is a target stays",
         "....\n....\n",
         0,
         true,
         {"0", "collected ", "removed ", "raised ", "knocked out ", "damaged ", "created ", "crafted "},
         {},
         ". . 701 .\n. . . .\n",
         "....\n....\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameBoard board(c.board);
        board.level.AddItemTarget(GameBoard::CARROT, 20);
        if (c.applesAreATarget)
            board.level.AddItemTarget(GameBoard::APPLE, 20);
        board.Progress();
        // The extra pieces depend on the word "locked" in the case name, so renaming that case
        // would silently drop them.
        if (std::string(c.name).find("locked") != std::string::npos)
        {
            // Placed on top of the carrot in column 1: the tractor breaks the lock and the crop
            // below stays. The grower and the rabbit go into empty cells.
            board.Put(GameBoard::LOCK, 1, 0);
            board.Put(GameBoard::GROWER, 2, 0);
            board.Put(GameBoard::RABBIT, 3, 0);
        }
        if (c.applesAreATarget)
            board.Put(GameBoard::GROWER, 2, 0);
        std::vector<std::string> event;
        board.dispatcher.AddEventListener(HorizontalRemoveItemBoosterEffectEvent::HORIZONTAL_REMOVE_ITEM_BOOSTER_EFFECT,
                                          [&event](const Flash::Event& e)
                                          {
                                              const auto& tractor =
                                                  static_cast<const HorizontalRemoveItemBoosterEffectEvent&>(e);
                                              // The whole list is assigned rather than extended,
                                              // so it stays empty if the event never comes. The
                                              // order of the strings must match the table.
                                              event = {std::to_string(tractor.row),
                                                       "collected " + GameBoard::Cells(tractor.collected),
                                                       "removed " + GameBoard::Cells(tractor.removed),
                                                       "raised " + GameBoard::Cells(tractor.raised),
                                                       "knocked out " + GameBoard::Cells(tractor.knockedOut),
                                                       "damaged " + GameBoard::Cells(tractor.damaged),
                                                       "created " + GameBoard::Cells(tractor.created),
                                                       "crafted " + GameBoard::Cells(tractor.crafted)};
                                          });
        EventLog after(board);
        HorizontalRemoveItemBoosterEffect tractor(board.locator);
        // Even a tile outside this small board is accepted on selection; a bad row is dealt with
        // in Apply, which the next test covers.
        EXPECT_TRUE(tractor.IsSelectedTileCoordinatesValid(TileCoordinates(7, 7), TRACTOR));
        // The column is the same in all cases and the whole row is still cleared, so only the row
        // matters.
        tractor.AddSelectedTileCoordinates(TileCoordinates(1, c.row));
        // One tile is enough for the tractor, so it must not ask for another.
        EXPECT_FALSE(tractor.NeedsMoreTileCoordinates());
        tractor.Apply(TRACTOR);
        EXPECT_EQ(event, c.event);
        std::vector<std::string> afterLines;
        for (const std::string& line : after.lines)
        {
            // rfind with position 0 tests for the prefix, so just the lines that begin with
            // "knocked" are dropped.
            if (line.rfind("knocked", 0) != 0)
                afterLines.push_back(line);
        }
        EXPECT_EQ(afterLines, c.after);
        EXPECT_EQ(board.Kinds(), c.kinds);
        EXPECT_EQ(board.Bonuses(), c.bonuses);
    }
}

// Both ways of calling Apply without a usable row must leave the board as it was. They differ in
// the log: a tile off the board gives one message, no tile gives none.
TEST(BoosterEffects, TractorWithoutATileOrOffTheBoardDoesNothing)
{
    for (const bool offBoard : {false, true})
    {
        GameBoard board("ab\n");
        LogCapture log;
        HorizontalRemoveItemBoosterEffect tractor(board.locator);
        // The largest unsigned value is far beyond the single row of this board. Without this call
        // the tractor has no tile at all.
        if (offBoard)
            tractor.AddSelectedTileCoordinates(TileCoordinates(0, 0xFFFFFFFFu));
        tractor.Apply(TRACTOR);
        EXPECT_EQ(board.Kinds(), "1 2\n");
        EXPECT_EQ(log.Messages().size(), offBoard ? 1u : 0u);
    }
}

// The shovel acts on what lies on top in the chosen cell. A crop is taken, a lock or a grower
// loses health, a sprout is cracked and a rabbit is knocked out, each with its own event.
TEST(BoosterEffects, ShovelDigsOneCell)
{
    const struct
    {
        const char* name;
        const char* board;
        // An extra piece for cell 0,0, put on top of what the board text places there; 0 means
        // none.
        unsigned int put;
        bool applesAreATarget;
        // The exact sequence matters: the shovel's own event comes before the events its dig
        // causes, such as those of the lost health and of the broken lock.
        std::vector<std::string> events;
        std::string kinds;
        // Progress of the carrot target afterwards. The carrot carries a bonus of 2 and counts 3
        // when taken; under a lock it stays on the board and counts 0.
        int carrots;
    } cases[] = {
        {"a crop is taken and counted by its value", "ba\n", 0, false, {"shovel REMOVE 0,0"}, ". 1\n", 3},
        {"on a locked crop it digs the lock",
         "ba\n",
         GameBoard::LOCK,
         false,
         {"shovel DESTRUCTIBLE 0,0", "lost health 0,0", "collected 0,0", "removed 0,0"},
         "2 1\n",
         0},
        {"a sprout is cracked into its crop", "Aa\n", 0, false, {"shovel CRACK 0,0 made 1"}, "1 1\n", 0},
        {"a sprout whose crop is a target is left", "Aa\n", 0, true, {}, "721 1\n", 0},
        {"a grower loses one health",
         ".a\n",
         GameBoard::GROWER,
         false,
         {"shovel DESTRUCTIBLE 0,0", "lost health 0,0"},
         "701 1\n",
         0},
        {"a rabbit is knocked out",
         ".a\n",
         GameBoard::RABBIT,
         false,
         {"shovel STEAL 0,0", "knocked out 0,0"},
         "716 1\n",
         0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameBoard board(c.board);
        board.level.AddItemTarget(GameBoard::CARROT, 20);
        if (c.applesAreATarget)
            board.level.AddItemTarget(GameBoard::APPLE, 20);
        board.Progress();
        // Cells that hold no crop at the start are skipped; where there is one, the bonus lets the
        // test see that the item value is counted and not just the piece.
        if (!board.CropAt(0, 0).IsNull())
            board.CropAt(0, 0)->GetBonusQuantityComponent()->IncreaseBonusQuantity(2);
        // Added after the bonus is set, so the lock covers a crop that already has its value.
        if (c.put != 0)
            board.Put(c.put, 0, 0);
        EventLog log(board);
        ShovelBoosterEffect shovel(board.locator);
        // The tile is accepted in every case, including the sprout whose crop is a target. There
        // the refusal happens inside Apply, which leaves the sprout 721 and sends no event.
        ASSERT_TRUE(shovel.IsSelectedTileCoordinatesValid(TileCoordinates(0, 0), SHOVEL));
        shovel.AddSelectedTileCoordinates(TileCoordinates(0, 0));
        shovel.Apply(SHOVEL);
        EXPECT_EQ(log.lines, c.events);
        EXPECT_EQ(board.Kinds(), c.kinds);
        EXPECT_EQ(board.Progress().GetItemTargetProgressAmount(GameBoard::CARROT), c.carrots);
    }
}

// Compares which tiles the two selectable boosters accept on one board. They agree except on the
// locked crop at 1,0, where the shovel can dig the lock but the other booster has no free piece to
// take.
TEST(BoosterEffects, ShovelAndRemoveAllRefuseTilesTheyCannotDig)
{
    GameBoard board("ab.\n...\n");
    // This piece sits in an otherwise empty cell and is refused by both boosters.
    board.Put(501, 2, 0);
    board.Put(GameBoard::LOCK, 1, 0);
    const SP<BoardObjectFacet> rabbit = board.Put(GameBoard::RABBIT, 0, 1);
    // A rabbit that is already knocked out cannot be dug again, so its tile must be refused
    // although the piece is still there.
    StealHelper::KnockOut(*GenericSwitcher::FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, StealFacet>(rabbit));
    ShovelBoosterEffect shovel(board.locator);
    RemoveAllItemsWithSameIdBoosterEffect removeAll(board.locator);
    // Besides occupied cells, the table tries an empty cell, the first column past the edge (3 on
    // a board three wide) and the largest unsigned value in either coordinate, which must not wrap
    // back onto the board.
    const struct
    {
        TileCoordinates tile;
        bool shovel;
        bool removeAll;
    } cases[] = {
        {TileCoordinates(0, 0), true, true},
        {TileCoordinates(1, 0), true, false},
        {TileCoordinates(2, 0), false, false},
        {TileCoordinates(0, 1), false, false},
        {TileCoordinates(1, 1), false, false},
        {TileCoordinates(0, 0xFFFFFFFFu), false, false},
        {TileCoordinates(0xFFFFFFFFu, 0), false, false},
        {TileCoordinates(3, 0), false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.tile.GetColumn()) + "," + std::to_string(c.tile.GetRow()));
        EXPECT_EQ(shovel.IsSelectedTileCoordinatesValid(c.tile, SHOVEL), c.shovel);
        EXPECT_EQ(removeAll.IsSelectedTileCoordinatesValid(c.tile, WHIRLWIND), c.removeAll);
    }
    // Used without a tile, or with one off the board, they do nothing.
    shovel.Apply(SHOVEL);
    // No tile has been added yet, so this is the first of two harmless uses; the second has a tile
    // far off the board.
    removeAll.Apply(WHIRLWIND);
    removeAll.AddSelectedTileCoordinates(TileCoordinates(9, 9));
    removeAll.Apply(WHIRLWIND);
    // The board is as it was set up: the lock 502 still lies on carrot 2, and the rabbit 716 is in
    // its cell.
    EXPECT_EQ(board.Kinds(), "1 2+502 501\n716 . .\n");
}

TEST(BoosterEffects, RemoveAllTakesEveryUnlockedPieceOfTheTappedKindItself)
{
    // A capital letter is a sprout and a small one its crop. The tapped cell holds a sprout, and
    // both forms of that kind must go, so five of the six pieces are removed and the locked one at
    // 1,1 stays.
    GameBoard board("Ddad\nbddD\n");
    board.Put(GameBoard::LOCK, 1, 1);
    std::vector<std::string> removed;
    board.dispatcher.AddEventListener(
        RemoveAllItemsWithSameIdBoosterEffectEvent::REMOVE_ALL_ITEMS_WITH_SAME_ID_BOOSTER_EFFECT,
        [&removed](const Flash::Event& event)
        {
            removed.push_back(
                GameBoard::Cells(static_cast<const RemoveAllItemsWithSameIdBoosterEffectEvent&>(event).removed));
        });
    RemoveAllItemsWithSameIdBoosterEffect removeAll(board.locator);
    ASSERT_TRUE(removeAll.IsSelectedTileCoordinatesValid(TileCoordinates(0, 0), WHIRLWIND));
    removeAll.AddSelectedTileCoordinates(TileCoordinates(0, 0));
    removeAll.Apply(WHIRLWIND);
    // The cells come from the last to the first, and all in one event: a second event would add
    // another string and fail the comparison.
    EXPECT_EQ(removed, std::vector<std::string>{"3,1 2,1 3,0 1,0 0,0"});
    EXPECT_EQ(board.Kinds(), ". . 1 .\n2 4+502 . .\n");
}

// Runs three boosters that need no tile, each in its own block with its own board and trace, so a
// failure names the booster.
TEST(BoosterEffects, InstantBoostersActAtOnce)
{
    {
        SCOPED_TRACE("five more moves, from none");
        GameBoard board("a\n");
        // Adding the negative of the current count brings the moves to exactly 0, so the 5 at the
        // end is what the booster gave.
        board.Moves().AddNumberOfMovesLeft(-board.Moves().GetNumberOfMovesLeft());
        AddMovesBoosterEffect effect(board.locator);
        EXPECT_FALSE(effect.IsSelectable());
        effect.Apply(1);
        EXPECT_EQ(board.Moves().GetNumberOfMovesLeft(), 5);
    }
    {
        SCOPED_TRACE("every target crop that may grow grows by one");
        GameBoard board("abab\n");
        board.level.AddItemTarget(GameBoard::CARROT, 20);
        // Of the two carrots, this one is locked and the other starts at the maximum of 4, so the
        // first use finds nothing to raise.
        board.Put(GameBoard::LOCK, 3, 0);
        board.CropAt(1, 0)->GetBonusQuantityComponent()->IncreaseBonusQuantity(4);
        std::vector<std::string> raised;
        board.dispatcher.AddEventListener(
            BonusAccumulatorsUpdatedEvent::BONUS_QUANTITY_CHANGED,
            [&raised](const Flash::Event& event) {
                raised.push_back(
                    GameBoard::Cells(static_cast<const BonusAccumulatorsUpdatedEvent&>(event).accumulators));
            });
        AddBonusQuantityToAllItemTargetsBoosterEffect(board.locator).Apply(2);
        // The booster still announces, with an empty list of cells.
        EXPECT_EQ(raised, std::vector<std::string>{""});
        // Back at 0, the free carrot may grow again, while the locked one in column 3 still may
        // not.
        board.CropAt(1, 0)->GetBonusQuantityComponent()->ClearBonusQuantity();
        AddBonusQuantityToAllItemTargetsBoosterEffect(board.locator).Apply(2);
        // The list now holds two announcements, and only the last belongs to the second use.
        EXPECT_EQ(raised.back(), "1,0");
        EXPECT_EQ(board.Bonuses(), "0100\n");
    }
    {
        SCOPED_TRACE("grumpy crops turn back; none, nothing to act on and nothing announced");
        // The first two letters are grumpy forms of the apple and the carrot; the other two are
        // plain crops that must not change.
        GameBoard board("ghab\n");
        std::vector<std::string> transformed;
        board.dispatcher.AddEventListener(
            GenericSwitcher::BoardObjectsTransformedEvent::TRANSFORMED,
            [&transformed](const Flash::Event& event)
            {
                transformed.push_back(GameBoard::Cells(
                    static_cast<const GenericSwitcher::BoardObjectsTransformedEvent&>(event).createdBoardObjects));
            });
        TransformGrumpyTuberkinsBoosterEffect clean(board.locator);
        // Asked before Apply, because the answer changes once the grumpy crops are gone.
        EXPECT_TRUE(clean.HasSomethingToActOn());
        clean.Apply(7);
        // Both crops are reported in one event, by the cells of the pieces created in their place.
        EXPECT_EQ(transformed, std::vector<std::string>{"0,0 1,0"});
        EXPECT_EQ(board.Kinds(), "1 2 1 2\n");
        // Nothing grumpy is left: the booster would be refused and kept.
        EXPECT_FALSE(clean.HasSomethingToActOn());
        clean.Apply(7);
        // Unlike the bonus booster above, this one sends no empty announcement, so the count stays
        // at 1.
        EXPECT_EQ(transformed.size(), 1u);
    }
}

// The whirlwind picks its own target: it counts the free crops and sprouts by kind and removes the
// largest group, through the same event as the booster that removes a tapped kind.
TEST(BoosterEffects, TheWhirlwindSweepsTheCropKindTheBoardHoldsMostOf)
{
    const struct
    {
        const char* name;
        const char* board;
        // In the case that uses it, the lock leaves two countable carrots against two apples. The
        // tie then goes to the apples, as the lower kind; without the lock, three carrots would
        // win.
        bool lockFirstCell;
        // In the first case the carrots win by 3 to 2, because the sprout at 2,0 counts with the
        // two grown ones. In the grumpy case the single carrot wins over two pieces of kind 7,
        // which are not counted.
        std::string removed;
        std::string kinds;
    } cases[] = {
        {"sprouts count with their crop", "abB\nbca\n", false, "0,1 2,0 1,0", "1 . .\n. 3 1\n"},
        {"a tie takes the lower kind", "abab\n", false, "2,0 0,0", ". 2 . 2\n"},
        {"a locked crop does not count", "bbab\na...\n", true, "0,1 2,0", "2+502 2 . 2\n. . . .\n"},
        {"grumpy crops and other pieces are no kind of its", "ghgb\n", false, "3,0", "7 8 7 .\n"},
        {"no crop: nothing announced", "gg\n", false, "none", "7 7\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameBoard board(c.board);
        if (c.lockFirstCell)
            board.Put(GameBoard::LOCK, 0, 0);
        // The word stands for no event at all, since an event with an empty list would give an
        // empty string.
        std::string removed = "none";
        board.dispatcher.AddEventListener(
            RemoveAllItemsWithSameIdBoosterEffectEvent::REMOVE_ALL_ITEMS_WITH_SAME_ID_BOOSTER_EFFECT,
            [&removed](const Flash::Event& event) {
                removed =
                    GameBoard::Cells(static_cast<const RemoveAllItemsWithSameIdBoosterEffectEvent&>(event).removed);
            });
        WhirlwindBoosterEffect whirlwind(board.locator);
        EXPECT_TRUE(whirlwind.IsInstantEffect());
        // No tile is added first, since the effect is instant and finds its kind by itself.
        whirlwind.Apply(WHIRLWIND);
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(board.Kinds(), c.kinds);
    }
}

// Up to three pieces are drawn at random and replaced by chameleons, which show as 718. Pieces
// that may not be replaced are drawn too and then dropped, so there can be more draws than
// chameleons.
TEST(BoosterEffects, ChameleonsReplaceUpToThreeEligiblePieces)
{
    const struct
    {
        const char* name;
        const char* board;
        // The values the random source hands out, each an index into the candidates left at that
        // moment.
        std::deque<unsigned int> script;
        std::string kinds;
        // The range asked for at each draw, which is the number of candidates left. It must fall
        // by one every time, as 6, 5, 4, 3 does, since a drawn piece is not put back. In the
        // second case, four draws give three chameleons because one piece is dropped.
        std::vector<unsigned int> bounds;
    } cases[] = {
        {"two eligible pieces: both, then the draws run out", "ab\n..\n", {0, 0, 0}, "718 718\n702 .\n", {3, 2, 1}},
        {"three, in the drawn order, never the locked one",
         "abc\nde.\n",
         {4, 0, 1, 0},
         "718 718 718\n4+702 5+502 .\n",
         {6, 5, 4, 3}},
        {"nothing eligible: an empty announcement", "..\n..\n", {}, ". .\n702 .\n", {1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameBoard board(c.board);
        // The egg 702 is a candidate that is never replaced. It is the one drawn piece in the last
        // case, which is why that case expects a single range of 1.
        board.Put(GameBoard::EGG, 0, 1);
        // The lock is chosen by the board text, so the comparison must be changed along with that
        // case's board. The crop 5 under the lock has to survive all the draws.
        if (std::string(c.board) == "abc\nde.\n")
            board.Put(GameBoard::LOCK, 1, 1);
        board.random.script = c.script;
        std::vector<std::string> added;
        board.dispatcher.AddEventListener(AddChameleonBoosterEffectEvent::ADD,
                                          [&added](const Flash::Event& event)
                                          {
                                              const auto& add =
                                                  static_cast<const AddChameleonBoosterEffectEvent&>(event);
                                              // The two lists are parallel, one replaced id for
                                              // each chameleon, also when both are empty.
                                              EXPECT_EQ(add.chameleons.GetSize(), add.replacedInstanceIds.GetSize());
                                              added.push_back(GameBoard::Cells(add.chameleons));
                                          });
        AddChameleonBoosterEffect(board.locator).Apply(CHAMELEON);
        // Exactly one event is expected in each case, even when nothing was replaced.
        EXPECT_EQ(added.size(), 1u);
        EXPECT_EQ(board.Kinds(), c.kinds);
        EXPECT_EQ(board.random.bounds, c.bounds);
    }
}

// Reads the real booster file and builds each board booster from it, so a misspelled or
// unregistered effect name fails here. It also checks the ids, the names and their order.
TEST(BoosterEffects, TheShippedBoostersNameRegisteredEffectsOfBothKinds)
{
    CVector<SP<GenericSwitcher::SwitcherBoosterDTO>> boosters;
    // If the file cannot be read the test stops, as the loop below would then have nothing to
    // check.
    ASSERT_TRUE(GrellBoosterFile::Read((std::string(GRELL_RES_DIR) + "/boosters.json").c_str(), 3, boosters));
    GameBoard board("a\n");
    GenericSwitcher::SwitcherBooster::EffectMapping mapping;
    // The mapping has to be filled before the boosters are built, because each one looks up its
    // effect by class name.
    PopulateSwitcherBoostersModelCommand::RegisterBoosterEffects(mapping, board.locator);
    std::vector<std::string> read;
    std::vector<unsigned int> shellOnly;
    // Counts the effects that wait for a tile; the rest must be instant.
    int selectable = 0;
    for (const SP<GenericSwitcher::SwitcherBoosterDTO>& dto : boosters)
    {
        read.push_back(std::to_string(dto->GetTypeId()) + " " + dto->GetName().Get());
        // The level-unlock booster acts on the map, never on the board.
        if (dto->GetEffectClassNames().GetSize() == 0)
        {
            shellOnly.push_back(dto->GetTypeId());
            continue;
        }
        // A new capture for each booster, so that a message is blamed on the booster whose
        // construction caused it.
        LogCapture log;
        const GenericSwitcher::SwitcherBooster booster(*dto, mapping);
        EXPECT_TRUE(log.Messages().empty()) << dto->GetName().Get();
        // Asserted before index 0 is read below; a booster with more than one effect would fail
        // here too.
        ASSERT_EQ(booster.GetEffectClassNames().GetSize(), 1);
        const SP<GenericSwitcher::IBoosterEffect> effect = booster.GetClass(booster.GetEffectClassNames()[0]);
        ASSERT_FALSE(effect.IsNull());
        // An effect must be one or the other: selectable and instant at once fails, and so does
        // neither.
        EXPECT_NE(effect->IsSelectable(), effect->IsInstantEffect());
        selectable += effect->IsSelectable() ? 1 : 0;
        EXPECT_EQ(dto->GetAmount(), 3u);
        EXPECT_FALSE(dto->DoesCostMove());
    }
    EXPECT_EQ(read, (std::vector<std::string>{"1 extramoves", "2 plusone", "3 hunter", "4 tractor", "5 shovel",
                                              "6 whirlwind", "7 cleangrumpy", "8 chameleon", "9 levelunlock"}));
    // Booster 9 is the only one without an effect class, so a board booster that lost its effect
    // name would show up here.
    EXPECT_EQ(shellOnly, std::vector<unsigned int>{9});
    // The hunter, the tractor and the shovel wait for a tile; the whirlwind acts as the level starts.
    EXPECT_EQ(selectable, 3);
}

// Text that is empty, or that has no list under the expected key, is refused as a whole. Inside a
// proper list, bad entries are dropped one by one and the read still succeeds.
TEST(BoosterEffects, ABoosterFileThatIsNoListGivesNoBoosters)
{
    const struct
    {
        const char* text;
        // Whether the text as a whole was accepted. The last case is true although two of its
        // three entries yield no booster.
        bool read;
        // The last case gives 1: the number 7 is no object, and the two objects share id 4 and
        // leave a single booster.
        int boosters;
    } cases[] = {
        {"", false, 0},
        {"[1]", false, 0},
        {"{\"boosters\": 3}", false, 0},
        {"{\"boosters\": [7, {\"id\": 4, \"name\": 5, \"effectClassNames\": [\"X\", 2]}, {\"id\": 4}]}", true, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        LogCapture log;
        CVector<SP<GenericSwitcher::SwitcherBoosterDTO>> boosters;
        EXPECT_EQ(
            GrellBoosterFile::ReadText(c.text, static_cast<int>(std::string(c.text).size()), "boosters", 1, boosters),
            c.read);
        EXPECT_EQ(boosters.GetSize(), c.boosters);
        // Each of these texts is wrong somewhere, so each must leave at least one message,
        // including the one that is read.
        EXPECT_FALSE(log.Messages().empty());
    }
}
