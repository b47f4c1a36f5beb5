// The chameleon's swap effect and the fount's removal effect on small boards.

#include "gametest/GameBoard.h"
#include "genericswitcher/event/BoardObjectsCollectedEvent.h"
#include "genericswitcher/event/BoardObjectsRemovedEvent.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/facet/RemovableFacet.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "genericswitcher/model/matcher/Match.h"
#include "switcher/event/effect/BonusAccumulatorsUpdatedForChameleonMatchEffectEvent.h"
#include "switcher/event/effect/ChameleonBoosterEffectEvent.h"
#include "switcher/event/effect/SetSpawnedBoardObjectsFromFountEffectEvent.h"
#include "switcher/model/effect/CreateChameleonSwapEffect.h"
#include "switcher/model/effect/SetSpawnedBoardObjectsFromFountEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using GenericSwitcher::BoardObjectFacet;
using GenericSwitcher::FacetUtils;
using GenericSwitcher::SwappableFacet;

namespace
{
// The separator comes before every number but the first, so three numbers read "3 2 2" with no
// space at either end.
std::string Numbers(const CVector<unsigned int>& numbers)
{
    std::string text;
    for (unsigned int number : numbers)
        text += (text.empty() ? "" : " ") + std::to_string(number);
    return text;
}

// What the chameleon's effect announced, one line per event.
std::vector<std::string> ApplyChameleon(GameBoard& board, const SP<BoardObjectFacet>& chameleon)
{
    // Call this once per board: the listeners keep a reference to this local list, so the board
    // must raise no more of these events after the return.
    std::vector<std::string> events;
    board.dispatcher.AddEventListener(
        BonusAccumulatorsUpdatedForChameleonMatchEffectEvent::BONUS_QUANTITY_CHANGED,
        [&events](const Flash::Event& event)
        {
            const auto& raised = static_cast<const BonusAccumulatorsUpdatedForChameleonMatchEffectEvent&>(event);
            // Cells takes a list, so the single chameleon is wrapped in one to print its position
            // in the same form as the others.
            CVector<SP<SwappableFacet>> chameleons;
            chameleons.PushBack(raised.chameleon);
            events.push_back("raised " + GameBoard::Cells(raised.accumulators) + " from " + Numbers(raised.before) +
                             " to " + Numbers(raised.after) + " by " + GameBoard::Cells(chameleons));
        });
    board.dispatcher.AddEventListener(ChameleonBoosterEffectEvent::CHAMELEON_BOOSTER_EFFECT_CRACK,
                                      [&events](const Flash::Event& event)
                                      {
                                          const auto& crack = static_cast<const ChameleonBoosterEffectEvent&>(event);
                                          events.push_back("cracked " + std::to_string(crack.cracked->GetTypeId()) +
                                                           " into " + std::to_string(crack.created->GetTypeId()));
                                      });
    board.dispatcher.AddEventListener(
        GenericSwitcher::BoardObjectsCollectedEvent::COLLECTED,
        [&events](const Flash::Event& event)
        {
            events.push_back(
                "collected " +
                GameBoard::Cells(static_cast<const GenericSwitcher::BoardObjectsCollectedEvent&>(event).boardObjects));
        });
    board.dispatcher.AddEventListener(
        GenericSwitcher::BoardObjectsRemovedEvent::REMOVED,
        [&events](const Flash::Event& event)
        {
            events.push_back(
                "removed " +
                GameBoard::Cells(static_cast<const GenericSwitcher::BoardObjectsRemovedEvent&>(event).boardObjects));
        });
    // The chameleon is passed as both pieces of the swap, so no second piece plays a part in the
    // result.
    const SP<SwappableFacet> self = FacetUtils::CreateFacet<SwappableFacet>(chameleon->GetEntity());
    CreateChameleonSwapEffect(board.locator).Apply(*self, *self);
    return events;
}
} // namespace

