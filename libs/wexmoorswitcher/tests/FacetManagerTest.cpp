/*
 * Tests the per-type facet lists that a FacetManager keeps beside its entities, and the two ways
 * of taking entities out: RemoveEntityByFacet and RemoveEntitiesByFacets. A list is built when its
 * type is first asked for and is kept up to date by later adds and removals, so the moment a test
 * first asks for a list decides which of these paths it exercises. Lists are compared by entity
 * pointer and in order, with the tests holding the entities so that the pointers stay valid. The
 * last test covers the FacetUtils conversions, which need no manager.
 */
#include "genericswitcher/model/facet/FacetManager.h"

#include "genericswitcher/model/facet/GravityFacet.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/facet/SpawnerFacet.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "wexmoorswitchertest/TestEntityKinds.h"

#include <gtest/gtest.h>

#include <vector>

using namespace GenericSwitcher;

namespace
{
enum
{
    CROP = 1,
    ROCK = 2,
    SPAWNER = 3,
};

// GoogleTest makes a new fixture for each test, so kinds and manager start fresh every time. Tests
// that compare levels or loop over cases create their own managers and use the overloads that take
// one.
class FacetManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here keeps the test body from running. The three kinds overlap only
        // in being board objects: a crop is also matchable, swappable and falling, so one crop
        // appears in several lists at once.
        ASSERT_TRUE(kinds.Add(CROP, R"({"instanceId": {}, "tileCoordinates": {}, "matchable": {"color": 1},
            "swappable": {}, "gravity": {}})"));
        ASSERT_TRUE(kinds.Add(ROCK, R"({"instanceId": {}, "tileCoordinates": {}, "pathBlocking": {}})"));
        ASSERT_TRUE(kinds.Add(SPAWNER, R"({"instanceId": {}, "tileCoordinates": {}, "spawner": {}, "tileShare": {}})"));
    }

    SP<Entity> Add(unsigned int type, unsigned int column) { return Add(manager, type, column); }

    // Places the entity at the given column in row 0. The returned pointer lets the caller keep
    // the entity alive after a removal and compare against it.
    SP<Entity> Add(FacetManager& to, unsigned int type, unsigned int column)
    {
        SP<BoardObjectFacet> object = kinds.MakeAt(type, column, 0);
        to.AddEntity(object->GetEntity());
        return object->GetEntity();
    }

    template <typename T>
    std::vector<Entity*> EntitiesOf()
    {
        return EntitiesOf<T>(manager);
    }

    // Not a pure read: asking for a type for the first time builds its list. Tests call this
    // before a removal to have a list that the removal must update, and after it to see the
    // result.
    template <typename T>
    static std::vector<Entity*> EntitiesOf(FacetManager& of)
    {
        std::vector<Entity*> result;
        for (const SP<T>& facet : of.GetFacetTypeInstancesNonConst<T>())
            result.push_back(facet->GetEntity().Get());
        return result;
    }

    TestEntityKinds kinds;
    FacetManager manager;
};
} // namespace

TEST_F(FacetManagerTest, FirstRequestListsConformingEntitiesInAddingOrder)
{
    SP<Entity> a = Add(CROP, 0);
    Add(ROCK, 1);
    SP<Entity> c = Add(CROP, 2);
    SP<Entity> s = Add(SPAWNER, 3);
    // No list was asked for until now, so this one is built from entities already present: the
    // rock and the spawner are passed over and the two crops keep their order.
    EXPECT_EQ(EntitiesOf<MatchableFacet>(), (std::vector<Entity*>{a.Get(), c.Get()}));
    EXPECT_EQ(EntitiesOf<SpawnerFacet>(), (std::vector<Entity*>{s.Get()}));
    // All four entities have an instance id and a cell, so all are board objects.
    EXPECT_EQ(manager.GetFacetTypeInstancesNonConst<BoardObjectFacet>().GetSize(), 4);
}

