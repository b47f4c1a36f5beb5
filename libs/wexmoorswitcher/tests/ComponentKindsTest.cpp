#include "genericswitcher/model/component/AffectedByBoosterComponent.h"
#include "genericswitcher/model/component/DestructibleComponent.h"
#include "genericswitcher/model/component/MatchableComponent.h"
#include "genericswitcher/model/component/SwappableComponent.h"
#include "genericswitcher/model/component/TileCoordinatesComponent.h"
#include "genericswitcher/model/component/TileShareComponent.h"
#include "genericswitcher/model/component/TransformerComponent.h"
#include "genericswitcher/model/component/ViewComponent.h"
#include "genericswitcher/model/facet/AffectedByBoosterFacet.h"
#include "genericswitcher/model/facet/DestructibleFacet.h"
#include "genericswitcher/model/facet/ViewFacet.h"
#include "wexmoorswitchertest/TestEntityKinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace GenericSwitcher;

namespace
{
// Holds two members without the surrounding braces, so that Components can append more. It cannot
// be parsed on its own.
const char* const BOARD_OBJECT = R"("instanceId": {}, "tileCoordinates": {})";

// For the argument "gravity": {} this gives {"instanceId": {}, "tileCoordinates": {}, "gravity":
// {}}. The argument must hold at least one member, because an empty one would leave a trailing
// comma, which the entity reader refuses.
std::string Components(const char* extra) { return std::string("{") + BOARD_OBJECT + ", " + extra + "}"; }
} // namespace

// The smallest starting health is 1, so a destructible object never starts out dead. Zero,
// negative, missing and non-integer values all end up there, while 3 passes through unchanged.
TEST(DestructibleComponent, HealthBelowTwoBecomesOne)
{
    struct SCase
    {
        const char* settings;
        int health;
    };
    // The text "3" is not converted to a number; it counts as unusable and gives 1 like a missing
    // value.
    const SCase cases[] = {
        {R"({"health": 0})", 1}, {R"({"health": 1})", 1},   {R"({"health": -3})", 1},
        {R"({"health": 3})", 3}, {R"({"health": "3"})", 1}, {R"({})", 1},
    };
    for (const SCase& c : cases)
    {
        // A new set of kinds for each row lets every row use id 1 without meeting the description
        // of the row before.
        TestEntityKinds kinds;
        ASSERT_TRUE(kinds.Add(1, Components((std::string("\"destructible\": ") + c.settings).c_str()).c_str()))
            << c.settings;
        // The entity is a temporary here. The shared pointer keeps the component alive after this
        // statement.
        SP<DestructibleComponent> destructible = kinds.Make(1)->GetInterface<DestructibleComponent>();
        ASSERT_FALSE(destructible.IsNull()) << c.settings;
        // The limit is applied in the description, and the component starts from that limited
        // value, so both have to agree.
        EXPECT_EQ(destructible->GetDescription()->GetHealth(), c.health) << c.settings;
        EXPECT_EQ(destructible->GetCurrentHealth(), c.health) << c.settings;
    }
}

// With health 3 and three names, health 3 shows "full", 2 shows "cracked" and 1 shows "broken".
// The name is read before each hit, so the loop sees the stages in list order and the third hit
// brings the health to 0.
TEST(DestructibleComponent, HitsWalkTheStagesAndStopAtZero)
{
    TestEntityKinds kinds;
    ASSERT_TRUE(kinds.Add(1, Components(R"("destructible": {"health": 3, "fromOutline": true,
        "healthStageAnimationNames": ["full", "cracked", "broken"], "destructionSoundId": "crash"})")
                                 .c_str()));
    SP<Entity> entity = kinds.Make(1);
    DestructibleFacet facet(entity);
    EXPECT_TRUE(facet.GetFromOutline());
    // This setting is absent from the text above, so it reads as false and is not affected by
    // fromOutline being true.
    EXPECT_FALSE(facet.GetFromOwnCoordinates());
    EXPECT_TRUE(facet.HasHealthStageAnimationNames());
    EXPECT_STREQ(entity->GetInterface<DestructibleComponent>()->GetDescription()->GetDestructionSoundId().Get(),
                 "crash");

    const char* const stages[] = {"full", "cracked", "broken"};
    for (int hit = 0; hit < 3; ++hit)
    {
        EXPECT_FALSE(facet.IsDead()) << hit;
        EXPECT_STREQ(facet.GetCurrentHealthStageAnimationName().Get(), stages[hit]) << hit;
        facet.DecreaseCurrentHealth();
    }
    EXPECT_TRUE(facet.IsDead());
    // One hit more than the health allows. The health must stay at 0 instead of going to -1.
    facet.DecreaseCurrentHealth();
    EXPECT_EQ(entity->GetInterface<DestructibleComponent>()->GetCurrentHealth(), 0);
    // Past the last stage there is no name rather than a read past the list.
    EXPECT_STREQ(facet.GetCurrentHealthStageAnimationName().Get(), "");
}

