/*
 * Covers the entity as a container of components and as something that can be saved and restored.
 * Components are kept in the order they were added, empty ones included, and are looked up by
 * exact class, with the first match winning. The lookup tests vary the number of classes, the
 * number of components and their positions. The state tests write an entity to JSON, where
 * components with state come in order and the id last, and read it back into a fresh entity made
 * from the same kind.
 */
#include "genericswitcher/entity/Entity.h"

#include "genericswitcher/model/component/DestructibleComponent.h"
#include "genericswitcher/model/component/GravityComponent.h"
#include "genericswitcher/model/component/InstanceIdComponent.h"
#include "genericswitcher/model/component/MatchableComponent.h"
#include "genericswitcher/model/component/SpawnerComponent.h"
#include "genericswitcher/model/component/TileCoordinatesComponent.h"
#include "json/CJsonEncoder.h"
#include "wexmoorswitchertest/JsonTestDocument.h"
#include "wexmoorswitchertest/TestEntityKinds.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace GenericSwitcher;

namespace
{
// ToJsonObject fills a node supplied by the caller, so an empty object is made first. The encoded
// text has no spaces, and the expected strings in the tests are written to match that.
std::string StateText(const Entity& entity)
{
    Json::CJsonNode node(Json::CJsonNode::JSON_OBJECT);
    entity.ToJsonObject(node);
    return Json::CJsonEncoder::Encode(node);
}

// A component class derived from a registered kind: found only under its own class.
class SpecialGravityComponent : public GravityComponent
{
};
} // namespace

// The derived component is added first, so a lookup that accepted derived classes would return it
// for GravityComponent. The second plain gravity component is never the one returned, yet it still
// counts, which gives three.
TEST(Entity, ComponentsAreFoundByTheirExactClassOnly)
{
    Entity entity(4);
    SP<GravityComponent> gravity(new GravityComponent());
    SP<SpecialGravityComponent> special(new SpecialGravityComponent());
    entity.AddComponent(special);
    entity.AddComponent(gravity);
    entity.AddComponent(SP<GravityComponent>(new GravityComponent()));

    EXPECT_EQ(entity.GetId(), 4u);
    EXPECT_TRUE(entity.GetInterface<GravityComponent>() == gravity);
    EXPECT_TRUE(entity.GetInterface<SpecialGravityComponent>() == special);
    EXPECT_TRUE(entity.GetInterface<SpawnerComponent>().IsNull());
    EXPECT_EQ(entity.GetNumberOfComponents(), 3);
}

namespace
{
// Classes of their own, more of them than an entity has bits for.
template <int N>
class NumberedComponent : public AbstractComponent
{
};

// The fold over the comma operator runs from left to right, so the classes are added in ascending
// number order.
template <int... N>
void AddNumbered(Entity& entity, std::integer_sequence<int, N...>)
{
    (entity.AddComponent(SP<AbstractComponent>(new NumberedComponent<N>())), ...);
}

// Whether a numbered class is found as it should: on the entity that has every one, and on
// one that has the even ones only.
template <int N>
void ExpectFoundByClass(const Entity& all, const Entity& even)
{
    // Each number is asked for in three ways: HasInterface, GetInterface with a shared pointer and
    // PeekInterface with a plain one. They have to agree, both for classes that are present and
    // for those that are absent.
    EXPECT_TRUE(all.HasInterface<NumberedComponent<N>>()) << N;
    EXPECT_FALSE(all.GetInterface<NumberedComponent<N>>().IsNull()) << N;
    EXPECT_EQ(even.HasInterface<NumberedComponent<N>>(), N % 2 == 0) << N;
    EXPECT_EQ(even.PeekInterface<NumberedComponent<N>>() != nullptr, N % 2 == 0) << N;
    EXPECT_EQ(even.GetInterface<NumberedComponent<N>>().IsNull(), N % 2 != 0) << N;
}

// Spreads a sequence of numbers into one call of the overload above for each number.
template <int... N>
void ExpectFoundByClass(const Entity& all, const Entity& even, std::integer_sequence<int, N...>)
{
    (ExpectFoundByClass<N>(all, even), ...);
}

// Adds class 2 * N for each index N, so 50 indices give the classes 0, 2, 4 and so on up to 98.
template <int... N>
void AddEven(Entity& entity, std::integer_sequence<int, N...>)
{
    (entity.AddComponent(SP<AbstractComponent>(new NumberedComponent<2 * N>())), ...);
}
} // namespace

