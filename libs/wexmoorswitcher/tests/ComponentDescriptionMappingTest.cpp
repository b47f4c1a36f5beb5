/*
 * Exercises the chain that turns a component key from a JSON settings file into a live component.
 * The first mapping creates a settings object from the key, the second picks a description class
 * from that settings object, and the description then creates the component. One table-driven test
 * walks the whole chain for each listed key. The others cover unknown keys, adding a key that is
 * free or already taken, and a description handed settings of a different kind.
 */
#include "coretest/LogCapture.h"
#include "genericswitcher/model/component/AffectedByBoosterComponent.h"
#include "genericswitcher/model/component/AffectedByBoosterComponentDescription.h"
#include "genericswitcher/model/component/AffectedByBoosterComponentDescriptionDTO.h"
#include "genericswitcher/model/component/CollectibleComponent.h"
#include "genericswitcher/model/component/CollectibleComponentDescription.h"
#include "genericswitcher/model/component/CollectibleComponentDescriptionDTO.h"
#include "genericswitcher/model/component/CollectionPointComponent.h"
#include "genericswitcher/model/component/CollectionPointComponentDescription.h"
#include "genericswitcher/model/component/CollectionPointComponentDescriptionDTO.h"
#include "genericswitcher/model/component/CollectionScoreComponent.h"
#include "genericswitcher/model/component/CollectionScoreComponentDescription.h"
#include "genericswitcher/model/component/CollectionScoreComponentDescriptionDTO.h"
#include "genericswitcher/model/component/ComponentDescriptionDTOComponentDescriptionClassMapping.h"
#include "genericswitcher/model/component/DestructibleComponent.h"
#include "genericswitcher/model/component/DestructibleComponentDescription.h"
#include "genericswitcher/model/component/DestructibleComponentDescriptionDTO.h"
#include "genericswitcher/model/component/EmptySpaceViewComponent.h"
#include "genericswitcher/model/component/EmptySpaceViewComponentDescription.h"
#include "genericswitcher/model/component/EmptySpaceViewComponentDescriptionDTO.h"
#include "genericswitcher/model/component/GravityComponent.h"
#include "genericswitcher/model/component/GravityComponentDescription.h"
#include "genericswitcher/model/component/GravityComponentDescriptionDTO.h"
#include "genericswitcher/model/component/InstanceIdComponent.h"
#include "genericswitcher/model/component/InstanceIdComponentDescription.h"
#include "genericswitcher/model/component/InstanceIdComponentDescriptionDTO.h"
#include "genericswitcher/model/component/MatchableComponent.h"
#include "genericswitcher/model/component/MatchableComponentDescription.h"
#include "genericswitcher/model/component/MatchableComponentDescriptionDTO.h"
#include "genericswitcher/model/component/PathBlockingComponent.h"
#include "genericswitcher/model/component/PathBlockingComponentDescription.h"
#include "genericswitcher/model/component/PathBlockingComponentDescriptionDTO.h"
#include "genericswitcher/model/component/RemovableComponent.h"
#include "genericswitcher/model/component/RemovableComponentDescription.h"
#include "genericswitcher/model/component/RemovableComponentDescriptionDTO.h"
#include "genericswitcher/model/component/SpawnerComponent.h"
#include "genericswitcher/model/component/SpawnerComponentDescription.h"
#include "genericswitcher/model/component/SpawnerComponentDescriptionDTO.h"
#include "genericswitcher/model/component/StringToComponentDescriptionDTOClassMapping.h"
#include "genericswitcher/model/component/SwappableComponent.h"
#include "genericswitcher/model/component/SwappableComponentDescription.h"
#include "genericswitcher/model/component/SwappableComponentDescriptionDTO.h"
#include "genericswitcher/model/component/TileCoordinatesComponent.h"
#include "genericswitcher/model/component/TileCoordinatesComponentDescription.h"
#include "genericswitcher/model/component/TileCoordinatesComponentDescriptionDTO.h"
#include "genericswitcher/model/component/TileShareComponent.h"
#include "genericswitcher/model/component/TileShareComponentDescription.h"
#include "genericswitcher/model/component/TileShareComponentDescriptionDTO.h"
#include "genericswitcher/model/component/TransformerComponent.h"
#include "genericswitcher/model/component/TransformerComponentDescription.h"
#include "genericswitcher/model/component/TransformerComponentDescriptionDTO.h"
#include "genericswitcher/model/component/ViewComponent.h"
#include "genericswitcher/model/component/ViewComponentDescription.h"
#include "genericswitcher/model/component/ViewComponentDescriptionDTO.h"
#include "wexmoorswitchertest/JsonTestDocument.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace GenericSwitcher;

