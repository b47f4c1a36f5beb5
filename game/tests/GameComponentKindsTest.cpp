/*
 * Checks the component kinds that the game adds to the library's, from their JSON text to the
 * components and facets of a finished entity. A helper turns a fragment of JSON into a DTO, then a
 * description, then an entity, using the same registrations as the game's loader. The tests then
 * read the entity through its components or facets and capture the log, since a missing or
 * mistyped setting is reported and replaced by a default rather than refused. The helper also
 * holds the descriptions, so it has to live as long as the entities it made.
 */
#include "coretest/LogCapture.h"
#include "genericswitcher/entity/BoardObjectFactory.h"
#include "genericswitcher/entity/EntityDescription.h"
#include "genericswitcher/entity/EntityDescriptionDTO.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/component/ComponentDescriptionDTOComponentDescriptionClassMapping.h"
#include "genericswitcher/model/component/StringToComponentDescriptionDTOClassMapping.h"
#include "json/CJsonNode.h"
#include "switcher/model/component/BonusQuantityComponent.h"
#include "switcher/model/component/BonusQuantityModifierComponent.h"
#include "switcher/model/component/CraftableComponent.h"
#include "switcher/model/component/ItemTargetViewComponent.h"
#include "switcher/model/component/ItemTargetViewComponentDescription.h"
#include "switcher/model/component/MultiplierComponent.h"
#include "switcher/model/component/StealComponent.h"
#include "switcher/model/component/StealComponentDescription.h"
#include "switcher/model/facet/BonusAccumulatorFacet.h"
#include "switcher/model/facet/BonusQuantityModifierFacet.h"
#include "switcher/model/facet/CraftableFacet.h"
#include "switcher/model/facet/ItemValueFacet.h"
#include "switcher/model/facet/StealFacet.h"
#include "switcher/service/EntityDescriptionLoaderService.h"

#include <gtest/gtest.h>

#include <string>

using namespace GenericSwitcher;

namespace
{
// A fragment without braces, joined in front of the components under test.
const char* const BOARD_OBJECT = "\"instanceId\": {}, \"tileCoordinates\": {}";

// Kinds described in the file format and read through the game's registrations.
class GameKinds
{
public:
    // Filling the mappings here means that all entities of one helper are read with the same
    // registrations.
    GameKinds() { EntityDescriptionLoaderService::AddGameComponentDescriptionMappings(dtoMapping, descriptionMapping); }

    // An entity of a kind with these components besides its instance id and cell.
    SP<Entity> Make(const std::string& components)
    {
        // The fragment must hold at least one member, since a comma is put before it. For the
        // craftable fragment with id 12 the text becomes {"id": 40, "components": {"instanceId":
        // {}, "tileCoordinates": {}, "craftable": {"id": 12}}}.
        const std::string text =
            "{\"id\": 40, \"components\": {" + std::string(BOARD_OBJECT) + ", " + components + "}}";
        SP<EntityDescriptionDTO> dto = EntityDescriptionDTO::MakeFromJSON(
            text.c_str(), static_cast<unsigned int>(text.size()), dtoMapping, "test");
        // Text that cannot be read gives a null entity, so callers check the result before using
        // it where that matters.
        if (dto.IsNull())
            return SP<Entity>();
        // A new model per call lets each kind use id 40 without meeting the one made before.
        EntityDescriptionsModel kinds;
        kinds.AddEntityDescription(EntityDescription::MakeFromDTO(*dto, descriptionMapping));
        // The model ends with this call, so the description is also held by the helper.
        descriptions.PushBack(kinds.GetEntityDescriptions()[0]);
        return BoardObjectFactory(kinds).CreateEntity(40);
    }

    // Used one after the other: this one while the JSON is read into the DTO, the next while the
    // DTO becomes a description.
    StringToComponentDescriptionDTOClassMapping dtoMapping;
    ComponentDescriptionDTOComponentDescriptionClassMapping descriptionMapping;
    // Kept alive, as the game's descriptions model keeps them for the whole run.
    CVector<SP<EntityDescription>> descriptions;
};
} // namespace

TEST(GameComponentKinds, BonusQuantityGrowsUpToItsMaximum)
{
    // The bonus is raised twice, by start and then by add. In the first row 2 + 5 would be 7 and
    // is held at 3. In the third, 3 + 4294967295 would wrap round to 2 in 32 bits, yet the result
    // must be the maximum of 4, so the limit has to be applied without relying on the plain sum.
    const struct
    {
        const char* settings;
        unsigned int start;
        unsigned int add;
        unsigned int bonus;
    } cases[] = {
        {"{\"maxQuantity\": 3}", 2, 5, 3},
        {"{\"maxQuantity\": 3}", 0, 2, 2},
        {"{\"maxQuantity\": 4}", 3, 4294967295u, 4},
        // Without a maximum a crop never grows, so it always counts 1.
        {"{}", 0, 1, 0},
        {"{\"maxQuantity\": \"5\"}", 0, 3, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.settings);
        GameKinds kinds;
        LogCapture log;
        SP<Entity> entity = kinds.Make(std::string("\"bonusQuantity\": ") + c.settings);
        ASSERT_FALSE(entity.IsNull());
        SP<BonusQuantityComponent> bonus = entity->GetInterface<BonusQuantityComponent>();
        ASSERT_FALSE(bonus.IsNull());
        EXPECT_EQ(bonus->GetBonusQuantity(), 0u);
        bonus->IncreaseBonusQuantity(c.start);
        bonus->IncreaseBonusQuantity(c.add);
        EXPECT_EQ(bonus->GetBonusQuantity(), c.bonus);
        // The item itself counts as one on top of its bonus, so a full bonus of 3 is worth 4, and
        // a cleared one is worth 1 again.
        EXPECT_EQ(bonus->GetItemValue(), c.bonus + 1);
        bonus->ClearBonusQuantity();
        EXPECT_EQ(bonus->GetItemValue(), 1u);
    }
}