TEST_F(FacetManagerTest, LaterEntitiesJoinOnlyTheListsTheyConformTo)
{
    SP<Entity> a = Add(CROP, 0);
    // Asking now creates both lists while the level holds one crop; the adds that follow must
    // reach lists that already exist.
    EXPECT_EQ(EntitiesOf<MatchableFacet>().size(), 1u);
    EXPECT_EQ(EntitiesOf<SpawnerFacet>().size(), 0u);
    SP<Entity> rock = Add(ROCK, 1);
    SP<Entity> b = Add(CROP, 2);
    EXPECT_EQ(EntitiesOf<MatchableFacet>(), (std::vector<Entity*>{a.Get(), b.Get()}));
    // The spawner list was created empty and must stay so, as neither the rock nor the new crop
    // conforms.
    EXPECT_EQ(EntitiesOf<SpawnerFacet>().size(), 0u);
    EXPECT_EQ(manager.GetEntities().GetSize(), 3);
}

TEST_F(FacetManagerTest, RemovingThroughAnyKindRemovesFromEveryList)
{
    enum EThrough
    {
        BOARD_OBJECT,
        MATCHABLE,
        GRAVITY,
    };
    const EThrough cases[] = {BOARD_OBJECT, MATCHABLE, GRAVITY};
    for (int i = 0; i < 3; ++i)
    {
        FacetManager level;
        std::vector<SP<Entity>> crops = {Add(level, CROP, 0), Add(level, CROP, 1), Add(level, CROP, 2)};
        // Built before the removal and never used to name the doomed entity, so it shows that a
        // removal reaches lists of other kinds. Lists first asked for after the removal are built
        // from what remains.
        level.GetFacetTypeInstancesNonConst<SwappableFacet>();
        // Removed: the first crop through its board-object facet, the second as a matchable,
        // the third as a falling object.
        switch (cases[i])
        {
        case BOARD_OBJECT:
            level.RemoveEntityByFacet(level.GetFacetTypeInstancesNonConst<BoardObjectFacet>()[0]);
            break;
        case MATCHABLE:
            level.RemoveEntityByFacet(level.GetFacetTypeInstancesNonConst<MatchableFacet>()[1]);
            break;
        case GRAVITY:
            level.RemoveEntityByFacet(level.GetFacetTypeInstancesNonConst<GravityFacet>()[2]);
            break;
        }

        // Case i dooms the crop at index i, so the expected list is every crop but that one. For
        // the matchable case, i = 1, crops 0 and 2 remain.
        std::vector<Entity*> expected;
        for (int k = 0; k < 3; ++k)
        {
            if (k != i)
                expected.push_back(crops[k].Get());
        }
        EXPECT_EQ(EntitiesOf<BoardObjectFacet>(level), expected) << i;
        EXPECT_EQ(EntitiesOf<MatchableFacet>(level), expected) << i;
        EXPECT_EQ(EntitiesOf<SwappableFacet>(level), expected) << i;
        EXPECT_EQ(EntitiesOf<GravityFacet>(level), expected) << i;
        EXPECT_EQ(level.GetEntities().GetSize(), 2) << i;
    }
}

