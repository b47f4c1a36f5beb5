#include "model/component/ComponentDescriptionDTOComponentDescriptionClassMapping.h"
#include "model/component/StringToComponentDescriptionDTOClassMapping.h"

#include "model/component/AffectedByBoosterComponent.h"
#include "model/component/AffectedByBoosterComponentDescription.h"
#include "model/component/AffectedByBoosterComponentDescriptionDTO.h"
#include "model/component/CollectibleComponent.h"
#include "model/component/CollectibleComponentDescription.h"
#include "model/component/CollectibleComponentDescriptionDTO.h"
#include "model/component/CollectionPointComponent.h"
#include "model/component/CollectionPointComponentDescription.h"
#include "model/component/CollectionPointComponentDescriptionDTO.h"
#include "model/component/CollectionScoreComponent.h"
#include "model/component/CollectionScoreComponentDescription.h"
#include "model/component/CollectionScoreComponentDescriptionDTO.h"
#include "model/component/DestructibleComponent.h"
#include "model/component/DestructibleComponentDescription.h"
#include "model/component/DestructibleComponentDescriptionDTO.h"
#include "model/component/EmptySpaceViewComponent.h"
#include "model/component/EmptySpaceViewComponentDescription.h"
#include "model/component/EmptySpaceViewComponentDescriptionDTO.h"
#include "model/component/GravityComponent.h"
#include "model/component/GravityComponentDescription.h"
#include "model/component/GravityComponentDescriptionDTO.h"
#include "model/component/InstanceIdComponent.h"
#include "model/component/InstanceIdComponentDescription.h"
#include "model/component/InstanceIdComponentDescriptionDTO.h"
#include "model/component/MatchableComponent.h"
#include "model/component/MatchableComponentDescription.h"
#include "model/component/MatchableComponentDescriptionDTO.h"
#include "model/component/PathBlockingComponent.h"
#include "model/component/PathBlockingComponentDescription.h"
#include "model/component/PathBlockingComponentDescriptionDTO.h"
#include "model/component/RemovableComponent.h"
#include "model/component/RemovableComponentDescription.h"
#include "model/component/RemovableComponentDescriptionDTO.h"
#include "model/component/SpawnerComponent.h"
#include "model/component/SpawnerComponentDescription.h"
#include "model/component/SpawnerComponentDescriptionDTO.h"
#include "model/component/SwappableComponent.h"
#include "model/component/SwappableComponentDescription.h"
#include "model/component/SwappableComponentDescriptionDTO.h"
#include "model/component/TileCoordinatesComponent.h"
#include "model/component/TileCoordinatesComponentDescription.h"
#include "model/component/TileCoordinatesComponentDescriptionDTO.h"
#include "model/component/TileShareComponent.h"
#include "model/component/TileShareComponentDescription.h"
#include "model/component/TileShareComponentDescriptionDTO.h"
#include "model/component/ViewComponent.h"
#include "model/component/ViewComponentDescription.h"
#include "model/component/ViewComponentDescriptionDTO.h"
#include "model/component/TransformerComponent.h"
#include "model/component/TransformerComponentDescription.h"
#include "model/component/TransformerComponentDescriptionDTO.h"

#include "JsonTestDocument.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace GenericSwitcher;

