/*
 * Tests the counting towards a level's item targets, with the level given as JSON. Reset builds
 * the progress entries from the level, increases and queries go by type id to the first entry of
 * that type, and an accepted increase sends an event. Saving writes the entries in order, and
 * loading reads them by position into the entries that Reset has made. Small helpers record the
 * events as pairs and take a model through JSON text and back.
 */
#include "genericswitcher/model/ItemTargetProgressModel.h"

#include "coretest/LogCapture.h"
#include "genericswitcher/event/ItemTargetProgressUpdatedEvent.h"
#include "genericswitcher/model/ItemTarget.h"
#include "genericswitcher/model/ItemTargetProgress.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "wexmoorswitchertest/LevelTestContext.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace GenericSwitcher;

namespace
{
// Onions twice (the second target is never reached by type), then carrots.
const char* const LEVEL = R"({"numberOfTurns": 20, "spawnableItems": [1, 2, 3],
    "itemTargets": [{"type": 3, "amount": 8}, {"type": 3, "amount": 2}, {"type": 2, "amount": 5}],
    "boardState": [], "gameMode": "classic"})";

typedef std::pair<int, int> Update; // type id, progress amount

// Records the total after each change, not the amount added. The numbers are copied out during the
// event, so later increases do not alter the list.
void Watch(LevelTestContext& context, std::vector<Update>& updates)
{
    context.Record<ItemTargetProgressUpdatedEvent, Update>(
        ItemTargetProgressUpdatedEvent::UPDATED, updates,
        [](const ItemTargetProgressUpdatedEvent& event)
        { return Update(event.progress->GetItemTarget()->GetTypeId(), event.progress->GetProgressAmount()); });
}

std::string Save(const IModel& model)
{
    Json::CJsonNode node(Json::CJsonNode::JSON_OBJECT);
    model.ToJsonObject(node);
    return Json::CJsonEncoder::Encode(node);
}

void Load(IModel& model, const std::string& text)
{
    Json::CJsonParser parser;
    Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    // Needs a function that returns void. On failure only Load is left and the test goes on.
    ASSERT_NE(parser.GetRoot(), nullptr);
    model.FromJsonObject(*parser.GetRoot());
}
} // namespace

TEST(ItemTargetProgressModel, CountsTowardsTheFirstTargetOfATypeUntilAllAreHit)
{
    LevelTestContext context(LEVEL);
    ItemTargetProgressModel model(context.locator);
    std::vector<Update> updates;
    Watch(context, updates);
    // Construction alone makes no entries. Reset does, and it sends no event for them.
    EXPECT_EQ(model.GetItemTargetProgresses().GetSize(), 0);
    model.Reset();
    EXPECT_TRUE(updates.empty());
    ASSERT_EQ(model.GetItemTargetProgresses().GetSize(), 3);

    // type, amount added; then whether the onion and carrot targets are hit and all of them.
    const struct
    {
        unsigned int typeId;
        int amount;
        int onions;
        int carrots;
        // False in all five rows, even in the fourth with 10 of 8 onions and 5 of 5 carrots,
        // because the second onion target stays at 0 of 2 and counts as open.
        bool allHit;
    } steps[] = {
        {3, 0, 0, 0, false},                        // an increase by 0 is announced too
        {3, 5, 5, 0, false},   {2, 5, 5, 5, false}, // carrots hit
        {3, 5, 10, 5, false}, // onions past their amount keep counting; the second onion target never moves
        {2, -1, 10, 4, false},
    };
    for (const auto& step : steps)
    {
        model.IncreaseItemTargetProgress(step.typeId, step.amount);
        EXPECT_EQ(model.GetItemTargetProgressAmount(3), step.onions);
        EXPECT_EQ(model.GetItemTargetProgressAmount(2), step.carrots);
        EXPECT_EQ(model.HasAllItemTargetsBeenHit(), step.allHit);
    }
    // One event per call, even for an increase by 0 or by -1. The last step takes the carrots from
    // 5 to 4, so a target that was hit can become open again.
    EXPECT_EQ(updates, (std::vector<Update>{{3, 0}, {3, 5}, {2, 5}, {3, 10}, {2, 4}}));
    EXPECT_TRUE(model.GetItemTargetProgress(3)->HasBeenHit());
    EXPECT_EQ(model.GetItemTargetProgressTarget(3), 8u);
    // Entries keep the level's order, so index 1 is the second onion target.
    EXPECT_EQ(model.GetItemTargetProgresses()[1]->GetProgressAmount(), 0);

    model.Reset();
    EXPECT_EQ(model.GetItemTargetProgressAmount(3), 0);
    EXPECT_FALSE(model.GetItemTargetProgress(3)->HasBeenHit());
    // Still five: Reset puts the amounts back to 0 without an event.
    EXPECT_EQ(updates.size(), 5u);
}

TEST(ItemTargetProgressModel, TypesWithoutATargetAnswerEmptyAndChangeNothing)
{
    LevelTestContext context(LEVEL);
    ItemTargetProgressModel model(context.locator);
    model.Reset();
    std::vector<Update> updates;
    Watch(context, updates);
    LogCapture capture;
    // An unknown type gives a null pointer, which a caller has to check before using it, while the
    // amount queries below answer 0.
    EXPECT_TRUE(model.GetItemTargetProgress(9).IsNull());
    EXPECT_FALSE(model.HasItemTarget(9));
    EXPECT_EQ(model.GetItemTargetProgressAmount(9), 0);
    EXPECT_EQ(model.GetItemTargetProgressTarget(9), 0u);
    model.IncreaseItemTargetProgress(9, 4);
    EXPECT_TRUE(updates.empty());
    // The capture spans the queries too, so this check does not tell which of the calls wrote the
    // message.
    EXPECT_TRUE(capture.Contains("no item target of type 9"));
}

