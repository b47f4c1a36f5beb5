/*
 * Checks how board objects are made from descriptions in JSON and rebuilt from their saved state.
 * The kinds are added under a type number first, and the factory then builds an object from the
 * number and a cell, or from a saved node that carries the number as "id". Failures come back as
 * null pointers with an error in the log, so those tests capture the log around the call.
 */
#include "genericswitcher/entity/BoardObjectFactory.h"

#include "coretest/LogCapture.h"
#include "genericswitcher/model/component/DestructibleComponent.h"
#include "genericswitcher/model/component/MatchableComponent.h"
#include "json/CJsonEncoder.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorswitchertest/JsonTestDocument.h"
#include "wexmoorswitchertest/TestEntityKinds.h"

#include <gtest/gtest.h>

#include <string>

using namespace GenericSwitcher;

namespace
{
// Encodes the facet's saved state as text, so that two objects can be compared by one string.
std::string StateText(const Facet& facet)
{
    Json::CJsonNode node(Json::CJsonNode::JSON_OBJECT);
    facet.ToJsonObject(node);
    return Json::CJsonEncoder::Encode(node);
}

// A health of 2 leaves room for one hit: the object survives with 1, a value that a newly made one
// does not have.
const char* const CROP =
    R"({"instanceId": {}, "tileCoordinates": {}, "matchable": {"color": 2}, "destructible": {"health": 2}})";
} // namespace

TEST(BoardObjectFactory, ObjectsOfOneTypeShareDescriptionsButNotInstanceIds)
{
    TestEntityKinds kinds;
    ASSERT_TRUE(kinds.Add(5, CROP));
    SP<BoardObjectFacet> a = kinds.MakeAt(5, 1, 2);
    SP<BoardObjectFacet> b = kinds.MakeAt(5, 3, 4);
    ASSERT_FALSE(a.IsNull());
    ASSERT_FALSE(b.IsNull());
    EXPECT_EQ(a->GetTypeId(), 5u);
    EXPECT_EQ(a->GetTileCoordinates(), TileCoordinates(1, 2));
    EXPECT_EQ(b->GetTileCoordinates(), TileCoordinates(3, 4));
    EXPECT_NE(a->GetInstanceId(), b->GetInstanceId());
    // The description is the same for both objects, as it never differs within a type. The
    // destructible component is separate, since each object loses health on its own.
    EXPECT_TRUE(a->GetEntity()->GetInterface<MatchableComponent>()->GetDescription() ==
                b->GetEntity()->GetInterface<MatchableComponent>()->GetDescription());
    EXPECT_FALSE(a->GetEntity()->GetInterface<DestructibleComponent>() ==
                 b->GetEntity()->GetInterface<DestructibleComponent>());
}

TEST(BoardObjectFactory, UnknownOrIncompleteTypesGiveNoObject)
{
    TestEntityKinds kinds;
    ASSERT_TRUE(kinds.Add(5, CROP));
    // Lacks the instance id that a board object needs.
    ASSERT_TRUE(kinds.Add(6, R"({"tileCoordinates": {}, "gravity": {}})"));
    struct SCase
    {
        unsigned int id;
        const char* logged;
    };
    const SCase cases[] = {{4, "entity 4 has no description"}, {6, "entity 6 lacks"}};
    for (const SCase& c : cases)
    {
        // A capture for each case, so that the error count starts again at zero.
        LogCapture log;
        EXPECT_TRUE(kinds.MakeAt(c.id, 0, 0).IsNull()) << c.id;
        EXPECT_EQ(log.ErrorCount(), 1) << c.id;
        EXPECT_TRUE(log.Contains(c.logged)) << c.id;
    }
    LogCapture log;
    EXPECT_TRUE(kinds.Make(4).IsNull());
    // Kind 6 can still be made as a plain entity; only the demand for a board object turns it
    // down.
    EXPECT_FALSE(kinds.Make(6).IsNull());
}

TEST(BoardObjectFactory, SavedObjectIsRebuiltEqualWithAFreshInstanceId)
{
    TestEntityKinds kinds;
    ASSERT_TRUE(kinds.Add(5, CROP));
    SP<BoardObjectFacet> saved = kinds.MakeAt(5, 7, 3);
    // Health goes from 2 to 1, so a rebuild that merely used the description would be noticed.
    saved->GetEntity()->GetInterface<DestructibleComponent>()->DecreaseCurrentHealth();
    const std::string text = StateText(*saved);
    // Only what can differ between objects of a type is saved, besides the type's id. The colour
    // comes from the description again, and the instance id is left out, so the rebuilt object
    // gets a new one.
    EXPECT_EQ(
        text,
        R"({"TileCoordinatesComponent":{"tileCoordinates":{"column":7,"row":3}},"DestructibleComponent":{"currentHealth":1},"id":5})");

    JsonTestDocument document(text.c_str());
    ASSERT_NE(document.Root(), nullptr);
    SP<BoardObjectFacet> restored = kinds.factory.CreateBoardObjectFromFacetJsonObject(*document.Root());
    ASSERT_FALSE(restored.IsNull());
    EXPECT_EQ(StateText(*restored), text);
    EXPECT_NE(restored->GetInstanceId(), saved->GetInstanceId());
}

TEST(BoardObjectFactory, SavedObjectWithoutAnIntegerIdIsOfTypeZero)
{
    TestEntityKinds kinds;
    // Type 0 needs a description here, because a state with a text, a fraction or nothing for an
    // id falls back to it.
    ASSERT_TRUE(kinds.Add(0, R"({"instanceId": {}, "tileCoordinates": {}})"));
    const char* const states[] = {R"({"id": "5"})", R"({"id": 5.5})", R"({})"};
    for (const char* state : states)
    {
        JsonTestDocument document(state);
        SP<BoardObjectFacet> object = kinds.factory.CreateBoardObjectFromFacetJsonObject(*document.Root());
        ASSERT_FALSE(object.IsNull()) << state;
        EXPECT_EQ(object->GetTypeId(), 0u) << state;
    }

    TestEntityKinds withoutZero;
    LogCapture log;
    JsonTestDocument document(R"({"id": 9})");
    // With no kinds added there is nothing to build from: the result is null, with exactly one
    // error logged.
    EXPECT_TRUE(withoutZero.factory.CreateBoardObjectFromFacetJsonObject(*document.Root()).IsNull());
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(BoardObjectFactory, FindsTheDescriptionsThroughTheLocator)
{
    Robotlegs::ServiceLocator locator;
    EntityDescriptionsModel* model = new EntityDescriptionsModel();
    // Registered as unmanaged, so the locator does not delete the model; the test does so at the
    // end.
    locator.RegisterUnmanagedSingleton<EntityDescriptionsModel, EntityDescriptionsModel>(model);
    locator.RegisterSingleton<IBoardObjectFactory, BoardObjectFactory>();

    TestEntityKinds kinds;
    ASSERT_TRUE(kinds.Add(5, CROP));
    model->AddEntityDescription(kinds.model.GetEntityDescriptionByEntityId(5));
    IBoardObjectFactory* factory = locator.Resolve<IBoardObjectFactory>();
    ASSERT_NE(factory, nullptr);
    EXPECT_FALSE(factory->CreateBoardObject(5, TileCoordinates(0, 0)).IsNull());
    // Reset comes before the delete, so that the factory made by the locator does not outlast the
    // model it uses.
    locator.Reset();
    delete model;
}
