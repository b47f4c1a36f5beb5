/*
 * Checks which entities each facet class accepts and what a facet reports once it is built on one.
 * The tests register JSON descriptions in a TestEntityKinds under numeric type ids, make entities
 * from those ids, then either ask a facet's static EntityConformsToFacet or construct the facet
 * and read it. A table drives the conformance test for facets that share one rule, while view and
 * tunnel facets have tests of their own. A kind has to be added before an entity of it is made, so
 * each test asserts on Add first.
 */
#include "genericswitcher/model/facet/AffectedByBoosterFacet.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/facet/CollectibleFacet.h"
#include "genericswitcher/model/facet/CollectionPointFacet.h"
#include "genericswitcher/model/facet/CollectionScoreFacet.h"
#include "genericswitcher/model/facet/DestructibleFacet.h"
#include "genericswitcher/model/facet/EmptySpaceViewFacet.h"
#include "genericswitcher/model/facet/GravityFacet.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/facet/PathBlockingFacet.h"
#include "genericswitcher/model/facet/RemovableFacet.h"
#include "genericswitcher/model/facet/SpawnerFacet.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "genericswitcher/model/facet/TileShareFacet.h"
#include "genericswitcher/model/facet/TransformerFacet.h"
#include "genericswitcher/model/facet/TunnelFacet.h"
#include "genericswitcher/model/facet/ViewFacet.h"
#include "wexmoorswitchertest/TestEntityKinds.h"

#include <gtest/gtest.h>

#include <string>

using namespace GenericSwitcher;

namespace
{
// A plain function pointer is enough because EntityConformsToFacet is static in the facets listed
// below.
typedef bool (*FConforms)(const SP<Entity>&);

struct SKind
{
    const char* name;
    // Spliced with settings into the JSON as the component's entry; name serves failure messages
    // only.
    const char* key;
    const char* settings;
    FConforms conforms;
};

// View, board-object and tunnel facets are absent: a view conforms without a cell, a board object
// has no component beyond the two common ones, and the tunnel component is built in code in its
// own test.
const SKind KINDS[] = {
    {"AffectedByBoosterFacet", "affectedByBoosters", "{}", &AffectedByBoosterFacet::EntityConformsToFacet},
    {"CollectibleFacet", "collectible", "{}", &CollectibleFacet::EntityConformsToFacet},
    {"CollectionPointFacet", "collectionPoint", "{}", &CollectionPointFacet::EntityConformsToFacet},
    {"CollectionScoreFacet", "collectionScore", R"({"scorePerItem": 5, "onlyAwardScoreIfItemTarget": true})",
     &CollectionScoreFacet::EntityConformsToFacet},
    {"DestructibleFacet", "destructible", "{}", &DestructibleFacet::EntityConformsToFacet},
    {"EmptySpaceViewFacet", "emptySpaceView", "{}", &EmptySpaceViewFacet::EntityConformsToFacet},
    {"GravityFacet", "gravity", "{}", &GravityFacet::EntityConformsToFacet},
    {"MatchableFacet", "matchable", R"({"color": 1})", &MatchableFacet::EntityConformsToFacet},
    {"PathBlockingFacet", "pathBlocking", "{}", &PathBlockingFacet::EntityConformsToFacet},
    {"RemovableFacet", "removable", "{}", &RemovableFacet::EntityConformsToFacet},
    {"SpawnerFacet", "spawner", "{}", &SpawnerFacet::EntityConformsToFacet},
    {"SwappableFacet", "swappable", "{}", &SwappableFacet::EntityConformsToFacet},
    {"TileShareFacet", "tileShare", "{}", &TileShareFacet::EntityConformsToFacet},
    {"TransformerFacet", "transformer", "{}", &TransformerFacet::EntityConformsToFacet},
};
} // namespace