TEST_F(FacetManagerTest, RemovingSeveralAtOnceKeepsTheOthersInOrderInEveryList)
{
    SP<Entity> a = Add(CROP, 0);
    SP<Entity> rock = Add(ROCK, 1);
    SP<Entity> b = Add(CROP, 2);
    SP<Entity> spawner = Add(SPAWNER, 3);
    SP<Entity> c = Add(CROP, 4);
    // Both lists exist before the removal, so it has to update them; the board-object list is only
    // asked for afterwards.
    EXPECT_EQ(EntitiesOf<MatchableFacet>().size(), 3u);
    EXPECT_EQ(EntitiesOf<SpawnerFacet>().size(), 1u);
    // Given out of order, one twice, with an empty facet and a stranger among them.
    CVector<SP<BoardObjectFacet>> doomed;
    doomed.PushBack(FacetUtils::CreateFacet<BoardObjectFacet>(c));
    doomed.PushBack(FacetUtils::CreateFacet<BoardObjectFacet>(rock));
    doomed.PushBack(SP<BoardObjectFacet>());
    doomed.PushBack(FacetUtils::CreateFacet<BoardObjectFacet>(a));
    doomed.PushBack(FacetUtils::CreateFacet<BoardObjectFacet>(kinds.Make(CROP)));
    doomed.PushBack(FacetUtils::CreateFacet<BoardObjectFacet>(c));
    // Of a, rock, b, spawner, c the call names c, rock, a and c again, which leaves b and spawner
    // in their old order. The empty facet and the stranger must change nothing.
    manager.RemoveEntitiesByFacets(doomed);
    EXPECT_EQ(EntitiesOf<BoardObjectFacet>(), (std::vector<Entity*>{b.Get(), spawner.Get()}));
    EXPECT_EQ(EntitiesOf<MatchableFacet>(), (std::vector<Entity*>{b.Get()}));
    EXPECT_EQ(EntitiesOf<SpawnerFacet>(), (std::vector<Entity*>{spawner.Get()}));
    ASSERT_EQ(manager.GetEntities().GetSize(), 2);
    EXPECT_EQ(manager.GetEntities()[0].Get(), b.Get());
    EXPECT_EQ(manager.GetEntities()[1].Get(), spawner.Get());
    // The rest of the level goes on as before.
    SP<Entity> d = Add(CROP, 5);
    // The new crop goes behind the survivor, in a list that has been through a removal.
    EXPECT_EQ(EntitiesOf<MatchableFacet>(), (std::vector<Entity*>{b.Get(), d.Get()}));
}

TEST_F(FacetManagerTest, RemovalsInTurnKeepEveryListInStepWithItsEntities)
{
    // Crops at columns 0-7 and rocks between some of them; two removals in turn, each by
    // columns: runs of doomed and kept pieces, the first and the last. Each removal must find
    // its pieces where the one before left the lists.
    struct SCase
    {
        std::vector<unsigned int> first;
        std::vector<unsigned int> second;
    };
    // Traced for the third case: removing 1, 2 and 5 leaves crops 0, 3, 4, 6, 7, and removing 3
    // and 4 then leaves 0, 6, 7. The last case empties the level of crops, so only rocks remain.
    const SCase cases[] = {
        {{0}, {7}}, {{7, 6}, {0, 1}}, {{1, 2, 5}, {3, 4}}, {{0, 2, 4, 6}, {1, 7}}, {{3}, {0, 1, 2, 4, 5, 6, 7}},
    };
    for (const SCase& test : cases)
    {
        FacetManager level;
        std::vector<SP<Entity>> crops;
        std::vector<SP<Entity>> rocks;
        for (unsigned int column = 0; column < 8; ++column)
        {
            crops.push_back(Add(level, CROP, column));
            // Rocks follow the crops of columns 1, 4 and 7. They are among the entities but not
            // among the matchables, so the same crop stands at different positions in the two: the
            // crop of column 2 is fourth among the entities and third among the matchables.
            if (column % 3 == 1)
                rocks.push_back(Add(level, ROCK, column));
        }
        // Makes the matchable list before the first round. The gravity and board-object lists are
        // first asked for after it, so the second round has to update those as well.
        EXPECT_EQ(EntitiesOf<MatchableFacet>(level).size(), crops.size());
        // Kept across both rounds, so the checks after the second expect the pieces of the first
        // to be gone too.
        std::vector<bool> gone(crops.size(), false);
        for (const std::vector<unsigned int>* round : {&test.first, &test.second})
        {
            CVector<SP<MatchableFacet>> doomed;
            for (unsigned int column : *round)
            {
                doomed.PushBack(FacetUtils::CreateFacet<MatchableFacet>(crops[column]));
                gone[column] = true;
            }
            level.RemoveEntitiesByFacets(doomed);
            // These facets hold their entities. Dropping them first is what lets the count below
            // fall to one for a removed crop.
            doomed = CVector<SP<MatchableFacet>>();
            std::vector<Entity*> left;
            for (size_t column = 0; column < crops.size(); ++column)
            {
                if (!gone[column])
                    left.push_back(crops[column].Get());
                // Held by this test alone once it is gone, by the level's lists too while it stays.
                EXPECT_EQ(crops[column].GetReferenceCount() == 1, gone[column]) << column;
            }
            EXPECT_EQ(EntitiesOf<MatchableFacet>(level), left);
            EXPECT_EQ(EntitiesOf<GravityFacet>(level), left);
            std::vector<Entity*> all;
            for (const SP<Entity>& entity : level.GetEntities())
                all.push_back(entity.Get());
            std::vector<Entity*> expected;
            // Rebuilds the adding order: each column's crop if it is still there, then its rock.
            // The rock index moves on by itself, since rocks exist only for columns 1, 4 and 7.
            for (size_t column = 0, rock = 0; column < crops.size(); ++column)
            {
                if (!gone[column])
                    expected.push_back(crops[column].Get());
                if (column % 3 == 1)
                    expected.push_back(rocks[rock++].Get());
            }
            EXPECT_EQ(all, expected);
            EXPECT_EQ(EntitiesOf<BoardObjectFacet>(level), expected);
        }
    }
}