// The description carries no position, so a new component reports column 0, row 0 until
// SetTileCoordinates is called. Code that needs a real cell has to place the object first.
TEST(TileCoordinatesComponent, StartsAtTheOriginUntilPlaced)
{
    TestEntityKinds kinds;
    ASSERT_TRUE(kinds.Add(1, Components(R"("gravity": {})").c_str()));
    SP<TileCoordinatesComponent> cell = kinds.Make(1)->GetInterface<TileCoordinatesComponent>();
    ASSERT_FALSE(cell.IsNull());
    EXPECT_EQ(cell->GetTileCoordinates(), TileCoordinates(0, 0));
    cell->SetTileCoordinates(TileCoordinates(4, 2));
    EXPECT_EQ(cell->GetTileCoordinates(), TileCoordinates(4, 2));
}

// Traced through the list: [1, 4] and [2, 5] add two entries, [1, 6] changes the value of key 1 to
// 6 without moving it, [3] and "x" are skipped, and ["a", 7] adds key 0 with value 7. Three
// entries remain, in the order 1, 2, 0.
TEST(TransformerComponent, LaterPairWithTheSameFromReplacesTheValueInPlace)
{
    TestEntityKinds kinds;
    ASSERT_TRUE(kinds.Add(
        1,
        Components(R"("transformer": {"transformationMap": [[1, 4], [2, 5], [1, 6], [3], "x", ["a", 7]]})").c_str()));
    SP<TransformerComponent> transformer = kinds.Make(1)->GetInterface<TransformerComponent>();
    ASSERT_FALSE(transformer.IsNull());
    // A reference into the settings, not a copy, so the transformer pointer has to stay in scope
    // while the map is read.
    const TransformerComponentDescriptionDTO::TransformationMap& map =
        transformer->GetDescription()->GetDescriptionDTO()->GetTransformationMap();
    ASSERT_EQ(map.GetSize(), 3);
    EXPECT_EQ(map.GetEntry(0).key, 1);
    EXPECT_EQ(map.GetEntry(0).value, 6);
    EXPECT_EQ(map.GetEntry(1).key, 2);
    // An entry that is not an integer reads as 0; pairs too short to hold both are skipped.
    EXPECT_EQ(map.GetEntry(2).key, 0);
    EXPECT_EQ(map.GetEntry(2).value, 7);
}

// Reading a list ends at the first element of the wrong type, and what came before is kept. ["A",
// 2, "C"] gives one name and [4, "x", 6] gives one id; the later "C" and 6 are lost. Each list is
// read by itself, so the good list between them still yields both its ids.
TEST(SwappableComponent, EachListStopsAtItsFirstWrongElement)
{
    TestEntityKinds kinds;
    ASSERT_TRUE(kinds.Add(1, Components(R"("swappable": {"swapEffectClassNames": ["A", 2, "C"],
        "validSwapEffectIds": [1, 2], "invalidSwapEffectIds": [4, "x", 6]})")
                                 .c_str()));
    SP<SwappableComponent> swappable = kinds.Make(1)->GetInterface<SwappableComponent>();
    ASSERT_FALSE(swappable.IsNull());
    const SP<SwappableComponentDescription>& description = swappable->GetDescription();
    ASSERT_EQ(description->GetSwapEffectClassNames().GetSize(), 1);
    EXPECT_STREQ(description->GetSwapEffectClassNames()[0].Get(), "A");
    EXPECT_EQ(description->GetValidSwapEffectIds().GetSize(), 2);
    ASSERT_EQ(description->GetInvalidSwapEffectIds().GetSize(), 1);
    EXPECT_EQ(description->GetInvalidSwapEffectIds()[0], 4u);
}

// Unlike the swap effect lists, this list does not stop at a wrong element. The 2 keeps its place
// as a text without content, so "C" is still found at index 2 and the size stays 3.
TEST(MatchableComponent, ColourAndEffectNamesWithEmptyTextForOtherElements)
{
    TestEntityKinds kinds;
    ASSERT_TRUE(
        kinds.Add(1, Components(R"("matchable": {"color": 4, "matchEffectClassNames": ["A", 2, "C"]})").c_str()));
    // Copies the shared pointer instead of binding a reference, because the entity and component
    // pointers it comes from are temporaries of this statement.
    const SP<MatchableComponentDescription> description =
        kinds.Make(1)->GetInterface<MatchableComponent>()->GetDescription();
    EXPECT_EQ(description->GetColor(), 4);
    ASSERT_EQ(description->GetMatchEffectClasses().GetSize(), 3);
    EXPECT_STREQ(description->GetMatchEffectClasses()[1].Get(), "");
    EXPECT_STREQ(description->GetMatchEffectClasses()[2].Get(), "C");
}