TEST(FacetKinds, EachKindNeedsItsComponentAndABoardObject)
{
    for (const SKind& kind : KINDS)
    {
        // For the matchable row this gives "matchable": {"color": 1}, ready to be placed among the
        // other members of an object.
        const std::string entry = std::string("\"") + kind.key + "\": " + kind.settings;
        // A new registry for each row lets the ids 1 to 4 be used again.
        TestEntityKinds kinds;
        // Kind 1 has all three parts and each of the next three lacks exactly one, so a wrong
        // answer points at the part that was not checked.
        ASSERT_TRUE(kinds.Add(1, ("{\"instanceId\": {}, \"tileCoordinates\": {}, " + entry + "}").c_str()))
            << kind.name;
        ASSERT_TRUE(kinds.Add(2, ("{\"instanceId\": {}, " + entry + "}").c_str())) << kind.name;
        ASSERT_TRUE(kinds.Add(3, ("{\"tileCoordinates\": {}, " + entry + "}").c_str())) << kind.name;
        ASSERT_TRUE(kinds.Add(4, R"({"instanceId": {}, "tileCoordinates": {}})")) << kind.name;

        EXPECT_TRUE(kind.conforms(kinds.Make(1))) << kind.name;
        EXPECT_FALSE(kind.conforms(kinds.Make(2))) << kind.name << " without a cell";
        EXPECT_FALSE(kind.conforms(kinds.Make(3))) << kind.name << " without an instance id";
        EXPECT_FALSE(kind.conforms(kinds.Make(4))) << kind.name << " without its component";
        // An empty pointer has to give false, not be dereferenced.
        EXPECT_FALSE(kind.conforms(SP<Entity>())) << kind.name << " for no entity";
    }
}

TEST(FacetKinds, AViewNeedsNoCell)
{
    TestEntityKinds kinds;
    // Neither instanceId nor tileCoordinates is given, so the same entity must pass as a view and
    // fail as a board object.
    ASSERT_TRUE(kinds.Add(1, R"({"view": {"elements": [{"movieClipId": "a"}]}})"));
    SP<Entity> entity = kinds.Make(1);
    EXPECT_TRUE(ViewFacet::EntityConformsToFacet(entity));
    EXPECT_FALSE(BoardObjectFacet::EntityConformsToFacet(entity));
    EXPECT_FALSE(ViewFacet::EntityConformsToFacet(SP<Entity>()));
    EXPECT_FALSE(ViewFacet(entity).GetViewComponent().IsNull());
}

TEST(FacetKinds, MatchingComparesTheColoursOfTheTypesOnly)
{
    TestEntityKinds kinds;
    const char* const crop = R"({"instanceId": {}, "tileCoordinates": {}, "matchable": {"color": 3}})";
    ASSERT_TRUE(kinds.Add(1, crop));
    // The same description under a second id: a different type with an equal colour.
    ASSERT_TRUE(kinds.Add(2, crop));
    ASSERT_TRUE(kinds.Add(3, R"({"instanceId": {}, "tileCoordinates": {}, "matchable": {"color": 4}})"));
    MatchableFacet a(kinds.Make(1));
    // A second entity of type 1, so a match between a and b cannot rest on their being the same
    // entity.
    MatchableFacet b(kinds.Make(1));
    MatchableFacet sameColour(kinds.Make(2));
    MatchableFacet other(kinds.Make(3));
    EXPECT_TRUE(a.CanBeMatchedWith(b));
    EXPECT_TRUE(a.CanBeMatchedWith(sameColour));
    EXPECT_FALSE(a.CanBeMatchedWith(other));
    // Asked from both sides, since the comparison must not depend on which facet is the receiver.
    EXPECT_FALSE(other.CanBeMatchedWith(a));
}

