// Any bytes given as an entity description file with the game's component kinds: no crash,
// hang or leak; a board object made from an accepted description answers through every game
// facet it conforms to, and its bonus never passes its maximum.
#include "core/base/CLog.h"
#include "genericswitcher/entity/BoardObjectFactory.h"
#include "genericswitcher/entity/EntityDescription.h"
#include "genericswitcher/entity/EntityDescriptionDTO.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/component/ComponentDescriptionDTOComponentDescriptionClassMapping.h"
#include "genericswitcher/model/component/StringToComponentDescriptionDTOClassMapping.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "switcher/model/component/ItemTargetViewComponent.h"
#include "switcher/model/component/ItemTargetViewComponentDescription.h"
#include "switcher/model/component/StealComponentDescription.h"
#include "switcher/model/facet/BonusAccumulatorFacet.h"
#include "switcher/model/facet/BonusQuantityModifierFacet.h"
#include "switcher/model/facet/CraftableFacet.h"
#include "switcher/model/facet/ItemValueFacet.h"
#include "switcher/model/facet/StealFacet.h"
#include "switcher/service/EntityDescriptionLoaderService.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The static makes the comma expression run on the first input only, so logging is switched
    // off once per process and not for each input.
    static const bool quiet = (CLog::SetLevel(CLog::LEVEL_NONE), true);
    (void)quiet;
    // Inputs over 1,048,576 bytes are skipped, which bounds the work for one input and keeps the
    // size within the unsigned int it is cast to below.
    if (size > (1u << 20))
        return 0;

    using namespace GenericSwitcher;
    StringToComponentDescriptionDTOClassMapping dtoMapping;
    ComponentDescriptionDTOComponentDescriptionClassMapping descriptionMapping;
    // The game's kinds must be in both mappings before use: the first serves the parsing of the
    // JSON, the second the making of the description from the parsed result.
    EntityDescriptionLoaderService::AddGameComponentDescriptionMappings(dtoMapping, descriptionMapping);
    // The bytes have no terminating zero, so the parser has to go by the length.
    SP<EntityDescriptionDTO> dto = EntityDescriptionDTO::MakeFromJSON(reinterpret_cast<const char*>(data),
                                                                      static_cast<unsigned int>(size), dtoMapping);
    if (dto.IsNull())
        return 0;

    EntityDescriptionsModel model;
    model.AddEntityDescription(EntityDescription::MakeFromDTO(*dto, descriptionMapping));
    BoardObjectFactory factory(model);
    // The model holds just this one description, so the object is asked for by the id that the
    // input itself gave.
    SP<BoardObjectFacet> object = factory.CreateBoardObject(dto->GetEntityId(), TileCoordinates(2, 4));
    if (object.IsNull())
        return 0;
    const SP<Entity>& entity = object->GetEntity();

    if (BonusAccumulatorFacet::EntityConformsToFacet(entity))
    {
        BonusAccumulatorFacet crop(entity);
        crop.GetBonusQuantityComponent()->IncreaseBonusQuantity(3);
        // With 3 already added, a plain 32-bit sum would wrap round to 2, so this call takes the
        // increase past the end of its range. The check then holds for whatever maximum the input
        // set.
        crop.GetBonusQuantityComponent()->IncreaseBonusQuantity(0xFFFFFFFFu);
        if (crop.GetBonusQuantity() > crop.GetMaxQuantity())
            std::abort();
    }
    // From here on the values are only read and thrown away; the reads themselves are the test.
    if (ItemValueFacet::EntityConformsToFacet(entity))
        (void)ItemValueFacet(entity).GetItemValue();
    if (CraftableFacet::EntityConformsToFacet(entity))
        (void)CraftableFacet(entity).GetCraftableId();
    if (StealFacet::EntityConformsToFacet(entity))
    {
        // Nothing is checked for null along this chain, so conforming to the facet must guarantee
        // both the component and its description.
        const StealComponentDescription& steal = *StealFacet(entity).GetStealComponent()->GetDescription();
        (void)steal.GetSteals().GetSize();
    }
    (void)BonusQuantityModifierFacet::EntityConformsToFacet(entity);
    // Fetched from the entity directly and not through a facet, so null is the ordinary answer for
    // an entity without this component.
    const SP<ItemTargetViewComponent> view = entity->GetInterface<ItemTargetViewComponent>();
    if (!view.IsNull())
        (void)view->GetDescription()->GetFlyAnimationName().Get();
    return 0;
}