// Each key is pushed through both mappings and then through Init and CreateComponent, with the
// exact class checked after every hop. A key wired to the wrong settings class therefore fails at
// the first hop instead of surfacing later as an odd component. The key is streamed into each
// check, because all rows share the same lines.
TEST(ComponentDescriptionMapping, EveryLibraryKeyLeadsFromSettingsToItsComponent)
{
    // One row per key. The expected classes are held as pointers because std::type_info cannot be
    // copied; the checks dereference them and compare the objects, since comparing addresses is
    // not guaranteed to identify equal types.
    struct SCase
    {
        // Must match the registered spelling exactly, including case. It does not always follow
        // the class name: affectedByBoosters, with a plural s, leads to
        // AffectedByBoosterComponent.
        const char* key;
        const std::type_info* dto;
        const std::type_info* description;
        const std::type_info* component;
    };
    // The rows are written by hand, so a newly registered kind is covered only once it gets its
    // own row. Row order has no effect, because each pass creates its own objects.
    const SCase cases[] = {
        {"affectedByBoosters", &typeid(AffectedByBoosterComponentDescriptionDTO),
         &typeid(AffectedByBoosterComponentDescription), &typeid(AffectedByBoosterComponent)},
        {"collectible", &typeid(CollectibleComponentDescriptionDTO), &typeid(CollectibleComponentDescription),
         &typeid(CollectibleComponent)},
        {"collectionPoint", &typeid(CollectionPointComponentDescriptionDTO),
         &typeid(CollectionPointComponentDescription), &typeid(CollectionPointComponent)},
        {"collectionScore", &typeid(CollectionScoreComponentDescriptionDTO),
         &typeid(CollectionScoreComponentDescription), &typeid(CollectionScoreComponent)},
        {"destructible", &typeid(DestructibleComponentDescriptionDTO), &typeid(DestructibleComponentDescription),
         &typeid(DestructibleComponent)},
        {"emptySpaceView", &typeid(EmptySpaceViewComponentDescriptionDTO), &typeid(EmptySpaceViewComponentDescription),
         &typeid(EmptySpaceViewComponent)},
        {"gravity", &typeid(GravityComponentDescriptionDTO), &typeid(GravityComponentDescription),
         &typeid(GravityComponent)},
        {"instanceId", &typeid(InstanceIdComponentDescriptionDTO), &typeid(InstanceIdComponentDescription),
         &typeid(InstanceIdComponent)},
        {"matchable", &typeid(MatchableComponentDescriptionDTO), &typeid(MatchableComponentDescription),
         &typeid(MatchableComponent)},
        {"pathBlocking", &typeid(PathBlockingComponentDescriptionDTO), &typeid(PathBlockingComponentDescription),
         &typeid(PathBlockingComponent)},
        {"removable", &typeid(RemovableComponentDescriptionDTO), &typeid(RemovableComponentDescription),
         &typeid(RemovableComponent)},
        {"spawner", &typeid(SpawnerComponentDescriptionDTO), &typeid(SpawnerComponentDescription),
         &typeid(SpawnerComponent)},
        {"swappable", &typeid(SwappableComponentDescriptionDTO), &typeid(SwappableComponentDescription),
         &typeid(SwappableComponent)},
        {"tileCoordinates", &typeid(TileCoordinatesComponentDescriptionDTO),
         &typeid(TileCoordinatesComponentDescription), &typeid(TileCoordinatesComponent)},
        {"tileShare", &typeid(TileShareComponentDescriptionDTO), &typeid(TileShareComponentDescription),
         &typeid(TileShareComponent)},
        {"view", &typeid(ViewComponentDescriptionDTO), &typeid(ViewComponentDescription), &typeid(ViewComponent)},
        {"transformer", &typeid(TransformerComponentDescriptionDTO), &typeid(TransformerComponentDescription),
         &typeid(TransformerComponent)},
    };
    // Both mappings are used straight after construction, so the keys and pairs checked here are
    // the ones they register by themselves.
    StringToComponentDescriptionDTOClassMapping dtoMapping;
    ComponentDescriptionDTOComponentDescriptionClassMapping descriptionMapping;
    // An empty settings object is enough for every kind here, because the test is about which
    // classes are created and not about their values. It is parsed once and shared by all rows, so
    // it has to outlive the loop.
    JsonTestDocument empty("{}");
    // Fatal, because the loop dereferences the root for every row.
    ASSERT_NE(empty.Root(), nullptr);
    for (const SCase& c : cases)
    {
        // Null would mean the key is not registered. The check after it is an ASSERT since the
        // next lines dereference the pointer; it ends the whole test, so rows after a failing one
        // are not tried.
        SP<IComponentDescriptionDTO> dto = dtoMapping.CreateMappedType(c.key);
        ASSERT_FALSE(dto.IsNull()) << c.key;
        // typeid on a dereferenced pointer to a polymorphic class gives the class of the object
        // itself, not of the pointer. The match is exact: a class derived from the expected one
        // would fail too.
        EXPECT_TRUE(typeid(*dto) == *c.dto) << c.key;
        dto->FromJson(*empty.Root());

        // The second mapping is given only the settings object, not the key, so the choice of
        // description depends on that object's class alone.
        SP<IComponentDescription> description = descriptionMapping.CreateMappedTypeForDTO(*dto);
        ASSERT_FALSE(description.IsNull()) << c.key;
        EXPECT_TRUE(typeid(*description) == *c.description) << c.key;
        // Init comes before CreateComponent so that the description already has its settings when
        // it makes the component.
        description->Init(dto);

        // The description is passed its own shared pointer, as a member function cannot obtain one
        // from a plain this pointer.
        SP<AbstractComponent> component = description->CreateComponent(description);
        ASSERT_FALSE(component.IsNull()) << c.key;
        EXPECT_TRUE(typeid(*component) == *c.component) << c.key;
    }
}