TEST(FacetKinds, CellComparisons)
{
    TestEntityKinds kinds;
    ASSERT_TRUE(kinds.Add(1, R"({"instanceId": {}, "tileCoordinates": {}})"));
    SP<BoardObjectFacet> a = kinds.MakeAt(1, 3, 4);
    SP<BoardObjectFacet> b = kinds.MakeAt(1, 3, 4);
    // Column and row exchanged, which would expose a comparison that mixes the two up.
    SP<BoardObjectFacet> c = kinds.MakeAt(1, 4, 3);
    EXPECT_TRUE(a->HasSameTileCoordinatesAs(b));
    EXPECT_FALSE(a->HasSameTileCoordinatesAs(c));
    EXPECT_FALSE(a->HasSameTileCoordinatesAs(SP<BoardObjectFacet>()));
    EXPECT_TRUE(a->HasTileCoordinatesColumnAndRow(3, 4));
    EXPECT_FALSE(a->HasTileCoordinatesColumnAndRow(4, 3));
    // Same type and same cell, yet two separate entities: identity is not judged by position.
    EXPECT_FALSE(a->ReferencesSameEntityAs(*b));
    EXPECT_EQ(a->GetTypeId(), 1u);
}

TEST(FacetKinds, OperationsReadTheSharedDescription)
{
    TestEntityKinds kinds;
    // Some settings are left out on purpose, so the checks cover both values that were read and
    // the defaults for those not given.
    ASSERT_TRUE(kinds.Add(1, R"({"instanceId": {}, "tileCoordinates": {},
        "collectionScore": {"scorePerItem": 5, "onlyAwardScoreIfItemTarget": true},
        "removable": {"removeEffectClassNames": ["Splash"]},
        "swappable": {"validSwapEffectIds": [2]},
        "tileShare": {"followObjectFromTile": true, "preventsObjectRemoval": true}})"));
    SP<Entity> entity = kinds.Make(1);

    CollectionScoreFacet score(entity);
    EXPECT_EQ(score.GetScorePerItem(), 5);
    EXPECT_TRUE(score.GetOnlyAwardScoreIfItemTarget());

    RemovableFacet removable(entity);
    EXPECT_TRUE(removable.HasRemoveEffectClasses());
    EXPECT_STREQ(removable.GetRemoveEffectClassNames()[0].Get(), "Splash");

    SwappableFacet swappable(entity);
    // Only validSwapEffectIds was given; the two other lists must count as having nothing in them.
    EXPECT_FALSE(swappable.HasSwapEffectClasses());
    EXPECT_TRUE(swappable.HasValidSwapEffectIds());
    EXPECT_FALSE(swappable.HasInvalidSwapEffectIds());
    EXPECT_EQ(swappable.GetValidSwapEffectIds()[0], 2u);

    TileShareFacet share(entity);
    // The two tileShare flags missing from the description must read as false, beside the two set
    // to true.
    EXPECT_FALSE(share.DoesLockObjectInTile());
    EXPECT_TRUE(share.DoesFollowObjectFromTile());
    EXPECT_FALSE(share.PreventsMatchesAtTile());
    EXPECT_TRUE(share.PreventsObjectRemoval());
}

TEST(FacetKinds, TunnelEndsReadTheirSharedRecord)
{
    TestEntityKinds kinds;
    ASSERT_TRUE(kinds.Add(1, R"({"instanceId": {}, "tileCoordinates": {}})"));
    // The direction sits in the shared record, while the connection id 12 is passed to the
    // component itself; the facet has to read from both places.
    SP<TunnelComponent::SSharedData> entrance(new TunnelComponent::SSharedData());
    entrance->isEntrance = true;
    SP<Entity> entity = kinds.Make(1);
    // The kind has no tunnel entry, so the component must be attached before the entity can
    // conform.
    entity->AddComponent(SP<AbstractComponent>(new TunnelComponent(entrance, 12)));
    ASSERT_TRUE(TunnelFacet::EntityConformsToFacet(entity));
    TunnelFacet tunnel(entity);
    EXPECT_TRUE(tunnel.IsEntrance());
    EXPECT_EQ(tunnel.GetConnectionId(), 12u);
}
