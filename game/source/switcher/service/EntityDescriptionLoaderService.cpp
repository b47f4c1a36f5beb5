/*
 * Reads the description file of each listed entity and adds the result to the shared descriptions
 * model. Load sets up the component mappings, walks the name list, then sets the loaded flag and
 * sends LOAD_COMPLETE. AddEntityDescription handles one file and skips those it cannot read or
 * whose entity id is already known. The ids added so far are kept across calls, so that loading
 * again is quiet while a real clash of ids is logged.
 */
#include "switcher/service/EntityDescriptionLoaderService.h"

#include "core/base/CLog.h"
#include "core/strings/qvString.h"
#include "genericswitcher/entity/EntityDescription.h"
#include "genericswitcher/entity/EntityDescriptionDTO.h"
#include "genericswitcher/event/EntityDescriptionLoaderServiceEvent.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/component/ComponentDescriptionDTOComponentDescriptionClassMapping.h"
#include "genericswitcher/model/component/StringToComponentDescriptionDTOClassMapping.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/model/component/BonusQuantityComponentDescription.h"
#include "switcher/model/component/BonusQuantityComponentDescriptionDTO.h"
#include "switcher/model/component/BonusQuantityModifierComponentDescription.h"
#include "switcher/model/component/BonusQuantityModifierComponentDescriptionDTO.h"
#include "switcher/model/component/CraftableComponentDescription.h"
#include "switcher/model/component/CraftableComponentDescriptionDTO.h"
#include "switcher/model/component/ItemTargetViewComponentDescription.h"
#include "switcher/model/component/ItemTargetViewComponentDescriptionDTO.h"
#include "switcher/model/component/MultiplierComponentDescription.h"
#include "switcher/model/component/MultiplierComponentDescriptionDTO.h"
#include "switcher/model/component/StealComponentDescription.h"
#include "switcher/model/component/StealComponentDescriptionDTO.h"

using namespace GenericSwitcher;

// Each name is also a file name: item_apple is read from res/entities/item_apple.json. The order
// matters only when two files share an entity id, as the earlier one wins.
const char* const EntityDescriptionLoaderService::ENTITY_NAMES[] = {
    "blocker_emptyspace",
    "blocker_item_lock",
    "item_apple",
    "item_apple_grumpy",
    "item_carrot",
    "item_carrot_grumpy",
    "item_onion",
    "item_onion_grumpy",
    "item_strawberry",
    "item_strawberry_grumpy",
    "item_sun",
    "item_sun_grumpy",
    "item_water",
    "item_water_grumpy",
    "special_chick",
    "special_rabbit",
    "special_egg",
    "special_egg_cracked",
    "special_fount_water",
    "special_chameleon",
    "special_grass",
    "special_antigrass",
    "special_grower",
    "special_alligator",
    "special_alligator_cracked_egg",
    "special_alligator_egg",
    "special_alligator_nest",
    "utility_object_spawner",
    "special_fount",
    "special_fount_spent",
    "item_apple_sprout",
    "item_carrot_sprout",
    "item_onion_sprout",
    "item_strawberry_sprout",
    "item_sun_sprout",
    "item_water_sprout",
};
// Derived from the array, so adding or removing a name needs no other change.
const int EntityDescriptionLoaderService::NUMBER_OF_ENTITY_NAMES = sizeof(ENTITY_NAMES) / sizeof(ENTITY_NAMES[0]);

