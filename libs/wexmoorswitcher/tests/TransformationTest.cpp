/*
 * Checks the two helpers that turn board objects into other types: one acts on a match that
 * contains a transformer, the other on objects that share a cell with one. TransformBoard adds the
 * transformer kinds and their letters to the text board and records each transformed event. A test
 * loads a layout, runs the removal or a helper directly, and then compares the recorded events
 * with the board's text.
 */
#include "genericswitcher/event/BoardObjectsCollectedEvent.h"
#include "genericswitcher/event/BoardObjectsTransformedEvent.h"
#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/model/facet/TransformerFacet.h"
#include "genericswitcher/util/TransformBoardObjectDueToMatchHelper.h"
#include "genericswitcher/util/TransformBoardObjectDueToTileShareHelper.h"
#include "wexmoorswitchertest/TextBoard.h"

#include <gtest/gtest.h>

using namespace GenericSwitcher;

namespace
{
enum : unsigned int
{
    // A crop of colour 1 that turns its match into crops of type 4.
    TURNS_MATCH = 801,
    // The same with a first target of 0.
    TURNS_NOTHING = 802,
    // Shares a cell and turns crops 1 into 2 and 3 into 4.
    TURNS_CELL = 803,
    // Shares a cell and turns itself into a lock.
    TURNS_ITSELF = 804,
};

// Filled while the event is being dispatched and made of plain values, so a test can read it later
// without holding on to the event or its objects.
struct STransformed
{
    // In the order of the event, which the tests rely on when two objects are created.
    std::vector<unsigned int> createdTypes;
    size_t replacedIds;
};

class TransformBoard : public TextBoard
{
public:
    TransformBoard()
    {
        // In a match, the pair with 1 decides here: 4 is what the other pieces become, and 0 in
        // the next kind means no change. The pair [2, 5] has no effect in either.
        kinds.Add(TURNS_MATCH,
                  "{\"instanceId\": {}, \"tileCoordinates\": {}, \"matchable\": {\"color\": 1}, \"swappable\": {}, "
                  "\"transformer\": {\"transformationMap\": [[1, 4], [2, 5]]}}");
        kinds.Add(TURNS_NOTHING,
                  "{\"instanceId\": {}, \"tileCoordinates\": {}, \"matchable\": {\"color\": 1}, \"swappable\": {}, "
                  "\"transformer\": {\"transformationMap\": [[1, 0], [2, 5]]}}");
        // For a shared cell each pair reads as type found, type created: a 1 becomes a 2 and a 3
        // becomes a 4, while 2 and 4 are left alone.
        kinds.Add(TURNS_CELL, "{\"instanceId\": {}, \"tileCoordinates\": {}, \"tileShare\": {}, \"transformer\": "
                              "{\"transformationMap\": [[1, 2], [3, 4]]}}");
        // The text cannot use the constants, so 804 has to stay equal to TURNS_ITSELF and 701 to
        // TextBoard::LOCK.
        kinds.Add(TURNS_ITSELF, "{\"instanceId\": {}, \"tileCoordinates\": {}, \"tileShare\": {}, \"transformer\": "
                                "{\"transformationMap\": [[804, 701]]}}");
        Define('T', {TURNS_MATCH});
        Define('U', {TURNS_NOTHING});
        // A digit stands for a crop of that type together with the transformer. The transformer
        // stays when the crop is turned, so a "1" reads as "2" afterwards.
        Define('1', {1, TURNS_CELL});
        Define('2', {2, TURNS_CELL});
        Define('3', {3, TURNS_CELL});
        Define('4', {4, TURNS_CELL});
        Define('V', {TURNS_CELL});
        Define('W', {TURNS_ITSELF});
        Define('L', {TextBoard::LOCK});
        Record<BoardObjectsTransformedEvent, STransformed>(
            BoardObjectsTransformedEvent::TRANSFORMED, transformed,
            [](const BoardObjectsTransformedEvent& event)
            {
                STransformed copy;
                for (const SP<BoardObjectFacet>& object : event.createdBoardObjects)
                    copy.createdTypes.push_back(object->GetTypeId());
                copy.replacedIds = static_cast<size_t>(event.removedInstanceIds.GetSize());
                return copy;
            });
    }

    // Asks the facet manager on each call, so it has to be called after Load to include the loaded
    // transformers.
    CVector<SP<TransformerFacet>> Transformers()
    {
        return facetManager.GetFacetTypeInstancesNonConst<TransformerFacet>();
    }

    std::vector<STransformed> transformed;
};
} // namespace

TEST(MatchTransformation, TransformerTurnsTheRestOfItsMatchBeforeRemoval)
{
    TransformBoard board;
    // T has the same colour as the two a's, so the top row is a match of three; the row below has
    // none.
    board.Load("aTa\nbcb\n");
    // Taken before the removal, since the object in this cell gives way to a new one with another
    // id.
    const unsigned int replacedLeft = board.FirstAt<BoardObjectFacet>(0, 0)->GetInstanceId();
    std::vector<std::string> order;
    // Both listeners write to one list, which is what shows that the transformation comes before
    // the match is announced.
    board.dispatcher.AddEventListener(BoardObjectsTransformedEvent::TRANSFORMED,
                                      [&order](const Flash::Event&) { order.push_back("TRANSFORMED"); });
    board.dispatcher.AddEventListener(MatchedEvent::MATCHED,
                                      [&order](const Flash::Event&) { order.push_back("MATCHED"); });
    std::vector<std::vector<unsigned int>> collected;
    board.Record<BoardObjectsCollectedEvent, std::vector<unsigned int>>(
        BoardObjectsCollectedEvent::COLLECTED, collected,
        [](const BoardObjectsCollectedEvent& event)
        {
            std::vector<unsigned int> types;
            for (const SP<BoardObjectFacet>& object : event.boardObjects)
                types.push_back(object->GetTypeId());
            return types;
        });

    board.Board().RemoveMatchedItems();

    ASSERT_EQ(board.transformed.size(), 1u);
    // Two new objects for three cells: the transformer itself is not replaced.
    EXPECT_EQ(board.transformed[0].createdTypes, (std::vector<unsigned int>{4, 4}));
    EXPECT_EQ(board.transformed[0].replacedIds, 2u);
    EXPECT_EQ(order, (std::vector<std::string>{"TRANSFORMED", "MATCHED"}));
    ASSERT_EQ(collected.size(), 1u);
    // The collected objects are the replacements, not the original crops, with the transformer
    // still between them.
    EXPECT_EQ(collected[0], (std::vector<unsigned int>{4, TURNS_MATCH, 4}));
    EXPECT_EQ(board.ToText(), "...\nbcb\n");
    EXPECT_TRUE(board.Board().GetBoardObjectByInstanceId(replacedLeft).IsNull());
}