// Keys are matched by exact text. "Gravity" finds nothing although "gravity" is registered, and an
// unknown key yields a null pointer that callers have to test for.
TEST(ComponentDescriptionMapping, UnknownKeyGivesNothing)
{
    StringToComponentDescriptionDTOClassMapping dtoMapping;
    EXPECT_TRUE(dtoMapping.CreateMappedType("Gravity").IsNull());
    EXPECT_TRUE(dtoMapping.CreateMappedType("").IsNull());
}

// AddTypeMapping reports through its result whether the key was free. For the taken key "gravity"
// it returns false and the earlier class stays in force; for the new key "hatchery" it returns
// true. One settings class may serve several keys, as "spawner" and "hatchery" both lead to
// SpawnerComponentDescriptionDTO.
TEST(ComponentDescriptionMapping, GameKindsJoinButNeverReplaceLibraryKinds)
{
    StringToComponentDescriptionDTOClassMapping dtoMapping;
    EXPECT_FALSE(dtoMapping.AddTypeMapping<SpawnerComponentDescriptionDTO>("gravity"));
    EXPECT_TRUE(typeid(*dtoMapping.CreateMappedType("gravity")) == typeid(GravityComponentDescriptionDTO));
    EXPECT_TRUE(dtoMapping.AddTypeMapping<SpawnerComponentDescriptionDTO>("hatchery"));
    EXPECT_TRUE(typeid(*dtoMapping.CreateMappedType("hatchery")) == typeid(SpawnerComponentDescriptionDTO));
}

// Init checks the kind of the settings it receives. A mismatch leaves the description as it was
// constructed, so the colour stays 0 and the settings pointer stays null, and it logs one error.
// Two mismatched calls therefore give a count of 2.
TEST(ComponentDescription, SettingsOfAnotherKindAreRefusedAndLogged)
{
    // Created ahead of both Init calls so that it sees the errors from each.
    LogCapture log;
    // The same gravity settings are offered to two unrelated descriptions, which shows the check
    // is not special to one class.
    SP<IComponentDescriptionDTO> gravitySettings(new GravityComponentDescriptionDTO());
    MatchableComponentDescription matchable;
    matchable.Init(gravitySettings);
    EXPECT_EQ(matchable.GetColor(), 0);
    TransformerComponentDescription transformer;
    transformer.Init(gravitySettings);
    EXPECT_TRUE(transformer.GetDescriptionDTO().IsNull());
    EXPECT_EQ(log.ErrorCount(), 2);
}