// Only a JSON true sets a flag. The number 1 is not taken as true, and the two flags that are not
// mentioned stay false as well.
TEST(TileShareComponent, FlagsDefaultToFalseAndMistypedOnesStayFalse)
{
    TestEntityKinds kinds;
    ASSERT_TRUE(
        kinds.Add(1, Components(R"("tileShare": {"lockObjectInTile": true, "preventsMatchesAtTile": 1})").c_str()));
    const SP<TileShareComponentDescription> description =
        kinds.Make(1)->GetInterface<TileShareComponent>()->GetDescription();
    EXPECT_TRUE(description->DoesLockObjectInTile());
    EXPECT_FALSE(description->DoesFollowObjectFromTile());
    EXPECT_FALSE(description->PreventsMatchesAtTile());
    EXPECT_FALSE(description->PreventsObjectRemoval());
}

// Ids are stored in 32 bits but asked for in 64. The value 2^32 + 3 has the same low 32 bits as
// the stored 3, so a comparison that cut it down first would wrongly match.
TEST(AffectedByBoosterComponent, OnlyIdsWithinThirtyTwoBitsMatch)
{
    TestEntityKinds kinds;
    ASSERT_TRUE(kinds.Add(1, Components(R"("affectedByBoosters": {"boosterIds": [3, "x", 7]})").c_str()));
    AffectedByBoosterFacet facet(kinds.Make(1));
    struct SCase
    {
        unsigned long long boosterId;
        bool affected;
    };
    // Id 0 matches because the element "x" is read as 0 and the list goes on to 7 after it.
    const SCase cases[] = {{3, true}, {7, true}, {0, true}, {5, false}, {(1ull << 32) + 3, false}};
    for (const SCase& c : cases)
        EXPECT_EQ(facet.isAffectedByBooster(c.boosterId), c.affected) << c.boosterId;
}

// An entry with a mistyped id, or one that is not an object at all, still produces an element. The
// element count and positions therefore stay in step with the settings list.
TEST(ViewComponent, OneElementPerEntryWithItsSceneId)
{
    TestEntityKinds kinds;
    ASSERT_TRUE(kinds.Add(
        1, Components(R"("view": {"elements": [{"movieClipId": "item_apple"}, {"movieClipId": 3}, 5]})").c_str()));
    SP<ViewComponent> view = kinds.Make(1)->GetInterface<ViewComponent>();
    ASSERT_EQ(view->GetElements().GetSize(), 3);
    EXPECT_EQ(view->GetElements()[0].GetDescription()->GetMovieClipId(), CStringId("item_apple"));
    EXPECT_EQ(view->GetElements()[1].GetDescription()->GetMovieClipId(), CStringId(""));
    EXPECT_EQ(view->GetElements()[2].GetDescription()->GetMovieClipId(), CStringId(""));
}

namespace
{
// Answers every request with a fresh number and records the ids it was asked for.
struct SAssetSource
{
    SP<int> CreateSceneObject(const CStringId& id)
    {
        // Recorded before the size is taken, so the first answer is 1 and each answer equals the
        // number of requests so far.
        requested.push_back(id);
        return SP<int>(new int(static_cast<int>(requested.size())));
    }
    // Keeps the ids in the order of the requests, repeats included.
    std::vector<CStringId> requested;
};
} // namespace

// Only the first element's id is passed to the source, and the source's pointer comes back
// unchanged. The second element, "x", must not show up in the recorded requests.
TEST(ViewComponent, SceneObjectIsTheAssetSourcesAnswerForTheFirstElement)
{
    TestEntityKinds kinds;
    ASSERT_TRUE(kinds.Add(
        1, Components(R"("view": {"elements": [{"movieClipId": "item_apple"}, {"movieClipId": "x"}]})").c_str()));
    ASSERT_TRUE(kinds.Add(2, Components(R"("view": {"elements": []})").c_str()));
    SAssetSource assets;
    // The facet accepts SAssetSource because it offers a CreateSceneObject taking an id; the
    // result has the pointer type that this source returns.
    SP<int> made = ViewFacet(kinds.Make(1)).CreateSceneObject(assets);
    ASSERT_FALSE(made.IsNull());
    EXPECT_EQ(1, *made);
    EXPECT_EQ(std::vector<CStringId>{CStringId("item_apple")}, assets.requested);

    // No element, or no view at all: nothing is asked for and nothing is made.
    EXPECT_TRUE(kinds.Make(2)->GetInterface<ViewComponent>()->CreateSceneObject(assets).IsNull());
    // Put together by hand because Components always adds a further member, and this kind needs to
    // have no view.
    ASSERT_TRUE(kinds.Add(3, (std::string("{") + BOARD_OBJECT + "}").c_str()));
    EXPECT_TRUE(ViewFacet(kinds.Make(3)).CreateSceneObject(assets).IsNull());
    // Still the single request from the first entity, which shows that the two calls above never
    // reached the source.
    EXPECT_EQ(1u, assets.requested.size());
}