TEST(ItemTargetProgressModel, ALevelWithoutTargetsHasHitThemAll)
{
    LevelTestContext context(
        R"({"numberOfTurns": 5, "spawnableItems": [1], "itemTargets": [{"type": 1, "amount": 0}], "boardState": [], "gameMode": "classic"})");
    ItemTargetProgressModel model(context.locator);
    model.Reset();
    // The level's only target asks for an amount of 0 and gets no progress entry. With no entry
    // left open, all targets count as hit.
    EXPECT_EQ(model.GetItemTargetProgresses().GetSize(), 0);
    EXPECT_TRUE(model.HasAllItemTargetsBeenHit());
}

TEST(ItemTargetProgress, IsHitFromItsAmountOnAndNeverBelowZero)
{
    const struct
    {
        int progress;
        unsigned int amount;
        // A target is hit when the progress is not negative and has reached the amount. The cases
        // with -1 matter because the amount is unsigned: in a plain comparison -1 would turn into
        // a huge number and pass for a hit, against 8 as well as against 0.
        bool hit;
    } cases[] = {{0, 8, false}, {7, 8, false},  {8, 8, true},  {10, 8, true},
                 {0, 0, true},  {-1, 8, false}, {-1, 0, false}};
    for (const auto& c : cases)
    {
        ItemTargetProgress progress(SP<ItemTarget>(new ItemTarget(1, c.amount)));
        // A new progress starts at 0, so one increase sets the value under test.
        progress.IncreaseProgressAmount(c.progress);
        EXPECT_EQ(progress.HasBeenHit(), c.hit) << c.progress << " of " << c.amount;
    }
}

TEST(ItemTargetProgressModel, SavedProgressIsReadBackAndAnnounced)
{
    LevelTestContext context(LEVEL);
    ItemTargetProgressModel model(context.locator);
    model.Reset();
    model.IncreaseItemTargetProgress(3, 6);
    model.IncreaseItemTargetProgress(2, 1);
    const std::string saved = Save(model);
    // The whole text is fixed, with the order of its members. Both onion entries have type 3, so
    // the list has to keep their order for each amount to return to its own target.
    EXPECT_EQ(
        saved,
        R"({"itemTargetProgresses":[{"progressAmount":6,"itemTarget":{"typeId":3,"amount":8}},)"
        R"({"progressAmount":0,"itemTarget":{"typeId":3,"amount":2}},{"progressAmount":1,"itemTarget":{"typeId":2,"amount":5}}]})");

    // A separate context with its own dispatcher, so the events recorded below come from the
    // restored model alone.
    LevelTestContext other(LEVEL);
    ItemTargetProgressModel restored(other.locator);
    restored.Reset();
    std::vector<Update> updates;
    Watch(other, updates);
    Load(restored, saved);
    EXPECT_EQ(Save(restored), saved);
    // One event per entry, including the second onion target, whose amount of 0 did not change.
    EXPECT_EQ(updates, (std::vector<Update>{{3, 6}, {3, 0}, {2, 1}}));
}

TEST(ItemTargetProgressModel, DamagedSavedProgressKeepsWhatItCannotRead)
{
    const struct
    {
        const char* what;
        const char* saved;
        // The amounts start at 4, 0 and 1. An entry without an element in the list keeps its
        // amount, while an element that is no object, or whose amount is no number, leaves 0: in
        // the last case 4 becomes 0. If there is an array, all three entries are announced, even
        // those it does not reach; without one, none is.
        std::vector<int> amounts;
        int announced;
    } cases[] = {
        {"member missing", R"({})", {4, 0, 1}, 0},
        {"member not an array", R"({"itemTargetProgresses": 3})", {4, 0, 1}, 0},
        {"shorter list", R"({"itemTargetProgresses": [{"progressAmount": 2}]})", {2, 0, 1}, 3},
        {"element not an object",
         R"({"itemTargetProgresses": [7, {"progressAmount": "x"}, {"progressAmount": 5}]})",
         {0, 0, 5},
         3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        LevelTestContext context(LEVEL);
        ItemTargetProgressModel model(context.locator);
        model.Reset();
        model.IncreaseItemTargetProgress(3, 4);
        model.IncreaseItemTargetProgress(2, 1);
        int announced = 0;
        // Counting starts after the two increases, so only the events of Load are included.
        context.Count(ItemTargetProgressUpdatedEvent::UPDATED, announced);
        LogCapture capture;
        Load(model, c.saved);
        std::vector<int> amounts;
        for (const SP<ItemTargetProgress>& progress : model.GetItemTargetProgresses())
            amounts.push_back(progress->GetProgressAmount());
        EXPECT_EQ(amounts, c.amounts);
        EXPECT_EQ(announced, c.announced);
        // The targets themselves are only replaced by a target object.
        EXPECT_EQ(model.GetItemTargetProgresses()[0]->GetItemTarget()->GetAmount(), 8u);
    }
}