TEST_F(FacetManagerTest, NoRemovalLeavesAnEntityMarkedForTheNext)
{
    // Doomed twice while held once, a stranger, and one held twice but doomed once: none may
    // be taken by a later removal that does not name it.
    SP<Entity> a = Add(CROP, 0);
    SP<Entity> b = Add(CROP, 1);
    SP<Entity> stranger = kinds.Make(CROP);
    EXPECT_EQ(EntitiesOf<MatchableFacet>().size(), 2u);
    // Now b holds two places among the entities, but only one of them is doomed below.
    manager.AddEntity(b);
    CVector<SP<BoardObjectFacet>> doomed;
    doomed.PushBack(FacetUtils::CreateFacet<BoardObjectFacet>(a));
    doomed.PushBack(FacetUtils::CreateFacet<BoardObjectFacet>(stranger));
    doomed.PushBack(FacetUtils::CreateFacet<BoardObjectFacet>(a));
    doomed.PushBack(FacetUtils::CreateFacet<BoardObjectFacet>(b));
    manager.RemoveEntitiesByFacets(doomed);
    // The single removal is given an entity the level never held, to check that this path leaves
    // no mark on it either.
    manager.RemoveEntityByFacet(FacetUtils::CreateFacet<BoardObjectFacet>(stranger));
    for (const SP<Entity>& entity : {a, b, stranger})
        EXPECT_EQ(entity->GetRemovalMark(), 0);

    // With both back in the level, a mark left over from before would make the next removal take
    // them along with c.
    manager.AddEntity(a);
    manager.AddEntity(stranger);
    SP<Entity> c = Add(CROP, 2);
    CVector<SP<BoardObjectFacet>> onlyC;
    onlyC.PushBack(FacetUtils::CreateFacet<BoardObjectFacet>(c));
    manager.RemoveEntitiesByFacets(onlyC);
    // The matchable list names a and stranger only, while the entities still start with b, whose
    // second place was not removed.
    EXPECT_EQ(EntitiesOf<MatchableFacet>(), (std::vector<Entity*>{a.Get(), stranger.Get()}));
    ASSERT_EQ(manager.GetEntities().GetSize(), 3);
    EXPECT_EQ(manager.GetEntities()[0].Get(), b.Get());
}

TEST_F(FacetManagerTest, RemovingAtOnceLeavesWhatRemovingOneByOneLeaves)
{
    // An entity added twice holds two places; each removal takes its first.
    for (int doomedCount = 1; doomedCount <= 2; ++doomedCount)
    {
        FacetManager oneByOne;
        FacetManager atOnce;
        // The same entity goes twice into each manager, so any difference in the results comes
        // from the way of removal and not from the entities.
        SP<Entity> crop = Add(oneByOne, CROP, 0);
        oneByOne.AddEntity(crop);
        atOnce.AddEntity(crop);
        atOnce.AddEntity(crop);
        CVector<SP<BoardObjectFacet>> doomed;
        for (int i = 0; i < doomedCount; ++i)
        {
            doomed.PushBack(FacetUtils::CreateFacet<BoardObjectFacet>(crop));
            oneByOne.RemoveEntityByFacet(doomed[i]);
        }
        atOnce.RemoveEntitiesByFacets(doomed);
        EXPECT_EQ(atOnce.GetEntities().GetSize(), oneByOne.GetEntities().GetSize()) << doomedCount;
        // Two places less one for each time the crop is named: one is left when it is doomed once,
        // none when it is doomed twice.
        EXPECT_EQ(atOnce.GetEntities().GetSize(), 2 - doomedCount) << doomedCount;
        // The matchable lists are first asked for here, so both are built from the places that
        // remain.
        EXPECT_EQ(EntitiesOf<MatchableFacet>(atOnce), EntitiesOf<MatchableFacet>(oneByOne)) << doomedCount;
    }
}