// Follows one crop through the formula: (0 + 1) * 1 = 1, after a bonus of 2 it is (2 + 1) * 1 = 3,
// and with a multiplier of 2 it is (2 + 1) * 2 = 6.
TEST(GameComponentKinds, ItemValueIsBonusPlusOneTimesTheMultiplier)
{
    GameKinds kinds;
    SP<Entity> crop = kinds.Make("\"bonusQuantity\": {\"maxQuantity\": 4}, \"multiplier\": {}");
    // Conformity is asserted before the facets are built, because they read components that the
    // entity must have.
    ASSERT_TRUE(ItemValueFacet::EntityConformsToFacet(crop));
    ASSERT_TRUE(BonusAccumulatorFacet::EntityConformsToFacet(crop));
    // Both facets are made once, before the changes, and still give the new values afterwards:
    // they read the components and keep no copy of the numbers.
    ItemValueFacet value(crop);
    BonusAccumulatorFacet accumulator(crop);
    // An empty multiplier setting starts at 1, which leaves the value unchanged.
    EXPECT_EQ(crop->GetInterface<MultiplierComponent>()->GetMultiplier(), 1);
    EXPECT_EQ(value.GetItemValue(), 1);
    accumulator.GetBonusQuantityComponent()->IncreaseBonusQuantity(2);
    EXPECT_EQ(accumulator.GetBonusQuantity(), 2u);
    EXPECT_EQ(accumulator.GetMaxQuantity(), 4u);
    EXPECT_EQ(value.GetItemValue(), 3);
    crop->GetInterface<MultiplierComponent>()->SetMultiplier(2);
    EXPECT_EQ(value.GetItemValue(), 6);

    // A crop without a multiplier has a bonus but no item value of its own.
    SP<Entity> plain = kinds.Make("\"bonusQuantity\": {\"maxQuantity\": 4}");
    EXPECT_TRUE(BonusAccumulatorFacet::EntityConformsToFacet(plain));
    EXPECT_FALSE(ItemValueFacet::EntityConformsToFacet(plain));
}

// Makes one entity for each of three kinds. The modifier facet accepts the first and refuses the
// craftable one, which shows that conformity depends on the component and not merely on being a
// board object.
TEST(GameComponentKinds, EachKindGivesItsComponentAndFacet)
{
    GameKinds kinds;
    LogCapture log;
    SP<Entity> modifier = kinds.Make("\"bonusQuantityModifier\": {}");
    SP<Entity> craftable = kinds.Make("\"craftable\": {\"id\": 12}");
    SP<Entity> flying = kinds.Make("\"itemTargetView\": {\"flyAnimationName\": \"fly_item_apple\"}");
    // All required settings are given, so reading them must not log that defaults were used.
    EXPECT_TRUE(log.Messages().empty());

    EXPECT_TRUE(BonusQuantityModifierFacet::EntityConformsToFacet(modifier));
    EXPECT_FALSE(BonusQuantityModifierFacet::EntityConformsToFacet(craftable));
    EXPECT_FALSE(modifier->GetInterface<BonusQuantityModifierComponent>()->GetDescription().IsNull());
    ASSERT_TRUE(CraftableFacet::EntityConformsToFacet(craftable));
    EXPECT_EQ(CraftableFacet(craftable).GetCraftableId(), 12);
    ASSERT_FALSE(flying->GetInterface<ItemTargetViewComponent>().IsNull());
    EXPECT_STREQ(flying->GetInterface<ItemTargetViewComponent>()->GetDescription()->GetFlyAnimationName().Get(),
                 "fly_item_apple");
}

TEST(GameComponentKinds, RequiredMembersThatAreMissingOrMistypedKeepTheirDefaultsAndAreLogged)
{
    // A null animation name marks the rows about craftables; the others are about the target view
    // and do not use their craftable id. An absent id stays at -1, while the text "7" is not
    // converted and reads as 0, so the two failures give different values.
    const struct
    {
        const char* components;
        int craftableId;
        const char* flyAnimationName;
    } cases[] = {
        {"\"craftable\": {}", -1, nullptr},
        {"\"craftable\": {\"id\": \"7\"}", 0, nullptr},
        {"\"itemTargetView\": {}", 0, ""},
        {"\"itemTargetView\": {\"flyAnimationName\": 3}", 0, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.components);
        GameKinds kinds;
        LogCapture log;
        SP<Entity> entity = kinds.Make(c.components);
        // A faulty setting costs only its own value: the entity is still made, with the component
        // in place.
        ASSERT_FALSE(entity.IsNull());
        EXPECT_TRUE(log.Contains("defaults used"));
        if (c.flyAnimationName == nullptr)
            EXPECT_EQ(entity->GetInterface<CraftableComponent>()->GetDescription()->GetCraftableId(), c.craftableId);
        else
            EXPECT_STREQ(entity->GetInterface<ItemTargetViewComponent>()->GetDescription()->GetFlyAnimationName().Get(),
                         c.flyAnimationName);
    }
}