// From 0,0 only three neighbours lie on the board, and the chameleon itself comes last. The two
// carrots are a target and go from 0 to 2 before they are collected; the piece at 1,1 is no target
// and is cleared without being raised.
TEST(SwapAndRemovalEffects, ChameleonInACornerClearsTheThreeAroundItAndItself)
{
    GameBoard board(".b\nbc\n");
    board.level.AddItemTarget(GameBoard::CARROT, 10);
    board.Progress();
    const SP<BoardObjectFacet> chameleon = board.Put(GameBoard::CHAMELEON, 0, 0);
    EXPECT_EQ(ApplyChameleon(board, chameleon),
              (std::vector<std::string>{"raised 0,1 1,0 from 0 0 to 2 2 by 0,0", "collected 0,1 1,0 1,1 0,0",
                                        "removed 0,1 1,0 1,1 0,0"}));
    EXPECT_EQ(board.Kinds(), ". .\n. .\n");
}

// The expected texts depend on a fixed order: above, below, left, then the upper diagonals, and
// the chameleon last. Around 1,1 that is 1,0, 1,2, 0,1, 0,0, 2,0 and 1,1. The sprout at 2,1, the
// locked piece at 0,2 and the egg at 2,2 are not collected.
TEST(SwapAndRemovalEffects, ChameleonRaisesThenClearsCropsAndCracksWhatNoTargetNeeds)
{
    // Apples as a target change two things on the same board: the apple at 0,0 is raised too, and
    // the sprout at 2,1 stays whole instead of being cracked into an apple.
    for (const bool applesAreATarget : {false, true})
    {
        SCOPED_TRACE(applesAreATarget ? "apples are a target" : "apples are no target");
        // A sun at 1 above, carrots, a sprout of apples to the right, a locked strawberry and
        // an egg below.
        GameBoard board("aeb\nc.A\ndb.\n");
        board.level.AddItemTarget(5, 10);
        board.level.AddItemTarget(GameBoard::CARROT, 10);
        if (applesAreATarget)
            board.level.AddItemTarget(GameBoard::APPLE, 10);
        board.Progress();
        // The lock shares its cell with a piece and shields it: both are still there at the end,
        // shown as 4+502.
        board.Put(GameBoard::LOCK, 0, 2);
        board.Put(GameBoard::EGG, 2, 2);
        // A start of 1 tells adding from setting: the effect adds 2, so this crop goes to 3 while
        // those at 0 go to 2.
        board.CropAt(1, 0)->GetBonusQuantityComponent()->IncreaseBonusQuantity(1);
        const SP<BoardObjectFacet> chameleon = board.Put(GameBoard::CHAMELEON, 1, 1);
        std::vector<std::string> expected;
        if (applesAreATarget)
            expected.push_back("raised 1,0 1,2 0,0 2,0 from 1 0 0 0 to 3 2 2 2 by 1,1");
        else
            expected = {"raised 1,0 1,2 2,0 from 1 0 0 to 3 2 2 by 1,1", "cracked 721 into 1"};
        expected.push_back("collected 1,0 1,2 0,1 0,0 2,0 1,1");
        expected.push_back("removed 1,0 1,2 0,1 0,0 2,0 1,1");
        EXPECT_EQ(ApplyChameleon(board, chameleon), expected);
        EXPECT_EQ(board.Kinds(), applesAreATarget ? ". . .\n. . 721\n4+502 . 702\n" : ". . .\n. . 1\n4+502 . 702\n");
    }
}