TEST(Entity, EveryComponentClassIsFoundHoweverManyClassesThereAre)
{
    // Should stay even. AddEven receives half of it, and with an odd value such as 101 the last
    // even class, 100, would never be added although the check expects it.
    constexpr int kClasses = 100;
    Entity all(1);
    Entity even(2);
    AddNumbered(all, std::make_integer_sequence<int, kClasses>());
    AddEven(even, std::make_integer_sequence<int, kClasses / 2>());
    // An empty component is no component of any class.
    even.AddComponent(SP<AbstractComponent>());
    ExpectFoundByClass(all, even, std::make_integer_sequence<int, kClasses>());
    // With a hundred other classes present, a class that was never added must still not be
    // reported as found.
    EXPECT_FALSE(all.HasInterface<GravityComponent>());
    EXPECT_EQ(all.PeekInterface<GravityComponent>(), nullptr);
}

// The reserved room is a hint and not a limit. With 0, 5 or 13 reserved the entity has to grow to
// reach 40, and with 40 it does not; order, keys and lookups must come out the same.
TEST(Entity, KeepsManyComponentsInOrderHoweverMuchRoomWasReserved)
{
    constexpr int kComponents = 40;
    for (int reserved : {0, 5, 13, kComponents})
    {
        // Declared outside the inner scope so that it outlives the entity. The reference counts
        // can then be checked once the entity has been destroyed.
        CVector<SP<AbstractComponent>> added;
        {
            Entity entity(3);
            entity.ReserveComponents(reserved);
            for (int i = 0; i < kComponents; ++i)
            {
                // Left empty when i is a multiple of 3. An empty component still takes a place and
                // is counted, which is why the total is the full 40.
                SP<AbstractComponent> component;
                if (i % 3 == 1)
                    component = SP<AbstractComponent>(new GravityComponent());
                else if (i % 3 == 2)
                    component = SP<AbstractComponent>(new SpawnerComponent());
                entity.AddComponent(component);
                added.PushBack(component);
            }
            ASSERT_EQ(entity.GetNumberOfComponents(), kComponents) << reserved;
            for (int i = 0; i < kComponents; ++i)
            {
                EXPECT_TRUE(entity.GetComponent(i) == added[i]) << reserved << " " << i;
                // The key of an empty place is 0; any other place has the identity of the object's
                // actual class.
                const ClassIdentity key = added[i].IsNull() ? 0 : DynamicClassIdentityOf(*added[i]);
                EXPECT_EQ(entity.GetComponentKey(i), key) << reserved << " " << i;
            }
            // Index 1 holds the first gravity component and index 2 the first spawner, so all
            // later ones of the same class must be passed over.
            EXPECT_TRUE(entity.GetInterface<GravityComponent>() == added[1]) << reserved;
            EXPECT_TRUE(entity.GetInterface<SpawnerComponent>() == added[2]) << reserved;
        }
        // The entity held each component once, and let go of all of them.
        for (int i = 0; i < kComponents; ++i)
            EXPECT_EQ(added[i].IsNull() ? 1 : added[i].GetReferenceCount(), 1) << reserved << " " << i;
    }
}