TEST_F(FacetManagerTest, RemovalFindsTheFacetsOfEntitiesWhateverOrderTheyCameIn)
{
    // A removal looks for each entity's facets by the order its level added it in. Entities
    // that came back after leaving, that another level added first or alone, that go too many
    // at once, or that a list took in when it was first asked for, must each leave every list
    // whole, and no other entity's facets with them.
    enum EHistory
    {
        CAME_BACK,
        CAME_BACK_LAST,
        ADDED_ELSEWHERE_FIRST,
        ADDED_ONLY_ELSEWHERE,
        MANY_AT_ONCE,
        LISTED_LATE,
    };
    for (EHistory history :
         {CAME_BACK, CAME_BACK_LAST, ADDED_ELSEWHERE_FIRST, ADDED_ONLY_ELSEWHERE, MANY_AT_ONCE, LISTED_LATE})
    {
        FacetManager elsewhere;
        FacetManager level;
        // The level's crops in the order its lists hold them, and those the test takes out.
        std::vector<SP<Entity>> crops;
        std::vector<SP<Entity>> doomed;
        // Uses board-object facets, a kind that every crop conforms to, and keeps the given order,
        // so a case can hand over its entities out of level order.
        const auto removeAtOnce = [&level](const std::vector<SP<Entity>>& entities)
        {
            CVector<SP<BoardObjectFacet>> facets;
            for (const SP<Entity>& entity : entities)
                facets.PushBack(FacetUtils::CreateFacet<BoardObjectFacet>(entity));
            level.RemoveEntitiesByFacets(facets);
        };
        // Both levels list the same kind first, so the bits an entity has from either name it.
        elsewhere.GetFacetTypeInstancesNonConst<GravityFacet>();
        // The gravity list exists while entities come and go, which makes the removal look facets
        // up in it. For LISTED_LATE it is left until after a first removal.
        if (history != LISTED_LATE)
            level.GetFacetTypeInstancesNonConst<GravityFacet>();
        switch (history)
        {
        case CAME_BACK:
        case CAME_BACK_LAST:
        {
            for (unsigned int column = 0; column < 4; ++column)
                crops.push_back(Add(level, CROP, column));
            // The second crop leaves and comes back behind newer ones, or the last comes back
            // where it was.
            const size_t leaving = history == CAME_BACK ? 1 : 3;
            const SP<Entity> returning = crops[leaving];
            crops.erase(crops.begin() + static_cast<long>(leaving));
            removeAtOnce({returning});
            if (history == CAME_BACK)
                crops.push_back(Add(level, CROP, 4));
            level.AddEntity(returning);
            crops.push_back(returning);
            doomed = {returning, crops[0]};
            break;
        }
        case ADDED_ELSEWHERE_FIRST:
        {
            // Its order there is past all of this level's, until the level's own catch up
            // with it and one shares it.
            for (unsigned int column = 0; column < 6; ++column)
                Add(elsewhere, CROP, column);
            // The seventh entity added there, while it will be the fourth added to the level.
            const SP<Entity> visitor = Add(elsewhere, CROP, 6);
            for (unsigned int column = 0; column < 3; ++column)
                crops.push_back(Add(level, CROP, column));
            level.AddEntity(visitor);
            crops.push_back(visitor);
            removeAtOnce({crops[1]});
            crops.erase(crops.begin() + 1);
            for (unsigned int column = 3; column < 8; ++column)
                crops.push_back(Add(level, CROP, column));
            // The level now holds 0, 2, visitor, 3, 4, 5, 6, 7. Dooming the visitor, 0, 7 and 6
            // must leave 2, 3, 4, 5, although the visitor's order may coincide with that of a crop
            // that stays.
            doomed = {visitor, crops[0], crops.back(), crops[crops.size() - 2]};
            break;
        }
        case ADDED_ONLY_ELSEWHERE:
        {
            // A stranger to the level whose order there is that of one of the level's crops.
            Add(elsewhere, CROP, 0);
            // Second to be added in its own level, as the crop of column 1 is in this one. That
            // crop must survive although the stranger is named, so 0, 1 and 2 remain.
            const SP<Entity> stranger = Add(elsewhere, CROP, 1);
            for (unsigned int column = 0; column < 4; ++column)
                crops.push_back(Add(level, CROP, column));
            doomed = {stranger, crops[3]};
            break;
        }
        case MANY_AT_ONCE:
            for (unsigned int column = 0; column < 24; ++column)
            {
                crops.push_back(Add(level, CROP, column));
                // Spares columns 3, 11 and 19 and dooms the other 21, leaving single survivors
                // between long runs.
                if (column % 8 != 3)
                    doomed.push_back(crops.back());
            }
            break;
        case LISTED_LATE:
            for (unsigned int column = 0; column < 6; ++column)
                crops.push_back(Add(level, CROP, column));
            removeAtOnce({crops[2]});
            crops.erase(crops.begin() + 2);
            // The first request for this list, made when one crop has already left, so the adding
            // orders it covers have a gap at column 2.
            EXPECT_EQ(EntitiesOf<GravityFacet>(level).size(), crops.size()) << history;
            // With 0, 1, 3, 4, 5 in the level, these are columns 5, 0 and 4, named out of order; 1
            // and 3 remain.
            doomed = {crops[4], crops[0], crops[3]};
            break;
        }
        removeAtOnce(doomed);
        std::vector<SP<Entity>> kept;
        std::vector<Entity*> left;
        for (const SP<Entity>& crop : crops)
        {
            bool gone = false;
            // Compared by pointer, so a stranger among the doomed matches no crop and takes
            // nothing out of the expected result.
            for (const SP<Entity>& entity : doomed)
                gone = gone || entity.Get() == crop.Get();
            if (!gone)
            {
                kept.push_back(crop);
                left.push_back(crop.Get());
            }
        }
        EXPECT_EQ(EntitiesOf<MatchableFacet>(level), left) << history;
        // This is the list that was there during the removal. The matchable and board-object lists
        // are first built by the checks around it, from the remaining entities.
        EXPECT_EQ(EntitiesOf<GravityFacet>(level), left) << history;
        EXPECT_EQ(EntitiesOf<BoardObjectFacet>(level), left) << history;
        std::vector<Entity*> entities;
        for (const SP<Entity>& entity : level.GetEntities())
            entities.push_back(entity.Get());
        EXPECT_EQ(entities, left) << history;
        // Later removals, one at a time, find the rest where this one left them.
        for (const SP<Entity>& entity : kept)
            level.RemoveEntityByFacet(FacetUtils::CreateFacet<BoardObjectFacet>(entity));
        EXPECT_EQ(EntitiesOf<GravityFacet>(level).size(), 0u) << history;
        EXPECT_EQ(EntitiesOf<BoardObjectFacet>(level).size(), 0u) << history;
        EXPECT_EQ(level.GetEntities().GetSize(), 0) << history;
    }
}