namespace
{
struct SFountCase
{
    const char* name;
    const char* board;
    // The first draws of the shuffle; the test adds zeros behind them.
    std::deque<unsigned int> script;
    bool withObstacles;
    // The cells that turn to water, in the order in which the shuffled objects are gone through,
    // not in board order.
    std::string replaced;
    std::string kinds;
};

// A draw of 5 over six pieces makes the last one change places with the first, so the order begins
// 5,0, 1,0, 2,0, 3,0 and these four turn to water. With obstacles only three pieces qualify, fewer
// than four; the one at 1,0 is among them although a 707 shares its cell, and the 707 stays.
const SFountCase FOUNT_CASES[] = {
    {"the first four valid pieces in the drawn order",
     "abcde\n.....\n",
     {},
     false,
     "0,0 1,0 2,0 3,0",
     "6 6 6 6 5\n710 . . . .\n"},
    {"the draw decides the order", "abcdea\n......\n", {5}, false, "5,0 1,0 2,0 3,0", "1 6 6 6 5 6\n710 . . . . .\n"},
    {"nothing water already, matched, locked, sharing a cell or with effects of its own",
     "abcdef\n......\n",
     {},
     true,
     "1,0 3,0 4,0",
     "1+502 707+6 3 6 6 6\n710 718 901 . . .\n"},
    {"a board of water only gets its spent fount alone", "ff\n..\n", {}, false, "", "6 6\n710 .\n"},
};
} // namespace

TEST(SwapAndRemovalEffects, AFountSpraysWaterOverUpToFourPiecesAndLeavesASpentFount)
{
    for (const SFountCase& c : FOUNT_CASES)
    {
        SCOPED_TRACE(c.name);
        GameBoard board(c.board);
        if (c.withObstacles)
        {
            board.Put(GameBoard::LOCK, 0, 0);
            board.Put(GameBoard::CHAMELEON, 1, 1);
            board.Put(901, 2, 1);
            board.Put(707, 1, 0);
            // The onion is in a match of this pass.
            CVector<SP<GenericSwitcher::MatchableFacet>> matched;
            matched.PushBack(FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, GenericSwitcher::MatchableFacet>(
                board.ObjectAt(3, 2, 0)));
            // The effect learns from the pass model which pieces are matched, so the match has to
            // be there before it runs.
            board.locator.Resolve<IPassModel>()->GetMatches().PushBack(
                SP<GenericSwitcher::Match>(new GenericSwitcher::Match(matched, matched[0])));
        }
        // The engine takes the fount off before its effect runs.
        const SP<BoardObjectFacet> fount = board.Put(GameBoard::FOUNT, 0, 1);
        board.Board().RemoveBoardObject(fount);
        // Counted with the fount already off and the spent one not yet on the board, which is the
        // number of objects that get shuffled.
        const int objects = board.Board().GetBoardObjects().GetSize();
        // Draws of 0 leave the objects in board order.
        board.random.script = c.script;
        // Keeps the case's own draws in front and fills up with zeros to 40, well above the nine
        // draws of the fullest board.
        board.random.script.resize(40, 0);
        std::vector<std::string> announced;
        board.dispatcher.AddEventListener(
            SetSpawnedBoardObjectsFromFountEffectEvent::SET_SPAWNED_BOARD_OBJECTS_FROM_FOUNT_EFFECT,
            [&announced](const Flash::Event& event)
            {
                const auto& spray = static_cast<const SetSpawnedBoardObjectsFromFountEffectEvent&>(event);
                // The pieces replaced and the water made for them are listed in step, cell for
                // cell.
                EXPECT_EQ(GameBoard::Cells(spray.replaced), GameBoard::Cells(spray.created));
                EXPECT_EQ(spray.spentFount->GetTypeId(), 710u);
                EXPECT_EQ(spray.fount->GetTypeId(), 706u);
                announced.push_back(GameBoard::Cells(spray.replaced));
            });
        SetSpawnedBoardObjectsFromFountEffect(board.locator)
            .Apply(*FacetUtils::CreateFacet<GenericSwitcher::RemovableFacet>(fount->GetEntity()));
        // One entry means one announcement for each use of the effect, however many pieces it
        // sprays.
        EXPECT_EQ(announced, std::vector<std::string>{c.replaced});
        EXPECT_EQ(board.Kinds(), c.kinds);
        // One shuffle draw per position but the last, over what is left.
        ASSERT_EQ(board.random.bounds.size(), static_cast<size_t>(objects - 1));
        // All objects are shuffled, whether they can be sprayed or not. With obstacles, six pieces
        // and four additions make ten objects, so there are nine draws and the first is below 10.
        EXPECT_EQ(board.random.bounds.front(), static_cast<unsigned int>(objects));
    }
}