TEST(Entity, FirstComponentOfEachClassIsFoundWhereverItStands)
{
    // Places from the first to far past a byte's reach, each class with a later second one.
    constexpr int kComponents = 300;
    // The row {280, 120} puts gravity at 280 and 281 and spawners at 120, 150, 200 and 250. The
    // lookups must then answer with 280 and 120. The rows around 255 and 256 sit on both sides of
    // the largest value a byte can hold.
    const struct
    {
        int gravityAt;
        int spawnerAt;
    } cases[] = {{0, 2}, {7, 3}, {255, 254}, {256, 299}, {280, 120}};
    for (const auto& placed : cases)
    {
        Entity entity(5);
        CVector<SP<AbstractComponent>> added;
        for (int i = 0; i < kComponents; ++i)
        {
            SP<AbstractComponent> component;
            // Tested before the spawner condition, so a place meant for gravity is never given to
            // a spawner. Places that match neither condition stay empty.
            if (i == placed.gravityAt || i == placed.gravityAt + 1)
                component = SP<AbstractComponent>(new GravityComponent());
            else if (i == placed.spawnerAt || (i > placed.spawnerAt && i % 50 == 0))
                component = SP<AbstractComponent>(new SpawnerComponent());
            entity.AddComponent(component);
            added.PushBack(component);
        }
        const SP<AbstractComponent>& gravity = added[placed.gravityAt];
        const SP<AbstractComponent>& spawner = added[placed.spawnerAt];
        EXPECT_TRUE(entity.GetInterface<GravityComponent>() == gravity) << placed.gravityAt;
        EXPECT_EQ(entity.PeekInterface<GravityComponent>(), gravity.Get()) << placed.gravityAt;
        EXPECT_TRUE(entity.GetInterface<SpawnerComponent>() == spawner) << placed.spawnerAt;
        EXPECT_EQ(entity.PeekInterface<SpawnerComponent>(), spawner.Get()) << placed.spawnerAt;
        // No row adds this class, so the search has to come back with null after 300 places.
        EXPECT_EQ(entity.PeekInterface<MatchableComponent>(), nullptr);
    }
}

// Only differences are compared, because components made earlier in the same process have already
// used up ids. The three have to be constructed directly one after another, since any other
// instance made in between would take an id. The ids start no lower than 1.
TEST(InstanceIdComponent, EachNewOneTakesTheNextId)
{
    InstanceIdComponent first;
    InstanceIdComponent second;
    InstanceIdComponent third;
    EXPECT_GE(first.GetInstanceId(), 1u);
    EXPECT_EQ(second.GetInstanceId(), first.GetInstanceId() + 1);
    EXPECT_EQ(third.GetInstanceId(), first.GetInstanceId() + 2);
}

// These three kinds add nothing to the state. The instance id is not saved either, so an entity
// restored later does not get its old one back.
TEST(Entity, WithoutStatefulComponentsWritesOnlyItsId)
{
    TestEntityKinds kinds;
    ASSERT_TRUE(kinds.Add(9, R"({"instanceId": {}, "gravity": {}, "matchable": {"color": 1}})"));
    EXPECT_EQ(StateText(*kinds.Make(9)), R"({"id":9})");
}

// The two kinds hold the same components in a different order, and the state follows each kind's
// own order with the entity id at the end. The instanceId component leaves no trace wherever it
// stands.
TEST(Entity, StateListsComponentsInFileOrderThenId)
{
    TestEntityKinds kinds;
    ASSERT_TRUE(kinds.Add(7, R"({"instanceId": {}, "tileCoordinates": {}, "destructible": {"health": 3}})"));
    ASSERT_TRUE(kinds.Add(8, R"({"destructible": {"health": 3}, "instanceId": {}, "tileCoordinates": {}})"));
    SP<BoardObjectFacet> first = kinds.MakeAt(7, 2, 5);
    SP<BoardObjectFacet> second = kinds.MakeAt(8, 2, 5);
    EXPECT_EQ(
        StateText(*first->GetEntity()),
        R"({"TileCoordinatesComponent":{"tileCoordinates":{"column":2,"row":5}},"DestructibleComponent":{"currentHealth":3},"id":7})");
    EXPECT_EQ(
        StateText(*second->GetEntity()),
        R"({"DestructibleComponent":{"currentHealth":3},"TileCoordinatesComponent":{"tileCoordinates":{"column":2,"row":5}},"id":8})");
}