EntityDescriptionLoaderService::EntityDescriptionLoaderService(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , entityDescriptionsModel(locator.Resolve<EntityDescriptionsModel>())
    , loaded(false)
    , loadStart(0)
{
}

EntityDescriptionLoaderService::~EntityDescriptionLoaderService() {}

// Can be called more than once. The event is sent on every call and means that the pass has ended,
// not that every description was added: files that were skipped or a missing model do not hold it
// back.
void EntityDescriptionLoaderService::Load()
{
    // Marks where this call's ids begin; those before it came from earlier calls. If the first
    // call adds all 36 entities, the second starts at 36 and recognises each of them as its own.
    loadStart = addedEntityIds.GetSize();
    if (entityDescriptionsModel == nullptr)
        CLog::Error("EntityDescriptionLoaderService: no descriptions model registered; nothing is loaded");
    else
    {
        StringToComponentDescriptionDTOClassMapping dtoMapping;
        ComponentDescriptionDTOComponentDescriptionClassMapping descriptionMapping;
        // Must come before the loop, because the files are parsed and converted with these
        // mappings.
        AddGameComponentDescriptionMappings(dtoMapping, descriptionMapping);
        for (int i = 0; i < NUMBER_OF_ENTITY_NAMES; ++i)
            AddEntityDescription(ENTITY_NAMES[i], dtoMapping, descriptionMapping);
    }
    loaded = true;
    Dispatch(EntityDescriptionLoaderServiceEvent(EntityDescriptionLoaderServiceEvent::LOAD_COMPLETE));
}

void EntityDescriptionLoaderService::AddEntityDescription(
    const char* name, const StringToComponentDescriptionDTOClassMapping& dtoMapping,
    const ComponentDescriptionDTOComponentDescriptionClassMapping& descriptionMapping)
{
    if (entityDescriptionsModel == nullptr || name == nullptr)
        return;
    // The longest listed name, special_alligator_cracked_egg, makes a path of 47 characters plus
    // the terminator, so the buffer leaves ample room.
    char path[128];
    qvNullTerminateSnprintf(GetSnprintf()(path, sizeof(path), "res/entities/%s.json", name),
                            static_cast<int>(sizeof(path)), path);
    // Unreadable and malformed files are logged by the reader.
    const SP<EntityDescriptionDTO> dto = EntityDescriptionDTO::MakeFromFile(path, dtoMapping);
    if (dto.IsNull())
        return;
    const unsigned int entityId = dto->GetEntityId();
    // An id added by an earlier call is expected on a reload and is skipped without a warning.
    // Only ids before loadStart are searched, so a duplicate within the current call falls through
    // to the check below.
    for (int i = 0; i < loadStart; ++i)
    {
        if (addedEntityIds[i] == entityId)
            return;
    }
    // Reached when two files of the same call share an id, or when something else put the
    // description into the model. Keeping the first means a description already in the model is
    // not replaced.
    if (!entityDescriptionsModel->GetEntityDescriptionByEntityId(entityId).IsNull())
    {
        CLog::Warning("%s: entity id %u is described already; the first description stays", path, entityId);
        return;
    }
    entityDescriptionsModel->AddEntityDescription(EntityDescription::MakeFromDTO(*dto, descriptionMapping));
    // Recorded only after a successful add, so an id that was refused with a warning is warned
    // about again on the next load.
    addedEntityIds.PushBack(entityId);
}

// Each component needs a pair of entries: the first maps its name in the file to a DTO class, the
// second maps that DTO class to the description class built from it. A new component type must be
// added to both, with the same DTO class in each. For example, "steal" leads to
// StealComponentDescriptionDTO, and that to StealComponentDescription.
void EntityDescriptionLoaderService::AddGameComponentDescriptionMappings(
    StringToComponentDescriptionDTOClassMapping& dtoMapping,
    ComponentDescriptionDTOComponentDescriptionClassMapping& descriptionMapping)
{
    dtoMapping.AddTypeMapping<BonusQuantityComponentDescriptionDTO>("bonusQuantity");
    descriptionMapping.AddTypeMapping<BonusQuantityComponentDescription>(
        ClassIdentityOf<BonusQuantityComponentDescriptionDTO>());
    dtoMapping.AddTypeMapping<BonusQuantityModifierComponentDescriptionDTO>("bonusQuantityModifier");
    descriptionMapping.AddTypeMapping<BonusQuantityModifierComponentDescription>(
        ClassIdentityOf<BonusQuantityModifierComponentDescriptionDTO>());
    dtoMapping.AddTypeMapping<ItemTargetViewComponentDescriptionDTO>("itemTargetView");
    descriptionMapping.AddTypeMapping<ItemTargetViewComponentDescription>(
        ClassIdentityOf<ItemTargetViewComponentDescriptionDTO>());
    dtoMapping.AddTypeMapping<MultiplierComponentDescriptionDTO>("multiplier");
    descriptionMapping.AddTypeMapping<MultiplierComponentDescription>(
        ClassIdentityOf<MultiplierComponentDescriptionDTO>());
    dtoMapping.AddTypeMapping<CraftableComponentDescriptionDTO>("craftable");
    descriptionMapping.AddTypeMapping<CraftableComponentDescription>(
        ClassIdentityOf<CraftableComponentDescriptionDTO>());
    dtoMapping.AddTypeMapping<StealComponentDescriptionDTO>("steal");
    descriptionMapping.AddTypeMapping<StealComponentDescription>(ClassIdentityOf<StealComponentDescriptionDTO>());
}