namespace
{
// Notes when its entity, and so the component, is destroyed.
class SDestructionWitness : public AbstractComponent
{
public:
    explicit SDestructionWitness(bool* destroyed) : destroyed(destroyed) {}
    ~SDestructionWitness() override { *destroyed = true; }

private:
    bool* destroyed;
};
} // namespace

TEST_F(FacetManagerTest, RemovedEntityIsReleasedOnceNobodyHoldsIt)
{
    bool destroyed = false;
    {
        SP<Entity> crop = kinds.Make(CROP);
        crop->AddComponent(SP<AbstractComponent>(new SDestructionWitness(&destroyed)));
        manager.AddEntity(crop);
        Add(CROP, 1);
    }
    // Each list adds a facet that refers to the crop. If the removal missed one of them, the flag
    // would stay false at the end.
    manager.GetFacetTypeInstancesNonConst<MatchableFacet>();
    manager.GetFacetTypeInstancesNonConst<GravityFacet>();
    SP<BoardObjectFacet> object = manager.GetFacetTypeInstancesNonConst<BoardObjectFacet>()[0];
    manager.RemoveEntityByFacet(object);
    // The facet in object still holds the entity, so leaving the level must not destroy it yet.
    EXPECT_FALSE(destroyed);
    object = SP<BoardObjectFacet>();
    EXPECT_TRUE(destroyed);
    // The crop at column 1 is untouched by the removal and the release of the first.
    EXPECT_EQ(manager.GetFacetTypeInstancesNonConst<MatchableFacet>().GetSize(), 1);
}