// The saved object is moved to column 6, row 1 and hit once, taking its health from 3 to 2. The
// new entity starts from the defaults, so matching text and values can only come from the state
// that was read.
TEST(Entity, StateReadBackRestoresCellAndHealth)
{
    TestEntityKinds kinds;
    ASSERT_TRUE(kinds.Add(7, R"({"instanceId": {}, "tileCoordinates": {}, "destructible": {"health": 3}})"));
    SP<BoardObjectFacet> saved = kinds.MakeAt(7, 6, 1);
    saved->GetEntity()->GetInterface<DestructibleComponent>()->DecreaseCurrentHealth();
    const std::string text = StateText(*saved->GetEntity());

    JsonTestDocument document(text.c_str());
    ASSERT_NE(document.Root(), nullptr);
    SP<Entity> restored = kinds.Make(7);
    restored->FromJsonObject(*document.Root());
    EXPECT_EQ(StateText(*restored), text);
    EXPECT_EQ(restored->GetInterface<TileCoordinatesComponent>()->GetTileCoordinates(), TileCoordinates(6, 1));
    EXPECT_EQ(restored->GetInterface<DestructibleComponent>()->GetCurrentHealth(), 2);
}

// A component whose member is absent keeps its values, but once the member is present, anything
// missing inside it reads as 0. With only column 4 given, the cell becomes (4, 0) and not (4, 1).
// A negative health is raised to 0.
TEST(Entity, MissingOrMistypedStateMembers)
{
    struct SCase
    {
        const char* state;
        unsigned int column;
        unsigned int row;
        int health;
    };
    const SCase cases[] = {
        // A member that is missing leaves the component as it was made.
        {R"({"id": 7})", 1, 1, 3},
        {R"({"TileCoordinatesComponent": {"tileCoordinates": {"column": 4}}, "id": 7})", 4, 0, 3},
        // Members of another type read as 0.
        {R"({"TileCoordinatesComponent": {"tileCoordinates": {"column": "4", "row": 2.5}},
             "DestructibleComponent": {"currentHealth": "2"}})",
         0, 0, 0},
        {R"({"DestructibleComponent": {"currentHealth": -4}})", 1, 1, 0},
    };
    TestEntityKinds kinds;
    ASSERT_TRUE(kinds.Add(7, R"({"instanceId": {}, "tileCoordinates": {}, "destructible": {"health": 3}})"));
    for (const SCase& c : cases)
    {
        JsonTestDocument document(c.state);
        ASSERT_NE(document.Root(), nullptr) << c.state;
        // A new object for each row, placed at (1, 1) so that a cell left untouched can be told
        // apart from one that was read as 0.
        SP<BoardObjectFacet> object = kinds.MakeAt(7, 1, 1);
        object->GetEntity()->FromJsonObject(*document.Root());
        EXPECT_EQ(object->GetTileCoordinates(), TileCoordinates(c.column, c.row)) << c.state;
        EXPECT_EQ(object->GetEntity()->GetInterface<DestructibleComponent>()->GetCurrentHealth(), c.health) << c.state;
    }
}

// The repeated "destructible" key is not merged: it makes two components, with health 3 and 5, at
// places 2 and 3. The state then holds two members of the same name, which have to be matched to
// the components in order. After one hit on the second, its health of 4 must return to place 3.
TEST(Entity, TwoStatefulComponentsOfOneKindEachReadBackTheirOwnState)
{
    TestEntityKinds kinds;
    ASSERT_TRUE(kinds.Add(7, R"({"instanceId": {}, "tileCoordinates": {}, "destructible": {"health": 3},
        "destructible": {"health": 5}})"));
    SP<BoardObjectFacet> saved = kinds.MakeAt(7, 0, 0);
    ASSERT_EQ(saved->GetEntity()->GetNumberOfComponents(), 4);
    // Fetched by position, since a lookup by class would return the first of the two.
    SP<DestructibleComponent> second = SP<DestructibleComponent>::StaticCast(saved->GetEntity()->GetComponent(3));
    second->DecreaseCurrentHealth();
    const std::string text = StateText(*saved->GetEntity());

    JsonTestDocument document(text.c_str());
    SP<Entity> restored = kinds.Make(7);
    restored->FromJsonObject(*document.Root());
    EXPECT_EQ(StateText(*restored), text);
    EXPECT_EQ(SP<DestructibleComponent>::StaticCast(restored->GetComponent(3))->GetCurrentHealth(), 4);
}