// Each column of the row acts once as the trigger. Columns 0 and 2 hold crops and end as type 4;
// column 1 holds the transformer, which keeps both its type and the role.
TEST(MatchTransformation, TriggerRolePassesToTheReplacement)
{
    struct SCase
    {
        unsigned int triggerColumn;
        unsigned int expectedType;
    };
    const SCase cases[] = {{0, 4}, {1, TURNS_MATCH}, {2, 4}};
    for (const SCase& example : cases)
    {
        TransformBoard board;
        board.Load("aTa\n");
        CVector<SP<MatchableFacet>> items;
        for (unsigned int column = 0; column < 3; ++column)
            items.PushBack(board.MatchableAt(column, 0));
        CVector<SP<Match>> matches;
        // Built by hand instead of found by the board, because here the test has to choose the
        // trigger.
        matches.PushBack(SP<Match>(new Match(items, board.MatchableAt(example.triggerColumn, 0))));
        TransformBoardObjectDueToMatchHelper helper(board.locator);

        const CVector<SP<Match>> result = helper.GetUpdatedMatchesAndDoTransformationIfMatchHasTransformerFacet(
            matches, board.Board(), board.kinds.factory);

        ASSERT_EQ(result.GetSize(), 1);
        const SP<MatchableFacet> trigger = result[0]->GetTriggerMatchable();
        // The role has to stay in the same cell even though the object there is a new one.
        EXPECT_EQ(TextBoard::Cell(trigger), std::to_string(example.triggerColumn) + ",0");
        EXPECT_EQ(trigger->GetTypeId(), example.expectedType);
        EXPECT_EQ(board.TypesAt(example.triggerColumn, 0), std::vector<unsigned int>{example.expectedType});
    }
}

// One board has a transformer whose target is 0, the other has no transformer at all.
TEST(MatchTransformation, MatchesWithoutATargetStayAsTheyAre)
{
    const char* boards[] = {"aUa\nbcb\n", "aaa\nbcb\n"};
    for (const char* layout : boards)
    {
        TransformBoard board;
        board.Load(layout);
        TransformBoardObjectDueToMatchHelper helper(board.locator);
        const CVector<SP<Match>> matches = board.Board().GetMatches();

        const CVector<SP<Match>> result = helper.GetUpdatedMatchesAndDoTransformationIfMatchHasTransformerFacet(
            matches, board.Board(), board.kinds.factory);

        ASSERT_EQ(result.GetSize(), 1) << layout;
        // Compares addresses: an unchanged match is handed back as the same object, not as an
        // equal copy.
        EXPECT_EQ(result[0].Get(), matches[0].Get()) << layout;
        EXPECT_TRUE(board.transformed.empty()) << layout;
        EXPECT_EQ(board.ToText(), layout);
    }
}

TEST(TileShareTransformation, ObjectsOfMappedTypesInTheTransformersCellsAreReplaced)
{
    struct SCase
    {
        const char* name;
        const char* before;
        const char* after;
        std::vector<unsigned int> createdTypes;
    };
    // In "2V" neither the crop 2 nor the lone transformer is a mapped type, so nothing happens.
    // "13" has a transformer in each cell, yet a single event reports both changes, in cell order.
    const SCase cases[] = {
        {"one cell", "1b\n", "2b\n", {2}},
        {"nothing mapped", "2V\n", "2V\n", {}},
        {"two transformers, one event", "13\n", "24\n", {2, 4}},
        {"a transformer of a mapped type turns itself", "W.\n", "L.\n", {TextBoard::LOCK}},
    };
    for (const SCase& example : cases)
    {
        TransformBoard board;
        board.Load(example.before);
        board.Board();
        board.locator
            .RegisterSingleton<TransformBoardObjectDueToTileShareHelper, TransformBoardObjectDueToTileShareHelper>();

        board.locator.Resolve<TransformBoardObjectDueToTileShareHelper>()
            ->CheckForAndExecuteTransformationsIfTransformationsExist(board.Transformers());

        EXPECT_EQ(board.ToText(), example.after) << example.name;
        // With nothing to turn there must be no event at all, rather than one with empty lists.
        if (example.createdTypes.empty())
        {
            EXPECT_TRUE(board.transformed.empty()) << example.name;
            continue;
        }
        ASSERT_EQ(board.transformed.size(), 1u) << example.name;
        EXPECT_EQ(board.transformed[0].createdTypes, example.createdTypes) << example.name;
        // Each created object replaces exactly one, so both counts agree.
        EXPECT_EQ(board.transformed[0].replacedIds, example.createdTypes.size()) << example.name;
    }
}