TEST_F(FacetManagerTest, RemovingAnEntityNotInTheLevelOrAnEmptyFacetKeepsTheRest)
{
    SP<Entity> a = Add(CROP, 0);
    EXPECT_EQ(EntitiesOf<MatchableFacet>().size(), 1u);
    // Same kind as a but never added, so a removal that matched by type instead of by entity would
    // wrongly take a.
    SP<MatchableFacet> stranger = FacetUtils::CreateFacet<MatchableFacet>(kinds.Make(CROP));
    manager.RemoveEntityByFacet(stranger);
    manager.RemoveEntityByFacet(SP<MatchableFacet>());
    EXPECT_EQ(EntitiesOf<MatchableFacet>(), (std::vector<Entity*>{a.Get()}));
}

TEST(FacetUtils, ConversionsMakeNewFacetsOfTheSameEntity)
{
    TestEntityKinds kinds;
    ASSERT_TRUE(
        kinds.Add(CROP, R"({"instanceId": {}, "tileCoordinates": {}, "matchable": {"color": 1}, "gravity": {}})"));
    ASSERT_TRUE(kinds.Add(ROCK, R"({"instanceId": {}, "tileCoordinates": {}, "pathBlocking": {}})"));
    SP<BoardObjectFacet> crop = kinds.MakeAt(CROP, 0, 0);
    SP<BoardObjectFacet> rock = kinds.MakeAt(ROCK, 1, 0);

    // The two calls use different overloads, one taking a shared pointer and one a reference, and
    // both must give a facet of the crop.
    SP<MatchableFacet> first = FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, MatchableFacet>(crop);
    SP<MatchableFacet> second = FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, MatchableFacet>(*crop);
    ASSERT_FALSE(first.IsNull());
    ASSERT_FALSE(second.IsNull());
    // Each conversion makes its own facet, so facets are to be compared with
    // ReferencesSameEntityAs and not by pointer.
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_TRUE(first->ReferencesSameEntityAs(*second));
    EXPECT_FALSE(first->ReferencesSameEntityAs(*rock));

    // The rock has no matchable component, and a failed conversion gives an empty pointer; an
    // empty input does the same.
    EXPECT_TRUE((FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, MatchableFacet>(rock).IsNull()));
    EXPECT_TRUE(
        (FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, MatchableFacet>(SP<BoardObjectFacet>()).IsNull()));

    CVector<SP<BoardObjectFacet>> objects;
    objects.PushBack(rock);
    objects.PushBack(crop);
    // Facets that cannot be converted are skipped and leave no empty entry: rock and crop go in,
    // and the crop alone comes out at index 0.
    CVector<SP<GravityFacet>> falling = FacetUtils::GetFacetsFromFacets<BoardObjectFacet, GravityFacet>(objects);
    ASSERT_EQ(falling.GetSize(), 1);
    EXPECT_TRUE(falling[0]->ReferencesSameEntityAs(*crop));
    // The extra parentheses keep the macro from splitting its arguments at the comma between the
    // template parameters.
    EXPECT_EQ(
        (FacetUtils::GetFacetsFromFacets<BoardObjectFacet, GravityFacet>(CVector<SP<BoardObjectFacet>>()).GetSize()),
        0);
}