TEST(ComponentDescriptionMapping, EveryLibraryKeyLeadsFromSettingsToItsComponent)
{
    struct SCase
    {
        const char* key;
        const std::type_info* dto;
        const std::type_info* description;
        const std::type_info* component;
    };
    const SCase cases[] = {
        {"affectedByBoosters", &typeid(AffectedByBoosterComponentDescriptionDTO), &typeid(AffectedByBoosterComponentDescription), &typeid(AffectedByBoosterComponent)},
        {"collectible", &typeid(CollectibleComponentDescriptionDTO), &typeid(CollectibleComponentDescription), &typeid(CollectibleComponent)},
        {"collectionPoint", &typeid(CollectionPointComponentDescriptionDTO), &typeid(CollectionPointComponentDescription), &typeid(CollectionPointComponent)},
        {"collectionScore", &typeid(CollectionScoreComponentDescriptionDTO), &typeid(CollectionScoreComponentDescription), &typeid(CollectionScoreComponent)},
        {"destructible", &typeid(DestructibleComponentDescriptionDTO), &typeid(DestructibleComponentDescription), &typeid(DestructibleComponent)},
        {"emptySpaceView", &typeid(EmptySpaceViewComponentDescriptionDTO), &typeid(EmptySpaceViewComponentDescription), &typeid(EmptySpaceViewComponent)},
        {"gravity", &typeid(GravityComponentDescriptionDTO), &typeid(GravityComponentDescription), &typeid(GravityComponent)},
        {"instanceId", &typeid(InstanceIdComponentDescriptionDTO), &typeid(InstanceIdComponentDescription), &typeid(InstanceIdComponent)},
        {"matchable", &typeid(MatchableComponentDescriptionDTO), &typeid(MatchableComponentDescription), &typeid(MatchableComponent)},
        {"pathBlocking", &typeid(PathBlockingComponentDescriptionDTO), &typeid(PathBlockingComponentDescription), &typeid(PathBlockingComponent)},
        {"removable", &typeid(RemovableComponentDescriptionDTO), &typeid(RemovableComponentDescription), &typeid(RemovableComponent)},
        {"spawner", &typeid(SpawnerComponentDescriptionDTO), &typeid(SpawnerComponentDescription), &typeid(SpawnerComponent)},
        {"swappable", &typeid(SwappableComponentDescriptionDTO), &typeid(SwappableComponentDescription), &typeid(SwappableComponent)},
        {"tileCoordinates", &typeid(TileCoordinatesComponentDescriptionDTO), &typeid(TileCoordinatesComponentDescription), &typeid(TileCoordinatesComponent)},
        {"tileShare", &typeid(TileShareComponentDescriptionDTO), &typeid(TileShareComponentDescription), &typeid(TileShareComponent)},
        {"view", &typeid(ViewComponentDescriptionDTO), &typeid(ViewComponentDescription), &typeid(ViewComponent)},
        {"transformer", &typeid(TransformerComponentDescriptionDTO), &typeid(TransformerComponentDescription), &typeid(TransformerComponent)},
    };
    StringToComponentDescriptionDTOClassMapping dtoMapping;
    ComponentDescriptionDTOComponentDescriptionClassMapping descriptionMapping;
    JsonTestDocument empty("{}");
    ASSERT_NE(empty.Root(), nullptr);
    for (const SCase& c : cases)
    {
        SP<IComponentDescriptionDTO> dto = dtoMapping.CreateMappedType(c.key);
        ASSERT_FALSE(dto.IsNull()) << c.key;
        EXPECT_TRUE(typeid(*dto) == *c.dto) << c.key;
        dto->FromJson(*empty.Root());

        SP<IComponentDescription> description = descriptionMapping.CreateMappedTypeForDTO(*dto);
        ASSERT_FALSE(description.IsNull()) << c.key;
        EXPECT_TRUE(typeid(*description) == *c.description) << c.key;
        description->Init(dto);

        SP<AbstractComponent> component = description->CreateComponent(description);
        ASSERT_FALSE(component.IsNull()) << c.key;
        EXPECT_TRUE(typeid(*component) == *c.component) << c.key;
    }
}

TEST(ComponentDescriptionMapping, UnknownKeyGivesNothing)
{
    StringToComponentDescriptionDTOClassMapping dtoMapping;
    EXPECT_TRUE(dtoMapping.CreateMappedType("Gravity").IsNull());
    EXPECT_TRUE(dtoMapping.CreateMappedType("").IsNull());
}

TEST(ComponentDescriptionMapping, GameKindsJoinButNeverReplaceLibraryKinds)
{
    StringToComponentDescriptionDTOClassMapping dtoMapping;
    EXPECT_FALSE(dtoMapping.AddTypeMapping<SpawnerComponentDescriptionDTO>("gravity"));
    EXPECT_TRUE(typeid(*dtoMapping.CreateMappedType("gravity")) == typeid(GravityComponentDescriptionDTO));
    EXPECT_TRUE(dtoMapping.AddTypeMapping<SpawnerComponentDescriptionDTO>("hatchery"));
    EXPECT_TRUE(typeid(*dtoMapping.CreateMappedType("hatchery")) == typeid(SpawnerComponentDescriptionDTO));
}

TEST(ComponentDescription, SettingsOfAnotherKindAreRefusedAndLogged)
{
    LogCapture log;
    SP<IComponentDescriptionDTO> gravitySettings(new GravityComponentDescriptionDTO());
    MatchableComponentDescription matchable;
    matchable.Init(gravitySettings);
    EXPECT_EQ(matchable.GetColor(), 0);
    TransformerComponentDescription transformer;
    transformer.Init(gravitySettings);
    EXPECT_TRUE(transformer.GetDescriptionDTO().IsNull());
    EXPECT_EQ(log.ErrorCount(), 2);
}