// Reads a complete steal setting with two rows, then writes the entity's state to JSON and expects
// no entry for the component.
TEST(GameComponentKinds, StealKeepsItsRowsInFileOrderAndIsNeverSaved)
{
    GameKinds kinds;
    LogCapture log;
    SP<Entity> creature =
        kinds.Make(R"("steal": {"knockedOutTurns": 2, "KnockoutStealEffectClassNames": ["KnockoutEffect"],
        "steals": [{"typeId": 2, "weight": 3, "stealFromPossibleSwaps": true, "stealAnimationName": "steal_carrot"},
                   {"typeId": 1, "weight": 1, "stealFromPossibleSwaps": false, "stealAnimationName": "steal_apple"}]})");
    EXPECT_TRUE(log.Messages().empty());
    ASSERT_TRUE(StealFacet::EntityConformsToFacet(creature));
    const SP<StealComponent> steal = StealFacet(creature).GetStealComponent();
    EXPECT_EQ(steal->GetComponentId(), CStringId("StealComponent"));
    // The counter is the state of this one creature and starts at 0; the 2 turns from the file are
    // kept in the description.
    EXPECT_EQ(steal->GetKnockedOutCounter(), 0u);
    // Having no game state is what keeps the component out of the saved JSON checked at the end.
    EXPECT_FALSE(steal->HasGameState());
    const StealComponentDescription& description = *steal->GetDescription();
    EXPECT_EQ(description.GetKnockedOutTurns(), 2);
    ASSERT_EQ(description.GetKnockoutStealEffectClassNames().GetSize(), 1);
    EXPECT_STREQ(description.GetKnockoutStealEffectClassNames()[0].Get(), "KnockoutEffect");
    ASSERT_EQ(description.GetSteals().GetSize(), 2);
    // Type 2 stands before type 1 in the file and must do so here, so the rows are not sorted by
    // type.
    EXPECT_EQ(description.GetSteals()[0].typeId, 2u);
    EXPECT_EQ(description.GetSteals()[0].weight, 3u);
    EXPECT_TRUE(description.GetSteals()[0].stealFromPossibleSwaps);
    EXPECT_EQ(description.GetSteals()[0].stealAnimationName, CStringId("steal_carrot"));
    EXPECT_EQ(description.GetSteals()[1].typeId, 1u);
    EXPECT_EQ(description.GetSteals()[1].stealAnimationName, CStringId("steal_apple"));

    Json::CJsonNode state(Json::CJsonNode::JSON_OBJECT);
    creature->ToJsonObject(state);
    // A null result means that the member is absent from the object, not that it is empty.
    EXPECT_EQ(state.GetObjectValue("StealComponent"), nullptr);
}

TEST(GameComponentKinds, StealRowsWithMissingMembersReadAsNothing)
{
    // The second setting has two rows although the first is the bare number 5: a row that is no
    // object is kept, with empty values, and not skipped. An absent list, or a text in its place,
    // gives no rows.
    const struct
    {
        const char* settings;
        int rows;
    } cases[] = {
        {R"({"knockedOutTurns": 1, "steals": [{"typeId": 2}]})", 1},
        {R"({"knockedOutTurns": 1, "steals": [5, {"typeId": 1, "weight": 2, "stealFromPossibleSwaps": true, "stealAnimationName": 4}]})",
         2},
        {R"({"knockedOutTurns": 1})", 0},
        {R"({"steals": "none"})", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.settings);
        GameKinds kinds;
        LogCapture log;
        SP<Entity> creature = kinds.Make(std::string("\"steal\": ") + c.settings);
        ASSERT_FALSE(creature.IsNull());
        // All four settings lack something or mistype it, so the message is expected even where no
        // row results.
        EXPECT_TRUE(log.Contains("defaults used"));
        const CVector<SStealEntry>& steals = creature->GetInterface<StealComponent>()->GetDescription()->GetSteals();
        ASSERT_EQ(steals.GetSize(), c.rows);
        for (const SStealEntry& steal : steals)
        {
            // The row of type 1 is the one with a proper weight and swap flag, so only the other
            // rows must show zero and false.
            if (steal.typeId != 1)
            {
                EXPECT_EQ(steal.weight, 0u);
                EXPECT_FALSE(steal.stealFromPossibleSwaps);
            }
            // No row gives its animation name as text: it is missing, or the number 4, and both
            // lead to the null id.
            EXPECT_TRUE(steal.stealAnimationName.IsNull());
        }
    }
}
